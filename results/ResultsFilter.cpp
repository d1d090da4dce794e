#include "results/ResultsFilter.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <thread>
#include <utility>

namespace qm::results {

ResultsFilter::ResultsFilter(const ResultsStore& store) : m_Store(store) {}

static char16_t AsciiLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

bool ResultsFilter::Holds(QStringView cellText, QStringView text)
{
    // Characters beyond ASCII, some of which fold to ASCII letters (the Kelvin sign to "k"), are
    // compared by Qt; the rest, nearly every cell, a letter at a time.
    const auto qt = [&] { return cellText.contains(text, Qt::CaseInsensitive); };
    const qsizetype length = text.size();
    if (length == 0)
        return true;
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return qt();
    }
    const char16_t* cell = cellText.utf16();
    const char16_t first = AsciiLower(text.utf16()[0]);
    for (qsizetype at = 0; at + length <= cellText.size(); ++at) {
        if (cell[at] >= 0x80)
            return qt();
        if (AsciiLower(cell[at]) != first)
            continue;
        qsizetype matched = 1;
        for (; matched < length; ++matched) {
            const char16_t c = cell[at + matched];
            if (c >= 0x80)
                return qt();
            if (AsciiLower(c) != AsciiLower(text.utf16()[matched]))
                break;
        }
        if (matched == length)
            return true;
    }
    return false;
}

bool ResultsFilter::RowHolds(int storeRow) const
{
    for (int column = 1; column < ColumnCount; ++column) {
        if (Holds(m_Store.CellText(storeRow, column), m_Text))
            return true;
    }
    return false;
}

void ResultsFilter::SetText(const QString& text)
{
    if (text == m_Text)
        return;
    const QString previous = std::exchange(m_Text, text);
    if (!Active()) {
        m_Shown.clear();
        m_Holds.clear();
        m_Tested = 0;
        return;
    }
    // A row that holds the longer of two texts holds the shorter one: typing on hides only
    // rows shown, and erasing shows only rows hidden.
    if (previous.isEmpty())
        Test(Retest::All);
    else if (text.contains(previous, Qt::CaseInsensitive))
        Test(Retest::Shown);
    else if (previous.contains(text, Qt::CaseInsensitive))
        Test(Retest::Hidden);
    else
        Test(Retest::All);
}

// Below this many rows a test is quicker on one thread than the threads take to start.
static constexpr int RowsPerThread = 20000;

// Runs work over the rows from 0 to rows, in parts on threads of their own when there are many:
// a million rows are tested within the time of a keystroke.
static void InParts(int rows, const std::function<void(int first, int end)>& work)
{
    const int parts =
        std::clamp(rows / RowsPerThread, 1, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    std::vector<std::thread> threads;
    for (int part = 1; part < parts; ++part)
        threads.emplace_back(work,
                             static_cast<int>(std::int64_t{rows} * part / parts),
                             static_cast<int>(std::int64_t{rows} * (part + 1) / parts));
    work(0, static_cast<int>(std::int64_t{rows} / parts));
    for (std::thread& thread : threads)
        thread.join();
}

void ResultsFilter::Test(Retest retest)
{
    if (retest == Retest::All)
        m_Tested = 0;
    m_Holds.resize(m_Store.ResultRecords().size());
    // The store is only read meanwhile, and every row writes the flag of a record of its own.
    const int tested = m_Tested;
    InParts(m_Store.RowCount(), [this, tested, retest](int first, int end) {
        for (int row = first; row < end; ++row) {
            std::uint8_t& holds = m_Holds[static_cast<std::size_t>(m_Store.RecordIndex(row))];
            if (row >= tested || (holds != 0) == (retest == Retest::Shown))
                holds = RowHolds(row) ? 1 : 0;
        }
    });
    m_Tested = m_Store.RowCount();
    Collect();
}

void ResultsFilter::Collect()
{
    m_Shown.clear();
    for (int row = 0; row < m_Tested; ++row) {
        if (m_Holds[static_cast<std::size_t>(m_Store.RecordIndex(row))] != 0)
            m_Shown.push_back(row);
    }
}

int ResultsFilter::ShownCount() const
{
    return Active() ? static_cast<int>(m_Shown.size()) : m_Store.RowCount();
}

int ResultsFilter::StoreRow(int shownRow) const
{
    return Active() ? m_Shown.at(static_cast<std::size_t>(shownRow)) : shownRow;
}

void ResultsFilter::RowsAppended()
{
    if (!Active())
        return;
    // Rows are added at the end of the store's order, and so after every row shown.
    m_Holds.resize(m_Store.ResultRecords().size());
    for (int row = m_Tested; row < m_Store.RowCount(); ++row) {
        const bool holds = RowHolds(row);
        m_Holds[static_cast<std::size_t>(m_Store.RecordIndex(row))] = holds ? 1 : 0;
        if (holds)
            m_Shown.push_back(row);
    }
    m_Tested = m_Store.RowCount();
}

void ResultsFilter::RowsReordered()
{
    if (Active())
        Collect();
}

void ResultsFilter::Cleared()
{
    m_Shown.clear();
    m_Holds.clear();
    m_Tested = 0;
}

} // namespace qm::results
