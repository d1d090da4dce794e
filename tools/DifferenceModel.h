// SPDX-License-Identifier: MIT
// DifferenceModel: the rows of a TextDifference as a table for the built-in viewer: the left
// line number and text, then the right ones, each row coloured by what happened to it.
#pragma once

#include "tools/TextDifference.h"

#include <QAbstractTableModel>

namespace qm::tools {

class DifferenceModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum ColumnIndex
    {
        LeftLineColumn,
        LeftTextColumn,
        RightLineColumn,
        RightTextColumn,
        ColumnTotal
    };

    // The captions head the two text columns: which file and version each side shows.
    DifferenceModel(const TextDifference& difference,
                    const QString& leftCaption,
                    const QString& rightCaption,
                    QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const TextDifference& m_Difference;
    QString m_LeftCaption;
    QString m_RightCaption;
};

} // namespace qm::tools
