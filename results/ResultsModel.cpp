// SPDX-License-Identifier: MIT
#include "results/ResultsModel.h"

#include "resources/ListImages.h"

#include <QCoreApplication>

#include <algorithm>
#include <numeric>
#include <utility>

namespace qm::results {

// Presents the store's filtered rows to Qt views as a flat table, and turns the store's signals
// into the model notifications views rely on. Appended rows pass through the filter and are
// announced in batches, so the row count the views see can lag behind the store. Before a sort or
// a filter change, the persistent indexes are noted by record, and afterwards they are moved to
// the rows those records now have. Each of these changes must keep its order: announce, change the
// filter or count, move the indexes, announce the end.
ResultsModel::ResultsModel(ResultsStore& store, QObject* parent)
    : QAbstractTableModel(parent), m_Store(store), m_Filter(store)
{
    // The image's position in the array is the row's kind, which data() uses to look it up.
    for (int kind = 0; kind < static_cast<int>(m_RowImages.size()); ++kind)
        m_RowImages[static_cast<std::size_t>(kind)] = QPixmap::fromImage(resources::RowImage(kind));

    // Single-shot: each run of the timer shows one batch, and OnRowAppended starts it again when
    // more rows come.
    m_ShowTimer.setSingleShot(true);
    connect(&m_ShowTimer, &QTimer::timeout, this, &ResultsModel::ShowPendingRows);
    // Rows already in the store count as announced, since a view attached later asks for the count
    // itself.
    m_ShownRows = m_Store.RowCount();

    // The reset begins while the store still has its rows and ends after the count is 0, so views
    // do not ask for a row that is gone.
    connect(&m_Store, &ResultsStore::AboutToBeCleared, this, [this] { beginResetModel(); });
    connect(&m_Store, &ResultsStore::Cleared, this, [this] {
        m_ShowTimer.stop();
        // With no valid last time, the first row after a clear shows at once instead of waiting
        // out the interval.
        m_SinceShown.invalidate();
        m_ShownRows = 0;
        m_Filter.Cleared();
        endResetModel();
    });
    connect(&m_Store, &ResultsStore::RowAppended, this, &ResultsModel::OnRowAppended);
    connect(&m_Store, &ResultsStore::AboutToBeSorted, this, [this] {
        // Pending rows are the last ones only until the sort mixes them with the others, so they
        // must be announced as inserted before it moves anything.
        ShowPendingRows();
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        // Comes after the signal because a selection model may create persistent indexes while
        // handling it, and those must be moved too.
        RememberPersistentRecords();
    });
    connect(&m_Store, &ResultsStore::Sorted, this, [this] {
        // The filter must know the new order first: MovePersistentIndexes reads rows through
        // StoreRow, which asks the filter.
        m_Filter.RowsReordered();
        MovePersistentIndexes();
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    });
    // Both the column that loses the arrow and the one that gains it are repainted; a column
    // number outside the table, meaning no such header, is skipped.
    connect(&m_Store, &ResultsStore::SortStateChanged, this, [this](int previousColumn) {
        const int last = ColumnCount - 1;
        if (previousColumn >= 0 && previousColumn <= last)
            emit headerDataChanged(Qt::Horizontal, previousColumn, previousColumn);
        const int column = m_Store.SortColumn();
        if (column >= 0 && column <= last)
            emit headerDataChanged(Qt::Horizontal, column, column);
    });
}

void ResultsModel::SetFilterText(const QString& text)
{
    if (text == m_Filter.Text())
        return;
    // The rows shown keep their order, as after a sort: the selection follows them.
    m_ShowTimer.stop();
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    RememberPersistentRecords();
    m_Filter.SetText(text);
    // Takes in rows that were still pending, which is why the timer could be stopped: the layout
    // change announces them without an insertion.
    m_ShownRows = m_Filter.ShownCount();
    MovePersistentIndexes();
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    m_SinceShown.start();
}

// Announces the rows between the count the views know and the filter's count as one insertion.
// With 10 announced and 13 shown by the filter, rows 10 to 12 are inserted. When nothing is
// pending, no signal goes out.
void ResultsModel::ShowPendingRows()
{
    m_ShowTimer.stop();
    const int rows = m_Filter.ShownCount();
    if (rows <= m_ShownRows)
        return;
    beginInsertRows({}, m_ShownRows, rows - 1);
    // The count changes between the two calls, so that views reacting to the end of the insertion
    // already read the new one.
    m_ShownRows = rows;
    endInsertRows();
    m_SinceShown.start();
}

void ResultsModel::OnRowAppended()
{
    m_Filter.RowsAppended();
    // A row the filter rejects leaves the count as it was, so there is nothing to show or
    // schedule.
    if (m_Filter.ShownCount() <= m_ShownRows)
        return;
    // If rows were last shown 15 ms ago, the timer runs for the remaining 25. A timer already
    // running is not restarted, so a steady stream of rows cannot keep putting off the display.
    const qint64 since = m_SinceShown.isValid() ? m_SinceShown.elapsed() : ShowInterval;
    if (since >= ShowInterval)
        ShowPendingRows();
    else if (!m_ShowTimer.isActive())
        m_ShowTimer.start(static_cast<int>(ShowInterval - since));
}

void ResultsModel::RememberPersistentRecords()
{
    m_MovingIndexes = persistentIndexList();
    m_MovingRecords.clear();
    m_MovingRecords.reserve(static_cast<std::size_t>(m_MovingIndexes.size()));
    // Records keep their index when rows are reordered, so they identify a row across the move
    // where its row number cannot.
    for (const QModelIndex& index : std::as_const(m_MovingIndexes))
        m_MovingRecords.push_back(m_Store.RecordIndex(StoreRow(index.row())));
}

void ResultsModel::MovePersistentIndexes()
{
    if (m_MovingIndexes.isEmpty())
        return;
    // The persistent indexes in the order of their records, and the records that have any.
    std::vector<int> byRecord(m_MovingRecords.size());
    std::iota(byRecord.begin(), byRecord.end(), 0);
    // Sorts positions, not the records themselves: records {7, 3, 7} give an order starting with
    // position 1, followed by 0 and 2. Each position still leads to its index in m_MovingIndexes.
    std::sort(byRecord.begin(), byRecord.end(), [this](int a, int b) {
        return m_MovingRecords[static_cast<std::size_t>(a)] < m_MovingRecords[static_cast<std::size_t>(b)];
    });
    // One flag per record lets the pass below skip rows without a persistent index, sparing them
    // the binary search.
    std::vector<bool> moving(m_Store.ResultRecords().size());
    for (const int record : m_MovingRecords)
        moving[static_cast<std::size_t>(record)] = true;

    // The index of a record no longer shown becomes invalid.
    QModelIndexList to(m_MovingIndexes.size());
    for (int row = 0; row < m_ShownRows; ++row) {
        const int record = m_Store.RecordIndex(StoreRow(row));
        if (!moving[static_cast<std::size_t>(record)])
            continue;
        auto first = std::lower_bound(byRecord.begin(), byRecord.end(), record, [this](int position, int value) {
            return m_MovingRecords[static_cast<std::size_t>(position)] < value;
        });
        // Several cells of one row may have persistent indexes; they share a record and lie side
        // by side in byRecord. Each keeps its own column.
        for (; first != byRecord.end() && m_MovingRecords[static_cast<std::size_t>(*first)] == record; ++first)
            to[*first] = createIndex(row, m_MovingIndexes.at(*first).column());
    }
    changePersistentIndexList(m_MovingIndexes, to);
    m_MovingIndexes.clear();
    m_MovingRecords.clear();
}

int ResultsModel::rowCount(const QModelIndex& parent) const
{
    // The announced rows, not the store's count, so a view cannot reach a pending row before its
    // insertion is signalled.
    return parent.isValid() ? 0 : m_ShownRows;
}

int ResultsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ResultsModel::data(const QModelIndex& index, int role) const
{
    // Also turns away indexes of another model and rows past the announced count, before the row
    // is translated to the store's.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int row = StoreRow(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return m_Store.CellText(row, column);
    case Qt::DecorationRole: {
        if (column != static_cast<int>(Column::Image))
            return {};
        const int kind = static_cast<int>(m_Store.Record(row).Kind);
        // A kind without an image leaves the cell empty instead of reading past the array.
        if (kind < 0 || kind >= static_cast<int>(m_RowImages.size()))
            return {};
        return m_RowImages[static_cast<std::size_t>(kind)];
    }
    case Qt::TextAlignmentRole:
        if (column == static_cast<int>(Column::Version))
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case SortRole:
        return m_Store.SortValue(row, column);
    case RecordRole:
        return m_Store.RecordIndex(row);
    default:
        return {};
    }
}

QVariant ResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return QCoreApplication::translate("ResultsModel", ColumnHeaderTexts[static_cast<std::size_t>(section)]);
    case Qt::TextAlignmentRole:
        // A column's alignment holds for its header too.
        return QVariant::fromValue((section == static_cast<int>(Column::Version) ? Qt::AlignRight : Qt::AlignLeft) |
                                   Qt::AlignVCenter);
    case SortArrowRole: {
        const int image = m_Store.HeaderImage(section);
        // The store answers -1 for a column it is not sorted by, which becomes an empty value
        // here.
        return image < 0 ? QVariant() : QVariant(image);
    }
    default:
        return {};
    }
}

Qt::ItemFlags ResultsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace qm::results
