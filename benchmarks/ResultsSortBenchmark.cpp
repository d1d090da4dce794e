// SPDX-License-Identifier: MIT
// Times the results list with many rows: sorting the store by each column, sorting the
// widget with a selection to carry along, appending rows with the event pump after each
// as a report does, and the filter answering each keystroke (at most 100 ms each at 1,000,000
// rows, printed beside the figure). Prints the figures; no pass or fail.
//   qm_results_sort_benchmark [ROWS] [FILTER_ROWS]   (100,000 and 1,000,000 by default)
#include "results/ResultsList.h"
#include "results/ResultsStore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace qm;

struct Row
{
    results::VersionRecord Record;
};

// Capitals are mixed in so that sorting meets both cases. TimeFilterKeystrokes types "omicron",
// which has to stay in the list for its first texts to find rows.
const char* const Words[] = {"alpha",  "Beta", "gamma", "Delta", "epsilon", "zeta", "Eta", "theta", "iota", "kappa",
                             "lambda", "Mu",   "nu",    "xi",    "omicron", "Pi",   "rho", "sigma", "tau",  "Upsilon"};

// bounded leaves out its upper limit, so 20 words give the indexes 0 to 19.
QString Word(QRandomGenerator& random)
{
    return QString::fromUtf8(Words[random.bounded(static_cast<int>(std::size(Words)))]);
}

std::vector<Row> MakeRows(int count)
{
    // The fixed seed gives the same rows on every run, so figures can be compared. A draw added or
    // moved below changes the rows after it.
    QRandomGenerator random(20060321);
    std::vector<Row> rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        Row row;
        auto& record = row.Record;
        // 20 words and 1,000 numbers make 20,000 names, so 100,000 rows must repeat some and the
        // sort has ties to settle.
        record.Name = Word(random) + QString::number(random.bounded(1000)) + QStringLiteral(".cpp");
        record.Path = QStringLiteral("$/") + Word(random) + QLatin1Char('/') + Word(random);
        record.User = Word(random);
        // From 1 to 399.
        record.VersionNumber = random.bounded(1, 400);
        // 8,000 different days, from 36000 to 43999.
        record.Moment = OleDate(36000 + random.bounded(8000));
        record.Comment = Word(random) + QLatin1Char(' ') + Word(random) + QLatin1Char(' ') + Word(random);
        // About one row in ten has a label, numbered 0 to 39; the rest have an empty one.
        record.Label =
            random.bounded(10) == 0 ? QStringLiteral("Release ") + QString::number(random.bounded(40)) : QString();
        // From -1 to 3, as the upper limit is left out.
        record.Kind = static_cast<results::ActionKind>(random.bounded(-1, 4));
        rows.push_back(row);
    }
    return rows;
}

double Milliseconds(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Works on a store without a widget, so no painting is in these figures. The same store serves all
// columns, each sort starting from the order the last one left.
void TimeStoreSorts(const std::vector<Row>& rows)
{
    results::ResultsStore store;
    QElapsedTimer timer;
    timer.start();
    for (const Row& row : rows)
        store.AppendRow(row.Record);
    std::printf("store: append %zu rows: %.1f ms\n", rows.size(), Milliseconds(timer));
    for (int column = 0; column < results::ColumnCount; ++column) {
        // Set outright rather than toggled, so that the first sort is ascending whatever came
        // before; the toggle below then makes the second descending, as the printed line says.
        store.SetSortColumn(column, results::SortDirection::Ascending);
        // Starting a running timer again sets it back to zero, so only the sort is measured.
        timer.start();
        store.SortResults();
        const double first = Milliseconds(timer);
        store.SetSortColumn(column, results::SortDirection::Toggle);
        timer.start();
        store.SortResults();
        std::printf("store: sort column %d: %.1f ms ascending (first, with keys), %.1f ms descending\n",
                    column,
                    first,
                    Milliseconds(timer));
    }
}

void TimeWidgetSorts(const std::vector<Row>& rows)
{
    results::ResultsList list;
    list.resize(800, 600);
    list.show();
    for (const Row& row : rows)
        list.Store().AppendRow(row.Record);
    // Lets the list take in and paint the new rows before any timing starts.
    QApplication::processEvents();
    // The step between selected rows: 0 selects none, 1 all, 2 every second row.
    struct Selection
    {
        const char* name;
        int step;
    };
    for (const Selection& selection : {Selection{"no", 0}, Selection{"every 2nd", 2}, Selection{"all", 1}}) {
        list.clearSelection();
        if (selection.step == 1)
            list.SelectAllRows();
        else if (selection.step > 1) {
            // Gathered first and handed over in one call, so the selection changes once and not
            // for every row. Every second row leaves gaps, so each selected row stays a range of
            // its own.
            QItemSelection rowsToSelect;
            for (int row = 0; row < list.RowCount(); row += selection.step)
                rowsToSelect.select(list.model()->index(row, 0), list.model()->index(row, results::ColumnCount - 1));
            list.selectionModel()->select(rowsToSelect, QItemSelectionModel::Select);
        }
        // Alternating between two columns makes each sort after the first go by a new column
        // instead of just turning the order round.
        for (const int column : {1, 6}) {
            QElapsedTimer timer;
            timer.start();
            list.Store().SetSortColumn(column, results::SortDirection::Toggle);
            list.Store().SortResults();
            // Inside the timed part, so that the repaint after the sort counts.
            QApplication::processEvents();
            std::printf("list: sort column %d with %s rows selected (%d): %.1f ms\n",
                        column,
                        selection.name,
                        list.SelectedCount(),
                        Milliseconds(timer));
        }
    }
}

// Rows arrive every workMicroseconds of reading, as from a report; what the list adds on top of
// that reading is its cost.
void TimePumpedAppends(const std::vector<Row>& rows, int count, int workMicroseconds)
{
    // The count must not exceed the number of rows, as they are taken by index; main limits it.
    results::ResultsList list;
    list.resize(800, 600);
    list.show();
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    for (int index = 0; index < count; ++index) {
        QElapsedTimer work;
        work.start();
        // Spins instead of sleeping, because reading would keep this thread busy too and a sleep
        // may last longer than asked. With 0 the loop ends at once.
        while (work.nsecsElapsed() < workMicroseconds * 1000LL) {
        }
        list.Store().AppendRow(rows[static_cast<std::size_t>(index)].Record);
        QApplication::processEvents();
    }
    const double elapsed = Milliseconds(timer);
    // 20,000 rows at 100 us are 2,000 ms of reading; if 2,300 ms went by, the list added 300 ms,
    // or 15 us a row.
    const double overhead = elapsed - count * workMicroseconds / 1000.0;
    std::printf("list: append %d rows %d us apart, pumping after each: %.1f ms, %.1f us a row above the reading\n",
                count,
                workMicroseconds,
                elapsed,
                overhead * 1000.0 / count);
}

// What the filter field sends as a user types a word letter by letter, goes on into a text no row
// holds, erases it all, pastes a text no row holds and clears the field; each text is answered
// once the list has shown its rows.
void TimeFilterKeystrokes(const std::vector<Row>& rows)
{
    results::ResultsList list;
    list.resize(800, 600);
    list.show();
    for (const Row& row : rows)
        list.Store().AppendRow(row.Record);
    // Done before the timing, so that the first letter is not charged for rows still waiting to be
    // shown.
    list.Model().ShowPendingRows();
    QApplication::processEvents();

    QStringList texts;
    // Names such as omicron71.cpp contain "omicron7", but no letter z ever follows the digits.
    const QString typed = QStringLiteral("omicron7z");
    // Nine texts going in, from "o" to the whole, then nine coming out, the last of them empty;
    // the four below make 22.
    for (qsizetype length = 1; length <= typed.size(); ++length)
        texts << typed.left(length);
    for (qsizetype length = typed.size() - 1; length >= 0; --length)
        texts << typed.left(length);
    texts << QStringLiteral("no row holds this") << QString() << QStringLiteral("Release 3") << QString();
    double longest = 0;
    for (const QString& text : texts) {
        QElapsedTimer timer;
        timer.start();
        list.SetFilterText(text);
        QApplication::processEvents();
        const double elapsed = Milliseconds(timer);
        longest = std::max(longest, elapsed);
        std::printf("filter: \"%s\": %d of %d rows shown, %.1f ms\n",
                    qPrintable(text),
                    list.ShownRowCount(),
                    list.RowCount(),
                    elapsed);
    }
    // The limit is judged only from 1,000,000 rows on; a smaller run prints "not measured".
    std::printf("filter: longest answer to a keystroke at %zu rows %.1f ms  (at most 100 at 1,000,000 rows: %s)\n",
                rows.size(),
                longest,
                rows.size() < 1000000 ? "not measured" : (longest <= 100 ? "met" : "NOT MET"));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    const std::vector<Row> rows = MakeRows(count);
    TimeStoreSorts(rows);
    TimeWidgetSorts(rows);
    // Fewer rows as the reading gets slower: the second and third runs each spend 2 s on it at
    // full count.
    TimePumpedAppends(rows, std::min(count, 100000), 0);
    TimePumpedAppends(rows, std::min(count, 20000), 100);
    TimePumpedAppends(rows, std::min(count, 2000), 1000);
    const int filterCount = argc > 2 ? std::atoi(argv[2]) : 1000000;
    // With equal counts the rows are copied instead of drawn again; the fixed seed would give the
    // same ones.
    TimeFilterKeystrokes(filterCount == count ? rows : MakeRows(filterCount));
    return 0;
}
