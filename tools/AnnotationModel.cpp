// SPDX-License-Identifier: MIT
#include "tools/AnnotationModel.h"

#include <QCoreApplication>
#include <QLocale>

namespace qm::tools {

// Shows an annotation as a flat, read-only table with one row for each line of the file.
// SetAnnotation() supplies the annotation, and data() joins each line with the check-in that
// CheckInOf() finds for its version. Nothing is copied, so the rows are read from the caller's
// annotation each time a view asks.
AnnotationModel::AnnotationModel(QObject* parent) : QAbstractTableModel(parent) {}

// Keeps only the pointer: the annotation must outlive its use here, and null empties the table.
// The reset makes views drop their old indexes and ask for the row count again.
void AnnotationModel::SetAnnotation(const Annotation* annotation)
{
    beginResetModel();
    m_Annotation = annotation;
    endResetModel();
}

int AnnotationModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells have no children in a table.
    return parent.isValid() || !m_Annotation ? 0 : static_cast<int>(m_Annotation->Lines().size());
}

int AnnotationModel::columnCount(const QModelIndex& parent) const
{
    // The columns do not depend on an annotation, so the headers are there even when the table is
    // empty.
    return parent.isValid() ? 0 : ColumnTotal;
}

QString CheckInDateText(const OleDate& date)
{
    return date.IsValid() ? QLocale().toString(date.ToDateTime(), QLocale::ShortFormat) : QString();
}

QVariant AnnotationModel::data(const QModelIndex& index, int role) const
{
    // The row is checked against the current annotation, since it indexes the vector directly
    // below.
    if (!m_Annotation || !index.isValid() || index.row() >= rowCount())
        return {};
    const Annotation::Line& line = m_Annotation->Lines()[static_cast<std::size_t>(index.row())];
    // Alignment is answered before the next test turns away every role but display.
    if (role == Qt::TextAlignmentRole && (index.column() == VersionColumn || index.column() == LineColumn))
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    // Null when the version is not among the check-ins; user and date are then left blank.
    const Annotation::CheckIn* checkIn = m_Annotation->CheckInOf(line.VersionNumber);
    switch (index.column()) {
    case VersionColumn:
        return line.VersionNumber;
    case UserColumn:
        return checkIn ? checkIn->User : QString();
    case DateColumn:
        return checkIn ? CheckInDateText(checkIn->Date) : QString();
    case LineColumn:
        // Rows count from 0, lines as shown from 1.
        return index.row() + 1;
    case TextColumn:
        return line.Text;
    default:
        return {};
    }
}

QVariant AnnotationModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case VersionColumn:
        return QCoreApplication::translate("AnnotationModel", "Version");
    case UserColumn:
        return QCoreApplication::translate("AnnotationModel", "User");
    case DateColumn:
        return QCoreApplication::translate("AnnotationModel", "Date");
    case LineColumn:
        return QCoreApplication::translate("AnnotationModel", "Line");
    case TextColumn:
        return QCoreApplication::translate("AnnotationModel", "Text");
    default:
        return {};
    }
}

} // namespace qm::tools
