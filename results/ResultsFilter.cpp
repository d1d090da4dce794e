// SPDX-License-Identifier: MIT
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

bool ResultsFilter::RowHolds(int storeRow, Tester& tester) const
{
    for (int column = 1; column < ColumnCount; ++column) {
        if (m_Store.ColumnTexts(column) != nullptr &&
            m_TextHolds[static_cast<std::size_t>(column)][m_Store.TextIndex(storeRow, column)] != 0)
            return true;
    }
    // A version is digits alone.
    if (m_TextIsDigits && Holds(m_Store.CellView(storeRow, static_cast<int>(Column::Version), tester.Scratch), m_Text))
        return true;
    // A deleted file's row has no date.
    const ResultRow& numbers = m_Store.RowNumbers(storeRow);
    if (numbers.Kind == ActionKind::DeletedItem)
        return false;
    tester.Scratch.resize(0);
    tester.Dates->AppendText(OleDate(numbers.Moment, numbers.MomentStatus), tester.Scratch);
    return Holds(tester.Scratch, m_Text);
}

ResultsFilter::Tester& ResultsFilter::TesterOf(int part)
{
    if (m_Testers.size() <= static_cast<std::size_t>(part))
        m_Testers.resize(static_cast<std::size_t>(part) + 1);
    Tester& tester = m_Testers[static_cast<std::size_t>(part)];
    const DateColumn& dates = m_Store.Dates();
    if (!tester.Dates || tester.Dates->Locale() != dates.Locale() || tester.Dates->Form() != dates.Form())
        tester.Dates = std::make_unique<DateColumn>(dates.Locale(), dates.Form());
    return tester;
}

void ResultsFilter::SetText(const QString& text)
{
    if (text == m_Text)
        return;
    const QString previous = std::exchange(m_Text, text);
    m_TextIsDigits = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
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

static int PartsFor(int count)
{
    return std::clamp(count / RowsPerThread, 1, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
}

// Runs work over the items from 0 to count in parts, on threads of their own but the first: a
// million rows are tested within the time of a keystroke.
static void InParts(int count, int parts, const std::function<void(int part, int first, int end)>& work)
{
    const auto boundary = [count, parts](int part) { return static_cast<int>(std::int64_t{count} * part / parts); };
    std::vector<std::thread> threads;
    for (int part = 1; part < parts; ++part)
        threads.emplace_back(work, part, boundary(part), boundary(part + 1));
    work(0, 0, boundary(1));
    for (std::thread& thread : threads)
        thread.join();
}

void ResultsFilter::TestSharedTexts(bool anew)
{
    for (int column = 1; column < ColumnCount; ++column) {
        const SharedTexts* texts = m_Store.ColumnTexts(column);
        if (texts == nullptr)
            continue;
        std::vector<std::uint8_t>& holds = m_TextHolds[static_cast<std::size_t>(column)];
        const int tested = anew ? 0 : static_cast<int>(holds.size());
        const int count = static_cast<int>(texts->Count());
        holds.resize(static_cast<std::size_t>(count));
        InParts(count - tested, PartsFor(count - tested), [&](int, int first, int end) {
            for (int index = tested + first; index < tested + end; ++index)
                holds[static_cast<std::size_t>(index)] = Holds(texts->Text(static_cast<std::uint32_t>(index)), m_Text);
        });
    }
}

void ResultsFilter::Test(Retest retest)
{
    if (retest == Retest::All)
        m_Tested = 0;
    TestSharedTexts(true);
    m_Holds.resize(m_Store.ResultRecords().size());
    // The store is only read meanwhile, and every row writes the flag of a record of its own.
    const int tested = m_Tested;
    const int parts = PartsFor(m_Store.RowCount());
    for (int part = 0; part < parts; ++part)
        TesterOf(part);
    InParts(m_Store.RowCount(), parts, [this, tested, retest](int part, int first, int end) {
        Tester& tester = m_Testers[static_cast<std::size_t>(part)];
        for (int row = first; row < end; ++row) {
            std::uint8_t& holds = m_Holds[static_cast<std::size_t>(m_Store.RecordIndex(row))];
            if (row >= tested || (holds != 0) == (retest == Retest::Shown))
                holds = RowHolds(row, tester) ? 1 : 0;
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
    TestSharedTexts(false);
    m_Holds.resize(m_Store.ResultRecords().size());
    Tester& tester = TesterOf(0);
    for (int row = m_Tested; row < m_Store.RowCount(); ++row) {
        const bool holds = RowHolds(row, tester);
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
    for (std::vector<std::uint8_t>& holds : m_TextHolds)
        holds.clear();
}

} // namespace qm::results
