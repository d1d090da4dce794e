// SPDX-License-Identifier: MIT
#include "tools/DifferenceModel.h"

#include <QBrush>
#include <QColor>

namespace qm::tools {

namespace {

using RowKind = TextDifference::RowKind;

// Light backgrounds that keep black text readable: removed red, added green, changed yellow,
// and grey where a side has no line.
QVariant BackgroundOf(const TextDifference::Row& row, bool left)
{
    // Line numbers count from 1, and 0 marks a side that has no line in this row.
    const bool present = left ? row.LeftLine > 0 : row.RightLine > 0;
    switch (row.Kind) {
    case RowKind::Same:
        return {};
    case RowKind::Changed:
        return QBrush(QColor(0xff, 0xf1, 0xb8));
    case RowKind::Removed:
    case RowKind::Added:
        break;
    }
    if (!present)
        return QBrush(QColor(0xee, 0xee, 0xee));
    return QBrush(row.Kind == RowKind::Removed ? QColor(0xff, 0xd7, 0xd5) : QColor(0xd4, 0xf5, 0xd0));
}

} // namespace

// The difference is kept by reference and must outlive the model, while the captions are copied.
// The model sends no signal about changed rows, so the difference has to stay as it is while a
// view shows it.
DifferenceModel::DifferenceModel(const TextDifference& difference,
                                 const QString& leftCaption,
                                 const QString& rightCaption,
                                 QObject* parent)
    : QAbstractTableModel(parent), m_Difference(difference), m_LeftCaption(leftCaption), m_RightCaption(rightCaption)
{
}

int DifferenceModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_Difference.Rows().size());
}

int DifferenceModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnTotal;
}

QVariant DifferenceModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const TextDifference::Row& row = m_Difference.Rows()[static_cast<std::size_t>(index.row())];
    // Two flags place a column: the left text column is left and not a line number, the right line
    // column is the reverse.
    const bool left = index.column() == LeftLineColumn || index.column() == LeftTextColumn;
    const bool lineNumber = index.column() == LeftLineColumn || index.column() == RightLineColumn;
    switch (role) {
    case Qt::DisplayRole: {
        const int line = left ? row.LeftLine : row.RightLine;
        // A side without a line gets an empty cell rather than a 0.
        if (lineNumber)
            return line > 0 ? QVariant(line) : QVariant();
        return left ? row.LeftText : row.RightText;
    }
    case Qt::BackgroundRole:
        return BackgroundOf(row, left);
    case Qt::TextAlignmentRole:
        return lineNumber ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default:
        return {};
    }
}

QVariant DifferenceModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only the horizontal header has content; rows get no heading because the line numbers are
    // columns of their own.
    if (orientation != Qt::Horizontal)
        return {};
    // The two line number columns share the heading "#" and have no tool tip.
    if (section != LeftTextColumn && section != RightTextColumn)
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("#")) : QVariant();
    // A head too narrow for its caption shows its end; the tool tip holds all of it.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    return section == LeftTextColumn ? m_LeftCaption : m_RightCaption;
}

} // namespace qm::tools
