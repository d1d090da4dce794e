// SPDX-License-Identifier: MIT
// ResultsFilter: which of the store's rows the results list shows: those with the filter's text
// in one of their cells, ignoring case, in the store's order. Told of every change of the rows
// (rows added, reordered, removed), it tests each row once, and a text that narrows or widens
// the one before tests only the rows it may hide or show. The texts the rows share (names,
// paths, users, labels, comments) are tested once each, and a row only looks up their answers.
#pragma once

#include "results/DateColumn.h"
#include "results/ResultsStore.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace qm::results {

class ResultsFilter
{
public:
    explicit ResultsFilter(const ResultsStore& store);

    // An empty text shows every row.
    void SetText(const QString& text);
    const QString& Text() const { return m_Text; }
    bool Active() const { return !m_Text.isEmpty(); }

    // The rows shown, each a row of the store, top to bottom: every row while not active.
    int ShownCount() const;
    int StoreRow(int shownRow) const;

    // Whether a cell text holds a text, ignoring case as QString does; quicker for the usual texts
    // of ASCII characters alone.
    static bool Holds(QStringView cellText, QStringView text);

    // The store's rows changed: rows were added at its end, or reordered, or all removed.
    void RowsAppended();
    void RowsReordered();
    void Cleared();

private:
    enum class Retest
    {
        All,
        Shown,
        Hidden
    };
    // What a row is tested with: the Date column's texts, and room for a cell's text.
    struct Tester
    {
        std::unique_ptr<DateColumn> Dates;
        QString Scratch;
    };
    // The testers of the parts of the rows tested at once, one each, in the store's date form.
    Tester& TesterOf(int part);
    // Brings the tests of the shared texts up to the texts of the store; all of them again when
    // anew.
    void TestSharedTexts(bool anew);
    bool RowHolds(int storeRow, Tester& tester) const;
    // Tests the rows the store had before the new text, as retest says, then lists those shown.
    void Test(Retest retest);
    void Collect();

    const ResultsStore& m_Store;
    QString m_Text;
    bool m_TextIsDigits = false;
    // By column, and then by index of the shared text, whether the text holds the filter's text.
    std::array<std::vector<std::uint8_t>, ColumnCount> m_TextHolds;
    // The store's Date column keeps what it made for one thread only; each part has its own,
    // kept from one test to the next.
    std::vector<Tester> m_Testers;
    // By record: whether the record's row holds the text; up to date for the first m_Tested rows
    // while active.
    std::vector<std::uint8_t> m_Holds;
    int m_Tested = 0;
    // While active, the store rows shown.
    std::vector<int> m_Shown;
};

} // namespace qm::results
