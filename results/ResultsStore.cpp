#include "results/ResultsStore.h"

#include "results/DisplayWidth.h"

#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <limits>

namespace qm::results {

static bool IsTextColumn(int column)
{
    switch (static_cast<Column>(column)) {
    case Column::Name:
    case Column::Path:
    case Column::Label:
    case Column::User:
    case Column::Comment:
        return true;
    case Column::Image:
    case Column::Version:
    case Column::Date:
        return false;
    }
    return false;
}

// The record field a text column sorts by.
static const QString& SortText(const VersionRecord& record, int column)
{
    switch (static_cast<Column>(column)) {
    case Column::Path:
        return record.Path;
    case Column::Label:
        return record.Label;
    case Column::User:
        return record.User;
    case Column::Comment:
        return record.Comment;
    case Column::Name:
    case Column::Image:
    case Column::Version:
    case Column::Date:
        break;
    }
    return record.Name;
}

// The number a number column sorts by; the date counts whole days only.
static double SortNumber(const VersionRecord& record, int column)
{
    switch (static_cast<Column>(column)) {
    case Column::Image:
        return static_cast<int>(record.Kind);
    case Column::Version:
        return record.VersionNumber;
    case Column::Date:
        return std::trunc(record.Date.Days());
    case Column::Name:
    case Column::Path:
    case Column::Label:
    case Column::User:
    case Column::Comment:
        break;
    }
    return 0.0;
}

static int Sign(double difference)
{
    return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
}

static std::uint16_t WidthOf(const QString& text)
{
    const auto width = DisplayWidth(text);
    return static_cast<std::uint16_t>(std::clamp<decltype(width)>(width, 0, std::numeric_limits<std::uint16_t>::max()));
}

// How long a sort on its thread goes on before the events waiting meanwhile are dispatched.
static constexpr int SortSliceMilliseconds = 5;

ResultsStore::ResultsStore(const QLocale& locale, QObject* parent) : QObject(parent)
{
    SetLocale(locale);
}

ResultsStore::~ResultsStore()
{
    WaitForSort();
}

void ResultsStore::WaitForSort()
{
    if (m_SortThread)
        m_SortThread->wait();
}

void ResultsStore::SetLocale(const QLocale& locale)
{
    WaitForSort();
    m_Collator = QCollator(locale);
    m_Collator.setCaseSensitivity(Qt::CaseInsensitive);
    for (auto& keys : m_Keys)
        keys.clear();
}

void ResultsStore::ClearResults()
{
    WaitForSort();
    // A sort under way orders rows that are gone: it ends without reordering.
    ++m_Clears;
    m_Sorting = false;
    m_SortAgain = false;
    emit AboutToBeCleared();
    m_Records.clear();
    m_Texts.clear();
    m_RowOrder.clear();
    for (auto& keys : m_Keys)
        keys.clear();
    for (auto& numbers : m_Numbers)
        numbers.clear();
    m_TextWidths.fill(0);
    emit Cleared();
}

int ResultsStore::AppendRow(const VersionRecord& record, const CellTexts& texts)
{
    if (m_RowOrder.size() >= static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return -1;
    WaitForSort();
    const int row = RowCount();
    m_RowOrder.push_back(static_cast<int>(m_Records.size()));
    m_Records.push_back(record);
    m_Texts.push_back(texts);
    for (int column = 1; column < ColumnCount; ++column) {
        auto& width = m_TextWidths[static_cast<std::size_t>(column)];
        width = std::max(width, WidthOf(texts[static_cast<std::size_t>(column - 1)]));
    }
    emit RowAppended(row);
    return row;
}

// The text a column sorts by, its case folded: the collators of the C and POSIX locales keep case
// in their sort keys whatever they are told, and the text columns sort case-blind in every locale.
static QString CollationText(const VersionRecord& record, int column)
{
    return SortText(record, column).toCaseFolded();
}

void ResultsStore::FillSortKeys(int column)
{
    if (!IsTextColumn(column)) {
        auto& numbers = m_Numbers[static_cast<std::size_t>(column)];
        numbers.reserve(m_Records.size());
        for (std::size_t record = numbers.size(); record < m_Records.size(); ++record)
            numbers.push_back(SortNumber(m_Records[record], column));
        return;
    }
    auto& keys = m_Keys[static_cast<std::size_t>(column)];
    keys.reserve(m_Records.size());
    for (std::size_t record = keys.size(); record < m_Records.size(); ++record)
        keys.push_back(m_Collator.sortKey(CollationText(m_Records[record], column)));
}

int ResultsStore::CompareRecords(std::size_t recordA, std::size_t recordB, int column, bool ascendingOrder) const
{
    if (column < 0 || column >= ColumnCount)
        return 0;
    // Sorting fills the keys first; a single comparison outside a sort reads the records.
    int ascending = 0;
    if (!IsTextColumn(column)) {
        const auto& numbers = m_Numbers[static_cast<std::size_t>(column)];
        if (recordA < numbers.size() && recordB < numbers.size())
            ascending = Sign(numbers[recordA] - numbers[recordB]);
        else
            ascending = Sign(SortNumber(m_Records[recordA], column) - SortNumber(m_Records[recordB], column));
    } else {
        const auto& keys = m_Keys[static_cast<std::size_t>(column)];
        if (recordA < keys.size() && recordB < keys.size())
            ascending = keys[recordA].compare(keys[recordB]);
        else
            ascending = m_Collator.compare(CollationText(m_Records[recordA], column),
                                           CollationText(m_Records[recordB], column));
    }
    return ascendingOrder ? ascending : -ascending;
}

int ResultsStore::CompareRows(int rowA, int rowB) const
{
    return CompareRecords(static_cast<std::size_t>(RecordIndex(rowA)),
                          static_cast<std::size_t>(RecordIndex(rowB)),
                          m_SortColumn,
                          m_SortAscending);
}

void ResultsStore::SortOrder(std::vector<int>& order, int column, bool ascending)
{
    if (column < 0 || column >= ColumnCount)
        return;
    FillSortKeys(column);
    std::stable_sort(order.begin(), order.end(), [this, column, ascending](int a, int b) {
        return CompareRecords(static_cast<std::size_t>(a), static_cast<std::size_t>(b), column, ascending) < 0;
    });
}

void ResultsStore::ApplyOrder(const std::vector<int>& order)
{
    emit AboutToBeSorted();
    std::copy(order.begin(), order.end(), m_RowOrder.begin());
    emit Sorted();
}

void ResultsStore::SortResults()
{
    WaitForSort();
    std::vector<int> order = m_RowOrder;
    SortOrder(order, m_SortColumn, m_SortAscending);
    ApplyOrder(order);
}

void ResultsStore::SortResults(const std::function<void()>& whileSorting)
{
    if (m_Sorting) {
        m_SortAgain = true;
        return;
    }
    const std::uint64_t clears = m_Clears;
    do {
        m_SortAgain = false;
        m_Sorting = true;
        std::vector<int> order = m_RowOrder;
        const int column = m_SortColumn;
        const bool ascending = m_SortAscending;
        m_SortThread.reset(QThread::create([this, &order, column, ascending] { SortOrder(order, column, ascending); }));
        m_SortThread->start();
        while (!m_SortThread->wait(QDeadlineTimer(SortSliceMilliseconds))) {
            whileSorting();
            // The rows were cleared while the events were dispatched: the order is of rows gone,
            // and the thread may already be another sort's.
            if (clears != m_Clears)
                return;
        }
        m_SortThread.reset();
        m_Sorting = false;
        ApplyOrder(order);
    } while (m_SortAgain);
}

void ResultsStore::SetSortColumn(int column, SortDirection direction)
{
    const int previous = m_SortColumn;
    if (direction == SortDirection::Toggle)
        m_SortAscending = column == m_SortColumn ? !m_SortAscending : m_SortAscending;
    else
        m_SortAscending = direction == SortDirection::Ascending;
    m_SortColumn = column;
    emit SortStateChanged(previous);
}

int ResultsStore::HeaderImage(int column) const
{
    if (column != m_SortColumn || column < 0 || column >= ColumnCount)
        return -1;
    return m_SortAscending ? 1 : 0;
}

const VersionRecord& ResultsStore::Record(int row) const
{
    return m_Records.at(static_cast<std::size_t>(RecordIndex(row)));
}

QString ResultsStore::CellText(int row, int column) const
{
    if (row < 0 || row >= RowCount() || column < 1 || column >= ColumnCount)
        return {};
    return m_Texts[static_cast<std::size_t>(RecordIndex(row))][static_cast<std::size_t>(column - 1)];
}

QVariant ResultsStore::SortValue(int row, int column) const
{
    if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount)
        return {};
    if (IsTextColumn(column))
        return SortText(Record(row), column);
    return SortNumber(Record(row), column);
}

RowTexts ResultsStore::TextsOfRow(int row) const
{
    RowTexts texts;
    for (int column = 1; column < ColumnCount; ++column)
        texts[static_cast<std::size_t>(column)] = CellText(row, column);
    return texts;
}

} // namespace qm::results
