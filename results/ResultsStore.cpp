// SPDX-License-Identifier: MIT
#include "results/ResultsStore.h"

#include "results/DisplayWidth.h"

#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace qm::results {

// The number a number column sorts by; the date counts whole days only.
static double SortNumber(const ResultRow& row, int column)
{
    switch (static_cast<Column>(column)) {
    case Column::Image:
        return static_cast<int>(row.Kind);
    case Column::Version:
        return row.VersionNumber;
    case Column::Date:
        // Moments of one day compare as equal: 36522.25 and 36522.9 both give 36522. Truncation
        // goes toward zero, so -1.25 gives -1, where rounding down would give -2.
        return std::trunc(row.Moment);
    case Column::Name:
    case Column::Path:
    case Column::Label:
    case Column::User:
    case Column::Comment:
        break;
    }
    return 0.0;
}

// Must name the same columns as ColumnTexts, since IndexIn relies on this test and other methods
// on that one's null.
static bool IsTextColumn(Column column)
{
    switch (column) {
    case Column::Name:
    case Column::Path:
    case Column::Label:
    case Column::User:
    case Column::Comment:
        return true;
    case Column::Image:
    case Column::Version:
    case Column::Date:
        break;
    }
    return false;
}

// A difference that is not a number fails both tests and counts as equal.
static int Sign(double difference)
{
    return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
}

static std::uint16_t WidthOf(QStringView text)
{
    const auto width = DisplayWidth(text);
    // Limits the width before narrowing it: 70000 becomes 65535, where a plain cast would wrap to
    // 4464.
    return static_cast<std::uint16_t>(std::clamp<decltype(width)>(width, 0, std::numeric_limits<std::uint16_t>::max()));
}

// How long a sort on its thread goes on before the events waiting meanwhile are dispatched.
static constexpr int SortSliceMilliseconds = 5;

ResultsStore::ResultsStore(const QLocale& locale, QObject* parent) : QObject(parent)
{
    // Also creates m_Dates, through SetDateForm, which CellView and TextWidths use without
    // checking for null.
    SetLocale(locale);
}

ResultsStore::~ResultsStore()
{
    // The sorting thread reads this object's members, so it must end before they are destroyed.
    WaitForSort();
}

// Waits for the thread's work alone; the order it found is still applied later by the SortResults
// call that started it. Returns at once when no thread exists or it has finished. Whatever changes
// the records, the texts or the collator calls this first, because the thread reads them without a
// lock.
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
    // The ranks follow the old locale's order, so the next sort by a text column must rank the
    // texts again.
    for (SharedTexts* texts : {&m_Names, &m_Paths, &m_Users, &m_Labels, &m_Comments})
        texts->ForgetRanks();
    // Set before SetDateForm, which builds the date column from it.
    m_Locale = locale;
    SetDateForm(m_DateForm);
}

void ResultsStore::SetDateForm(DateForm form)
{
    m_DateForm = form;
    m_Dates = std::make_unique<DateColumn>(m_Locale, m_DateForm);
    // Widths measured in the old form no longer hold. With the count back at 0, the next
    // TextWidths call measures every record's date again.
    m_TextWidths[static_cast<std::size_t>(Column::Date)] = 0;
    m_DatesMeasured = 0;
}

void ResultsStore::ClearResults()
{
    // Must come before anything is cleared, as the thread may still be reading the records and the
    // texts.
    WaitForSort();
    // A sort under way orders rows that are gone: it ends without reordering.
    ++m_Clears;
    // Lets a new sort start at once, even while the interrupted SortResults call is still waiting
    // for its event dispatch to return.
    m_Sorting = false;
    m_SortAgain = false;
    // Sent while the rows still exist, so that listeners can prepare; Cleared follows when all of
    // it is empty.
    emit AboutToBeCleared();
    m_Records.clear();
    for (SharedTexts* texts : {&m_Names, &m_Paths, &m_Users, &m_Labels, &m_Comments})
        texts->Clear();
    m_RowOrder.clear();
    m_TextWidths.fill(0);
    m_DatesMeasured = 0;
    emit Cleared();
}

// For text columns alone: ColumnTexts gives null for the others, and the result is dereferenced
// unchecked. The cast removes a const that was added just for the call, as this method itself is
// not const.
SharedTexts& ResultsStore::TableOf(Column column)
{
    return const_cast<SharedTexts&>(*std::as_const(*this).ColumnTexts(static_cast<int>(column)));
}

// Null tells callers that the column sorts by a number, or that its number is outside the table.
const SharedTexts* ResultsStore::ColumnTexts(int column) const
{
    switch (static_cast<Column>(column)) {
    case Column::Name:
        return &m_Names;
    case Column::Path:
        return &m_Paths;
    case Column::Label:
        return &m_Labels;
    case Column::User:
        return &m_Users;
    case Column::Comment:
        return &m_Comments;
    case Column::Image:
    case Column::Version:
    case Column::Date:
        break;
    }
    return nullptr;
}

// Gives the field as a member pointer, so that SortOrder can choose it once and read it from every
// record. Columns without text fall through to Name, so callers test for a text column first.
std::uint32_t ResultRow::*ResultsStore::TextMember(Column column)
{
    switch (column) {
    case Column::Path:
        return &ResultRow::Path;
    case Column::Label:
        return &ResultRow::Label;
    case Column::User:
        return &ResultRow::User;
    case Column::Comment:
        return &ResultRow::Comment;
    case Column::Name:
    case Column::Image:
    case Column::Version:
    case Column::Date:
        break;
    }
    return &ResultRow::Name;
}

std::uint32_t ResultsStore::IndexIn(const ResultRow& row, Column column)
{
    return IsTextColumn(column) ? row.*TextMember(column) : 0;
}

std::uint32_t ResultsStore::TextIndex(int row, int column) const
{
    if (row < 0 || row >= RowCount())
        return 0;
    return IndexIn(RowNumbers(row), static_cast<Column>(column));
}

namespace {

// The digits of a version number, without a text to hold them.
struct VersionDigits
{
    explicit VersionDigits(std::int32_t number)
    {
        // to_chars returns the end of what it wrote, so the distance from the start is the length:
        // 42 gives 2. No terminating zero is written.
        Size = static_cast<std::size_t>(std::to_chars(std::begin(Digits), std::end(Digits), number).ptr - Digits);
    }
    // A view into this object's own buffer, to be used or copied before the object goes away.
    QLatin1StringView Text() const { return QLatin1StringView(Digits, static_cast<qsizetype>(Size)); }

    // The longest number, -2147483648, takes 11 characters, so the conversion always fits.
    char Digits[12];
    std::size_t Size = 0;
};

} // namespace

// Stores the record with its texts replaced by indexes into the shared tables, and adds it as the
// last row whatever the sort column. Returns the new row, or -1 when row numbers would no longer
// fit an int; that check comes first, so a refused record leaves no texts behind.
int ResultsStore::AppendRow(const VersionRecord& record)
{
    if (m_RowOrder.size() >= static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return -1;
    // Growing the vectors or the text tables while the thread reads them would pull the data from
    // under it. An append during a sort therefore blocks until the thread is done.
    WaitForSort();
    ResultRow row;
    row.Moment = record.Moment.Days();
    row.MomentStatus = record.Moment.GetStatus();
    row.VersionNumber = record.VersionNumber;
    row.Kind = record.Kind;
    std::array<bool, ColumnCount> newTexts{};
    const auto intern = [&](Column column, const QString& text) {
        SharedTexts& texts = TableOf(column);
        const std::uint32_t count = texts.Count();
        const std::uint32_t index = texts.Intern(text);
        // A new text gets the next free index: in a table of 5 texts, index 5 means it was just
        // added, a lower one that it was known.
        newTexts[static_cast<std::size_t>(column)] = index == count;
        return index;
    };
    row.Name = intern(Column::Name, record.Name);
    row.Path = intern(Column::Path, record.Path);
    row.User = intern(Column::User, record.User);
    row.Label = intern(Column::Label, record.Label);
    row.Comment = intern(Column::Comment, record.Comment);
    UpdateWidths(row, newTexts);

    const int rowIndex = RowCount();
    // Pushed before the record itself, while the size of m_Records is still the index the record
    // will get.
    m_RowOrder.push_back(static_cast<int>(m_Records.size()));
    m_Records.push_back(row);
    // Sent when both vectors and the widths are up to date, since listeners read the new row right
    // away.
    emit RowAppended(rowIndex);
    return rowIndex;
}

// Widths can grow but not shrink until a clear. Dates are left out here, as formatting one per
// append is costly; TextWidths measures them when asked.
void ResultsStore::UpdateWidths(const ResultRow& row, const std::array<bool, ColumnCount>& newTexts)
{
    const auto widen = [this](Column column, std::uint16_t width) {
        auto& widest = m_TextWidths[static_cast<std::size_t>(column)];
        widest = std::max(widest, width);
    };
    // A text met before cannot be wider than the widest.
    for (const Column column : {Column::Name, Column::Path, Column::Label, Column::User, Column::Comment}) {
        if (newTexts[static_cast<std::size_t>(column)])
            widen(column, WidthOf(TableOf(column).Text(IndexIn(row, column))));
    }
    // A deleted item's version and date cells are empty, so its numbers must not widen those
    // columns.
    if (row.Kind == ActionKind::DeletedItem)
        return;
    widen(Column::Version, static_cast<std::uint16_t>(VersionDigits(row.VersionNumber).Size));
}

const std::array<std::uint16_t, ColumnCount>& ResultsStore::TextWidths() const
{
    auto& widest = m_TextWidths[static_cast<std::size_t>(Column::Date)];
    // Continues where the last call stopped: with 1000 records measured and 20 appended since, 20
    // are looked at. It goes by records, so a sort does not disturb the count.
    for (; m_DatesMeasured < m_Records.size(); ++m_DatesMeasured) {
        const ResultRow& row = m_Records[m_DatesMeasured];
        if (row.Kind != ActionKind::DeletedItem)
            widest = std::max(widest, m_Dates->Width(OleDate(row.Moment, row.MomentStatus)));
    }
    return m_TextWidths;
}

// Number columns need no preparation. For a text column this must run before SortOrder reads any
// rank.
void ResultsStore::FillSortKeys(int column)
{
    if (ColumnTexts(column) != nullptr)
        TableOf(static_cast<Column>(column)).Rank(m_Collator);
}

// Negative, zero or positive as the first record sorts before, level with or after the second.
// Takes indexes of records, not rows; a column outside the table makes all records equal. For a
// text column, one shared index means the same text, so no comparison is needed.
int ResultsStore::CompareRecords(std::size_t recordA, std::size_t recordB, int column, bool ascendingOrder) const
{
    if (column < 0 || column >= ColumnCount)
        return 0;
    const ResultRow& a = m_Records[recordA];
    const ResultRow& b = m_Records[recordB];
    int ascending = 0;
    if (const SharedTexts* texts = ColumnTexts(column)) {
        const std::uint32_t textA = IndexIn(a, static_cast<Column>(column));
        const std::uint32_t textB = IndexIn(b, static_cast<Column>(column));
        // Sorting ranks the texts first; a single comparison outside a sort collates them.
        if (textA == textB)
            ascending = 0;
        else if (texts->Ranked(textA) && texts->Ranked(textB))
            ascending = Sign(static_cast<double>(texts->RankOf(textA)) - static_cast<double>(texts->RankOf(textB)));
        else
            ascending = m_Collator.compare(texts->Text(textA).toString().toCaseFolded(),
                                           texts->Text(textB).toString().toCaseFolded());
    } else {
        // Subtracting as doubles cannot overflow, even for versions at both ends of the 32-bit
        // range.
        ascending = Sign(SortNumber(a, column) - SortNumber(b, column));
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

// Reorders the given record indexes and leaves m_RowOrder alone, so it can run on the sorting
// thread while the list still shows the old order. The sort is stable: sorting by Name and then by
// Date leaves the names in order within each day. A column outside the table changes nothing.
void ResultsStore::SortOrder(std::vector<int>& order, int column, bool ascending)
{
    if (column < 0 || column >= ColumnCount)
        return;
    FillSortKeys(column);
    // Each row's key read once into an array of its own: the sort's steps then compare keys that
    // lie side by side, not rows scattered over the records.
    const auto sortBy = [&](auto key) {
        // The call inside decltype just names the key's type and is not run, so an empty store is
        // no problem.
        std::vector<decltype(key(m_Records.front()))> keys;
        keys.reserve(m_Records.size());
        for (const ResultRow& row : m_Records)
            keys.push_back(key(row));
        // The order holds record indexes, which are also the positions in keys. Descending swaps
        // the operands instead of reversing the result, so equal rows keep their earlier order in
        // both directions.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const auto& keyA = keys[static_cast<std::size_t>(a)];
            const auto& keyB = keys[static_cast<std::size_t>(b)];
            return ascending ? keyA < keyB : keyB < keyA;
        });
    };
    if (const SharedTexts* texts = ColumnTexts(column)) {
        const auto text = TextMember(static_cast<Column>(column));
        sortBy([texts, text](const ResultRow& row) { return texts->RankOf(row.*text); });
        return;
    }
    switch (static_cast<Column>(column)) {
    case Column::Image:
        sortBy([](const ResultRow& row) { return static_cast<int>(row.Kind); });
        break;
    case Column::Version:
        sortBy([](const ResultRow& row) { return row.VersionNumber; });
        break;
    // Date is the one column left here: text columns and invalid numbers have returned above. The
    // whole day must match what SortNumber gives.
    default:
        sortBy([](const ResultRow& row) { return std::trunc(row.Moment); });
        break;
    }
}

void ResultsStore::ApplyOrder(const std::vector<int>& order)
{
    emit AboutToBeSorted();
    // Copies over the front instead of replacing the vector, since rows may have been appended
    // while the thread sorted. With an order of 100 and 103 rows now, the last 3 stay at the end.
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

// Sorts on a thread while the caller keeps dispatching events through whileSorting. A call made
// from within those events just notes the request and returns; the outer call then sorts again, by
// the column and direction set by then.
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
        // The thread sorts this copy, while appends go on adding to m_RowOrder.
        std::vector<int> order = m_RowOrder;
        // Copied because a header click handled in whileSorting can change the members while the
        // thread runs.
        const int column = m_SortColumn;
        const bool ascending = m_SortAscending;
        m_SortThread.reset(QThread::create([this, &order, column, ascending] { SortOrder(order, column, ascending); }));
        m_SortThread->start();
        // The wait returns true once the thread has finished, so a sort done within the first 5 ms
        // never calls whileSorting.
        while (!m_SortThread->wait(QDeadlineTimer(SortSliceMilliseconds))) {
            whileSorting();
            // The rows were cleared while the events were dispatched: the order is of rows gone,
            // and the thread may already be another sort's.
            if (clears != m_Clears)
                return;
        }
        // The thread is finished and removed before the signals of ApplyOrder, whose listeners may
        // call back into the store.
        m_SortThread.reset();
        m_Sorting = false;
        ApplyOrder(order);
    } while (m_SortAgain);
}

// Sets the state and announces it without sorting. Toggle flips the direction for the current
// column and keeps it for another: from column 1 ascending, choosing 1 gives descending, and then
// choosing 3 gives 3 descending. The direction is worked out before m_SortColumn changes, because
// it compares with the old column.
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
    // The range is checked as well, because m_SortColumn itself may hold a number outside the
    // table.
    if (column != m_SortColumn || column < 0 || column >= ColumnCount)
        return -1;
    return m_SortAscending ? 1 : 0;
}

VersionRecord ResultsStore::Record(int row) const
{
    return RecordAt(static_cast<std::size_t>(RecordIndex(row)));
}

VersionRecord ResultsStore::RecordAt(std::size_t recordIndex) const
{
    // An index past the end throws std::out_of_range.
    const ResultRow& row = m_Records.at(recordIndex);
    VersionRecord record;
    record.Name = m_Names.Text(row.Name).toString();
    record.Path = m_Paths.Text(row.Path).toString();
    record.User = m_Users.Text(row.User).toString();
    record.VersionNumber = row.VersionNumber;
    record.Moment = OleDate(row.Moment, row.MomentStatus);
    // The date is derived from the moment, so the row does not store it.
    record.Date = record.Moment.DatePart();
    record.Comment = m_Comments.Text(row.Comment).toString();
    record.Label = m_Labels.Text(row.Label).toString();
    record.Kind = row.Kind;
    return record;
}

// The view points either into a shared text table or into scratch, so scratch must stay alive and
// unchanged while the view is used. Column 0 shows an image and has no text.
QStringView ResultsStore::CellView(int row, int column, QString& scratch) const
{
    if (row < 0 || row >= RowCount() || column < 1 || column >= ColumnCount)
        return {};
    const ResultRow& numbers = RowNumbers(row);
    if (const SharedTexts* texts = ColumnTexts(column))
        return texts->Text(IndexIn(numbers, static_cast<Column>(column)));
    if (numbers.Kind == ActionKind::DeletedItem)
        return {};
    // Both branches append, so what an earlier call left must go first.
    scratch.resize(0);
    if (static_cast<Column>(column) == Column::Version)
        scratch += VersionDigits(numbers.VersionNumber).Text();
    else
        m_Dates->AppendText(OleDate(numbers.Moment, numbers.MomentStatus), scratch);
    return scratch;
}

QString ResultsStore::CellText(int row, int column) const
{
    QString scratch;
    const QStringView text = CellView(row, column, scratch);
    // When the view covers scratch itself, the string is returned without copying its characters;
    // a text from a table has to be copied.
    return text.data() == scratch.constData() && text.size() == scratch.size() ? scratch : text.toString();
}

// Unlike CellView, accepts column 0, whose value is the kind, and gives a deleted item's numbers
// although its cells are empty.
QVariant ResultsStore::SortValue(int row, int column) const
{
    if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount)
        return {};
    if (const SharedTexts* texts = ColumnTexts(column))
        return texts->Text(TextIndex(row, column)).toString();
    return SortNumber(RowNumbers(row), column);
}

RowTexts ResultsStore::TextsOfRow(int row) const
{
    RowTexts texts;
    // Entry 0 stays empty, so each text's position equals its column number.
    for (int column = 1; column < ColumnCount; ++column)
        texts[static_cast<std::size_t>(column)] = CellText(row, column);
    return texts;
}

} // namespace qm::results
