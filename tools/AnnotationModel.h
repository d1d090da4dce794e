// SPDX-License-Identifier: MIT
// AnnotationModel: the lines of an Annotation as a table for the annotate view: the version,
// user and date of the check-in that last changed each line, its number and its text.
#pragma once

#include "tools/Annotation.h"

#include <QAbstractTableModel>

namespace qm::tools {

class AnnotationModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum ColumnIndex
    {
        VersionColumn,
        UserColumn,
        DateColumn,
        LineColumn,
        TextColumn,
        ColumnTotal
    };

    explicit AnnotationModel(QObject* parent = nullptr);

    // The model shows the annotation until the next call; it must outlive that.
    void SetAnnotation(const Annotation* annotation);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const Annotation* m_Annotation = nullptr;
};

// A check-in's date as the annotate view shows it: the locale's short date and time.
QString CheckInDateText(const OleDate& date);

} // namespace qm::tools
