// ResultsFilter: which of the store's rows the results list shows: those with the filter's text
// in one of their cells, ignoring case, in the store's order. Told of every change of the rows
// (rows added, reordered, removed), it tests each row once, and a text that narrows or widens
// the one before tests only the rows it may hide or show.
#pragma once

#include "results/ResultsStore.h"

#include <QString>
#include <QStringView>

#include <cstdint>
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
    bool RowHolds(int storeRow) const;
    // Tests the rows the store had before the new text, as retest says, then lists those shown.
    void Test(Retest retest);
    void Collect();

    const ResultsStore& m_Store;
    QString m_Text;
    // By record: whether the record's row holds the text; up to date for the first m_Tested rows
    // while active.
    std::vector<std::uint8_t> m_Holds;
    int m_Tested = 0;
    // While active, the store rows shown.
    std::vector<int> m_Shown;
};

} // namespace qm::results
