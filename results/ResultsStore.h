// SPDX-License-Identifier: MIT
// ResultsStore: the records behind the results list, their cell texts, the row order, the sort
// state and the longest text per column; shared by the window and the command-line report.
// A record is kept as numbers (ResultRow), its texts once per distinct text in a table per text
// column (SharedTexts); a cell's text is made when it is shown or written.
#pragma once

#include "results/DateColumn.h"
#include "results/ReportDescription.h"
#include "results/ResultColumns.h"
#include "results/ResultRow.h"
#include "results/SharedTexts.h"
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

    // The collation of the text columns and the locale's form of the Date column.
    void SetLocale(const QLocale& locale);
    // The Date column in the locale's form (the default) or in ISO 8601; for the rows appended
    // from now on as for those already there.
    void SetDateForm(DateForm form);

    // Deletes all rows and records and sets every text width to 0.
    void ClearResults();
    // What the rows were found with (the query, the project, the database): every rendering of
    // them is headed with it, whatever has changed in the window since.
    void SetDescription(const ReportDescription& description) { m_Description = description; }
    const ReportDescription& Description() const { return m_Description; }
    // Puts a row at the end for the record; returns its row index, or -1 when no more rows can
    // be held. Its cells show the record's texts, its version number and its Moment in the Date
    // column's form; a deleted file's row has no version and no date.
    int AppendRow(const VersionRecord& record);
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

    int RowCount() const { return static_cast<int>(m_RowOrder.size()); }
    // Record indices in row order.
    const std::vector<int>& RowOrder() const { return m_RowOrder; }
    int RecordIndex(int row) const { return m_RowOrder.at(static_cast<std::size_t>(row)); }
    // The records as the store keeps them, in the order they were appended.
    const std::deque<ResultRow>& ResultRecords() const { return m_Records; }
    // The record behind a row, made from its numbers and shared texts (its Date the Moment's day).
    VersionRecord Record(int row) const;
    // The same by record index.
    VersionRecord RecordAt(std::size_t record) const;
    // The numbers of the record behind a row, without making its texts.
    const ResultRow& RowNumbers(int row) const { return m_Records[static_cast<std::size_t>(RecordIndex(row))]; }
    // The text of a cell as the list shows it; empty for column 0 and outside the table.
    QString CellText(int row, int column) const;
    // The same without a copy of a shared text: a view of it, or for the Ver and Date columns of
    // the text made in scratch (whose room is kept between calls). Valid until the rows change.
    QStringView CellView(int row, int column, QString& scratch) const;
    RowTexts TextsOfRow(int row) const;

    // The distinct texts of a text column (Name, Path, Label, User, Comment), for a test per text
    // rather than per row; nullptr for the other columns.
    const SharedTexts* ColumnTexts(int column) const;
    // The index into ColumnTexts(column) of a row's text; 0 (the empty text) for other columns.
    std::uint32_t TextIndex(int row, int column) const;
    // The Date column's texts.
    const DateColumn& Dates() const { return *m_Dates; }
    // What a cell sorts by: the record's text for a text column, else its number (the kind,
    // the version, the whole day); nothing outside the table.
    QVariant SortValue(int row, int column) const;

    // Per column, the display width of the longest text put into it since the last clear (a
    // wide East Asian character counts two columns, as its two bytes did in its code page).
    const std::array<std::uint16_t, ColumnCount>& TextWidths() const;

signals:
    void AboutToBeCleared();
    void Cleared();
    void RowAppended(int row);
    void AboutToBeSorted();
    void Sorted();
    // The sort column or direction changed; previousColumn lost its header image.
    void SortStateChanged(int previousColumn);

private:
    // Brings the sort ranks of a text column's shared texts up to date, before it is sorted: a
    // comparison of ranks reads no text.
    void FillSortKeys(int column);
    SharedTexts& TableOf(Column column);
    // The field of a row that holds a text column's index.
    static std::uint32_t ResultRow::*TextMember(Column column);
    static std::uint32_t IndexIn(const ResultRow& row, Column column);
    void UpdateWidths(const ResultRow& row, const std::array<bool, ColumnCount>& newTexts);
    int CompareRecords(std::size_t recordA, std::size_t recordB, int column, bool ascending) const;
    // The rows of order put in the order of the column, ties kept in place; reads the records
    // and writes only the column's sort keys.
    void SortOrder(std::vector<int>& order, int column, bool ascending);
    void ApplyOrder(const std::vector<int>& order);
    // Waits for the thread of a sort under way: the records are not changed under it.
    void WaitForSort();

    QCollator m_Collator;
    QLocale m_Locale;
    DateForm m_DateForm = DateForm::Locale;
    std::unique_ptr<DateColumn> m_Dates;
    ReportDescription m_Description;
    // A deque, so that a growing report never moves all its rows at once (a vector of half a
    // million rows took a tenth of a second to grow, the window answering nothing meanwhile).
    std::deque<ResultRow> m_Records;
    SharedTexts m_Names;
    SharedTexts m_Paths;
    SharedTexts m_Users;
    SharedTexts m_Labels;
    SharedTexts m_Comments;
    std::vector<int> m_RowOrder;
    // The Date column's width is brought up to the records when asked for: only the formatted
    // form needs it, and a date's text costs more to make than its record.
    mutable std::array<std::uint16_t, ColumnCount> m_TextWidths{};
    mutable std::size_t m_DatesMeasured = 0;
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
