// SPDX-License-Identifier: MIT
// ResultsModel: the results store as an eight-column table for the list view, with the row
// images, the header texts and the sort arrows, and a raw-value role for sorting. Its rows are the
// store's rows that the filter shows, in the store's order.
#pragma once

#include "results/ResultsFilter.h"
#include "results/ResultsStore.h"

#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTimer>

#include <array>

namespace qm::results {

class ResultsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Role
    {
        // The value a column sorts by: the kind, version and whole day as numbers, else the text.
        SortRole = Qt::UserRole + 1,
        // The index of the row's record in ResultRecords.
        RecordRole,
        // In the header: the sort arrow image of the column, 1 "^", 0 "V", or nothing.
        SortArrowRole
    };

    explicit ResultsModel(ResultsStore& store, QObject* parent = nullptr);

    ResultsStore& Store() const { return m_Store; }
    const ResultsFilter& Filter() const { return m_Filter; }
    // Shows only the rows with the text in one of their cells, ignoring case (every row for an
    // empty text); the selected rows still shown stay selected.
    void SetFilterText(const QString& text);
    // The store's row shown as the model's row.
    int StoreRow(int row) const { return m_Filter.StoreRow(row); }

    // Rows appended in quick succession are shown together, at most once per interval, so that
    // a long report does not lay out and repaint the list for every row; a row that follows a
    // pause shows at once.
    static constexpr int ShowInterval = 40;
    // Shows every row of the store now.
    void ShowPendingRows();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // Before the rows move: the persistent indexes (the selection, the current row) and the
    // record behind each.
    void RememberPersistentRecords();
    // After: each persistent index moves to the row its record now has. One pass over the rows,
    // with no copy of their order, so that a sort of millions of rows is applied at once.
    void MovePersistentIndexes();
    void OnRowAppended();

    ResultsStore& m_Store;
    ResultsFilter m_Filter;
    // The store's first rows that the model has announced; the others are pending.
    int m_ShownRows = 0;
    QTimer m_ShowTimer;
    QElapsedTimer m_SinceShown;
    std::array<QPixmap, 4> m_RowImages;
    // The persistent indexes while the rows move, and the record behind each.
    QModelIndexList m_MovingIndexes;
    std::vector<int> m_MovingRecords;
};

} // namespace qm::results
