// ResultsStore: the records behind the results list, their cell texts, the row order, the sort
// state and the longest text per column; shared by the window and the command-line report.
#pragma once

#include "results/ReportDescription.h"
#include "results/ResultColumns.h"
#include "results/VersionRecord.h"

#include <QCollator>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QThread;

namespace qm::results {

enum class SortDirection
{
    Descending,
    Ascending,
    Toggle
};

class ResultsStore : public QObject
{
    Q_OBJECT

public:
    // Texts are compared case-insensitively under the collation of the given locale.
    explicit ResultsStore(const QLocale& locale = QLocale::system(), QObject* parent = nullptr);
    ~ResultsStore() override;

    void SetLocale(const QLocale& locale);

    // Deletes all rows and records and sets every text width to 0.
    void ClearResults();
    // What the rows were found with (the query, the project, the database): every rendering of
    // them is headed with it, whatever has changed in the window since.
    void SetDescription(const ReportDescription& description) { m_Description = description; }
    const ReportDescription& Description() const { return m_Description; }
    // Puts a row at the end for the record and the texts of columns 1 to 7; returns its row
    // index, or -1 when no more rows can be held.
    int AppendRow(const VersionRecord& record, const CellTexts& texts);
    // Reorders the rows (never the records) by CompareRows under the current sort state.
    // Rows that compare equal keep their previous relative order.
    void SortResults();
    // The same order, worked out on a thread of its own while whileSorting is called every few
    // milliseconds (to dispatch the window's events); the rows are reordered at the end, unless
    // they were cleared meanwhile. A sort asked for meanwhile follows this one.
    void SortResults(const std::function<void()>& whileSorting);
    bool Sorting() const { return m_Sorting; }
    // Compares the records behind two rows under the sort state: negative, 0 or positive.
    int CompareRows(int rowA, int rowB) const;

    // Sets the sort column and direction; a new column keeps the direction of the previous one
    // when the direction is Toggle. Does not sort.
    void SetSortColumn(int column, SortDirection direction);
    int SortColumn() const { return m_SortColumn; }
    bool SortAscending() const { return m_SortAscending; }
    // The image the header of a column shows: 1 ascending, 0 descending, -1 none.
    int HeaderImage(int column) const;

    const std::deque<VersionRecord>& ResultRecords() const { return m_Records; }
    int RowCount() const { return static_cast<int>(m_RowOrder.size()); }
    // Record indices in row order.
    const std::vector<int>& RowOrder() const { return m_RowOrder; }
    int RecordIndex(int row) const { return m_RowOrder.at(static_cast<std::size_t>(row)); }
    const VersionRecord& Record(int row) const;
    // The text of a cell as the list shows it; empty for column 0 and outside the table.
    QString CellText(int row, int column) const;
    RowTexts TextsOfRow(int row) const;
    // What a cell sorts by: the record's text for a text column, else its number (the kind,
    // the version, the whole day); nothing outside the table.
    QVariant SortValue(int row, int column) const;

    // Per column, the display width of the longest text put into it since the last clear (a
    // wide East Asian character counts two columns, as its two bytes did in its code page).
    const std::array<std::uint16_t, ColumnCount>& TextWidths() const { return m_TextWidths; }

signals:
    void AboutToBeCleared();
    void Cleared();
    void RowAppended(int row);
    void AboutToBeSorted();
    void Sorted();
    // The sort column or direction changed; previousColumn lost its header image.
    void SortStateChanged(int previousColumn);

private:
    // Brings the sort keys of a column (collation keys, or numbers) up to the record count, before
    // it is sorted: a comparison of keys reads no record.
    void FillSortKeys(int column);
    int CompareRecords(std::size_t recordA, std::size_t recordB, int column, bool ascending) const;
    // The rows of order put in the order of the column, ties kept in place; reads the records
    // and writes only the column's sort keys.
    void SortOrder(std::vector<int>& order, int column, bool ascending);
    void ApplyOrder(const std::vector<int>& order);
    // Waits for the thread of a sort under way: the records are not changed under it.
    void WaitForSort();

    QCollator m_Collator;
    ReportDescription m_Description;
    // Deques, so that a growing report never moves all its rows at once (a vector of half a
    // million rows took a tenth of a second to grow, the window answering nothing meanwhile).
    std::deque<VersionRecord> m_Records;
    std::deque<CellTexts> m_Texts;
    std::vector<int> m_RowOrder;
    std::array<std::vector<QCollatorSortKey>, ColumnCount> m_Keys;
    std::array<std::vector<double>, ColumnCount> m_Numbers;
    std::array<std::uint16_t, ColumnCount> m_TextWidths{};
    int m_SortColumn = 0;
    bool m_SortAscending = true;
    // The thread of the sort under way, if any, and whether another sort was asked for meanwhile.
    std::unique_ptr<QThread> m_SortThread;
    bool m_Sorting = false;
    bool m_SortAgain = false;
    // Counts the clears, so that a sort can tell that the rows it ordered are gone.
    std::uint64_t m_Clears = 0;
};

} // namespace qm::results
