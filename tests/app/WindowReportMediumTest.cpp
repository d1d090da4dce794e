// SPDX-License-Identifier: MIT
// A report on the medium database through the real window, against quillmark-report run
// in-process with the same query and sort: the list must hold the same rows, in the same order,
// with the same eight cell texts, and a label that is missing must give both the same message.
// Each also runs on a generated database, so that it is tested where ../shared is absent.
#include "app/CQuillmarkDlg.h"
#include "app/UserPrompts.h"
#include "cli/InMemoryRun.h"
#include "common/Text.h"
#include "query/QueryDefinition.h"
#include "query/QueryPersistence.h"
#include "resources/DialogBuilder.h"
#include "resources/EditQueryDialogTable.h"
#include "resources/MainDialogTable.h"
#include "results/ResultsList.h"
#include "sourcesafe/EngineSession.h"
#include "tests/support/FixturePaths.h"
#include "tests/support/ProfileValues.h"
#include "tests/support/TemporarySettings.h"
#include "tests/support/WrittenDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qm::test {
namespace {

using results::ColumnCount;
using results::RowTexts;

// Runs one query through both the window and the command on the same database, then compares rows,
// order, cell texts and messages. A Case states the query twice, once as a stored definition for
// the window and once as command options. The window side writes it to temporary settings, clicks
// Report and reads the list through a selection; the command side captures its output in memory,
// which is parsed back into rows. Both sides take the database path from Ini, which a fixture's
// SetUp must fill before either runs, and derived fixtures replace SetUp to supply a generated
// database. A window subclass also watches the paint events during a run.
OleDate Day(int year, int month, int day)
{
    return OleDate::FromDateAndTime(QDate(year, month, day), QTime(0, 0));
}

// Query, IgnoreDeleted, SortColumn and SortAscending drive the window, Options drives the command.
// A change on one side needs the same change on the other, or the comparison is between two
// different reports.
struct Case
{
    // Shown in the failure trace where a test loops over several cases.
    const char* Name;
    // The query as the Edit Active Query dialog would store it.
    std::function<void(query::QueryDefinition&)> Query;
    bool IgnoreDeleted;
    // Counted from 0. The cases pair 0 with kind, 1 with name, 2 with path, 3 with ver, 6 with
    // date and 7 with comment.
    int SortColumn;
    // False pairs with the ":desc" suffix of the command's sort option.
    bool SortAscending;
    // The same query and sort as quillmark-report's options.
    QStringList Options;
    // Enough rows that the comparison means something.
    int AtLeastRows;
};

// The rows of tab-delimited text: every cell ends with a TAB and every row with CR LF, and the
// white space at the end of the whole text is cut. A comment may hold line breaks, never a TAB,
// so the rows are found by counting cells, not lines.
std::vector<RowTexts> ParseTabDelimited(const QString& text)
{
    std::vector<RowTexts> rows;
    // Splitting an empty text would give one empty cell and so one false row; an empty report must
    // give none.
    if (text.isEmpty())
        return rows;
    const QStringList cells = text.split(QLatin1Char('\t'));
    // Each step takes one row's worth of cells. With eight columns, cells 0 to 7 form the first
    // row and cell 8, which starts with the line end of that row, opens the second.
    for (qsizetype first = 0; first < cells.size(); first += ColumnCount) {
        RowTexts row;
        // The second bound matters for the last row: when its final cells were empty, the cut at
        // the end of the text removed their TABs too, and the cells not reached stay empty.
        for (int column = 0; column < ColumnCount && first + column < cells.size(); ++column)
            row[static_cast<std::size_t>(column)] = cells[first + column];
        // The line end of the row before leads the empty image cell.
        if (first > 0 && row[0] == QLatin1String("\r\n"))
            row[0].clear();
        // A line end is removed only from a first cell that holds nothing else, so line breaks
        // within comments reach the comparison unchanged.
        rows.push_back(row);
    }
    return rows;
}

// The last row as the text form leaves it: its trailing white space cut, empty cells included.
RowTexts AsLastRowOfText(const RowTexts& row)
{
    // Every cell gets its TAB before the cut, as in the text form, so that the cut can run back
    // over empty cells.
    QString joined;
    for (const QString& cell : row)
        joined += cell + QLatin1Char('\t');
    // A row ending in "x" and two empty cells is joined as "x" with three TABs and cut back to
    // "x". The two cells after it are then missing from the split and stay empty in the result,
    // just as ParseTabDelimited leaves them.
    const QStringList cells = TrimEnd(joined).split(QLatin1Char('\t'));
    RowTexts cut;
    for (int column = 0; column < ColumnCount && column < cells.size(); ++column)
        cut[static_cast<std::size_t>(column)] = cells[column];
    return cut;
}

class WindowReportMediumTest : public ::testing::Test
{
public:
    struct WindowResult
    {
        // In the order of the list, which is part of what is compared.
        std::vector<RowTexts> Rows;
        QString FoundText;
        QStringList Messages;
    };

    struct CommandResult
    {
        // Stays -1 until a run supplies its status.
        int Status = -1;
        QString Output;
        QString Error;
    };

protected:
    void SetUp() override
    {
        // A fixture that brings its own database must not call this SetUp, or it would depend on
        // the medium database as well.
        QM_REQUIRE_FIXTURE("medium");
        Ini = QString::fromStdString(FixtureIni("medium").string());
    }

    // Stores what the window opens with: the database as Admin (whose password is empty), the
    // check boxes, the sort and the active query.
    void StoreWindowSettings(TemporarySettings& settings, const Case& row) const
    {
        SettingsStore& store = settings.Store();
        const QString section = QStringLiteral("Settings");
        WriteProfileString(store, section, QStringLiteral("Database"), Ini);
        WriteProfileString(store, section, QStringLiteral("Username"), QStringLiteral("Admin"));
        WriteProfileInt(store, section, QStringLiteral("Recursive"), 1);
        WriteProfileInt(store, section, QStringLiteral("IgnoreDeleted"), row.IgnoreDeleted ? 1 : 0);
        WriteProfileInt(store, section, QStringLiteral("SortColumn"), row.SortColumn);
        WriteProfileInt(store, section, QStringLiteral("SortAscending"), row.SortAscending ? 1 : 0);
        query::QueryDefinition definition;
        row.Query(definition);
        query::StoreQuery(definition, store);
    }

    // Clicks Report in a window opened on the stored settings, after whatever the user does
    // first, and reads every row of the list by selecting them all, as a user copying the
    // results would.
    WindowResult ReportThroughWindow(const Case& row,
                                     const std::function<void(app::CQuillmarkDlg&)>& beforeReport = {}) const
    {
        // New settings for every call keep one case from seeing what an earlier window stored. The
        // window uses this store, so it is declared first and destroyed last.
        TemporarySettings settings;
        StoreWindowSettings(settings, row);
        // Declared before the window, so it is in place while the window opens and until the
        // window is gone. It collects the messages read at the end.
        const app::UserPrompts::Script prompts;
        app::CQuillmarkDlg window(settings.Store(), sourcesafe::CreateEngineSession);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        auto* report = resources::FindControl<QWidget>(window, resources::IdReport);
        EXPECT_NE(report, nullptr);
        // ASSERT macros cannot be used in a function that returns a value, so a missing button is
        // reported above and ends the run here with an empty result.
        if (report == nullptr)
            return {};
        // A button still disabled would ignore the click and leave an empty list, which would look
        // like a report without rows. The check names the real cause.
        EXPECT_TRUE(report->isEnabled()) << "the database opens as Admin and selects the root";
        // Runs once the window has loaded the stored settings, so it can still change the query
        // that Report will use.
        if (beforeReport)
            beforeReport(window);
        // The click is delivered directly and the report runs inside it. Reporting() being false
        // afterwards confirms that the rows read below are the complete result.
        QTest::mouseClick(report, Qt::LeftButton);
        EXPECT_FALSE(window.Reporting());

        WindowResult result;
        // The texts come from the selection, so every row must be selected first. The count is
        // then held against the window's own row count to catch rows that did not reach the list.
        window.Results().SelectAllRows();
        result.Rows = window.Results().SelectedRowTexts();
        EXPECT_EQ(static_cast<int>(result.Rows.size()), window.RowCount()) << "every row of the store is shown";
        result.FoundText = resources::FindControl<QLabel>(window, resources::IdFoundText)->text();
        for (const app::UserPrompts::Message& message : prompts.Messages)
            result.Messages.append(message.Text);
        return result;
    }

    CommandResult ReportThroughCommand(const QStringList& options) const
    {
        // The database and user match those stored for the window. The case's options follow them
        // and must supply the query and the sort.
        QStringList arguments = {QStringLiteral("--database"), Ini, QStringLiteral("--user"), QStringLiteral("Admin")};
        arguments += options;
        cli::ReportCommandContext context;
        // The same session factory as the window gets, so both sides read the database through the
        // same engine.
        context.CreateSession = sourcesafe::CreateEngineSession;
        // Output and errors are captured as bytes and decoded as UTF-8, so names and comments
        // outside ASCII compare correctly.
        const cli::InMemoryRun run = cli::RunReportInMemory(arguments, context);
        return {run.Status, QString::fromUtf8(run.Output), QString::fromUtf8(run.Errors)};
    }

    // Runs the case through the command and through the window, which must list the command's
    // rows and tell nothing.
    void ExpectWindowListsAsCommand(const Case& row) const;

    // Path of the database under test, set by SetUp and read by both runners.
    QString Ini;
};

// Joins the cells with visible separators, so that a shifted or empty cell can be seen in a
// failure message.
std::string Describe(const RowTexts& row)
{
    QStringList cells(row.begin(), row.end());
    return cells.join(QStringLiteral(" | ")).toStdString();
}

// The window's list holds the command's rows, in its order, with the same cell texts.
void ExpectSameRows(const WindowReportMediumTest::WindowResult& window,
                    const WindowReportMediumTest::CommandResult& command,
                    int atLeastRows)
{
    const std::vector<RowTexts> expected = ParseTabDelimited(command.Output);
    // Two empty lists would be equal, so a minimum is required first. Callers whose query must
    // find something pass a number above 0.
    ASSERT_GE(static_cast<int>(expected.size()), atLeastRows);
    // Must stop here on a difference, because the loop uses one index for both lists. The
    // assertion leaves only this function; the calling test goes on to its next case.
    ASSERT_EQ(window.Rows.size(), expected.size());
    EXPECT_EQ(window.FoundText, QStringLiteral("Files Found: %1").arg(expected.size()));
    // One missing row can shift all those after it, so the output ends after five mismatches
    // instead of listing hundreds.
    int mismatches = 0;
    for (std::size_t index = 0; index < expected.size() && mismatches < 5; ++index) {
        // Only the final row of the command's text lost its trailing white space. Of three rows,
        // index 2 is cut the same way before comparing, while 0 and 1 must match in full.
        const RowTexts listed = index + 1 == expected.size() ? AsLastRowOfText(window.Rows[index]) : window.Rows[index];
        if (listed != expected[index]) {
            ++mismatches;
            ADD_FAILURE() << "row " << index << "\n  window:  " << Describe(listed)
                          << "\n  command: " << Describe(expected[index]);
        }
    }
}

void WindowReportMediumTest::ExpectWindowListsAsCommand(const Case& row) const
{
    const CommandResult command = ReportThroughCommand(row.Options);
    ASSERT_EQ(command.Status, cli::ExitDone) << command.Error.toStdString();
    const WindowResult window = ReportThroughWindow(row);
    EXPECT_TRUE(window.Messages.isEmpty()) << window.Messages.join(QStringLiteral(" / ")).toStdString();
    ExpectSameRows(window, command, row.AtLeastRows);
}

TEST_F(WindowReportMediumTest, WindowListsTheRowsOfTheCommandInItsOrder)
{
    const auto allAfter1990 = [](query::QueryDefinition& definition) {
        definition.FindFilter = query::FindKind::AllVersions;
        definition.TypeFilter = query::BoundKind::Date;
        definition.DateFilter = query::DateWindow::After;
        definition.DateAfter = Day(1990, 1, 1);
    };
    const QStringList allAfter1990Options = {
        "--find", "all", "--after", "1990-01-01", "--recursive", "--project", "$/"};
    const Case cases[] = {
        {"all versions, deleted included, by kind (walk order within a kind)",
         allAfter1990,
         false,
         0,
         true,
         allAfter1990Options + QStringList{"--include-deleted", "--sort", "kind"},
         600},
        {"all versions, deleted ignored, by name descending",
         allAfter1990,
         true,
         1,
         false,
         allAfter1990Options + QStringList{"--ignore-deleted", "--sort", "name:desc"},
         550},
        {"all versions, deleted included, by date",
         allAfter1990,
         false,
         6,
         true,
         allAfter1990Options + QStringList{"--include-deleted", "--sort", "date"},
         600},
        {"last modified by Dhaval between two dates, by path",
         [](query::QueryDefinition& definition) {
             definition.FindFilter = query::FindKind::LastModified;
             definition.UserFilter = query::UserKind::AnotherCoder;
             definition.OtherUser = QStringLiteral("Dhaval");
             definition.TypeFilter = query::BoundKind::Date;
             definition.DateFilter = query::DateWindow::Between;
             definition.DateBetweenAfter = Day(2016, 1, 1);
             definition.DateBetweenBefore = Day(2017, 1, 1);
         },
         false,
         2,
         true,
         {"--find",
          "last",
          "--by",
          "Dhaval",
          "--after",
          "2016-01-01",
          "--before",
          "2017-01-01",
          "--include-deleted",
          "--sort",
          "path"},
         200},
        {"comments containing \"report\", by comment descending",
         [](query::QueryDefinition& definition) {
             definition.FindFilter = query::FindKind::CommentsContaining;
             definition.MatchLabel = QStringLiteral("report");
         },
         false,
         7,
         false,
         {"--find", "comment", "--match", "report", "--include-deleted", "--sort", "comment:desc"},
         80},
        {"all versions by Dhaval before a date, deleted ignored, by version descending",
         [](query::QueryDefinition& definition) {
             definition.FindFilter = query::FindKind::AllVersions;
             definition.UserFilter = query::UserKind::AnotherCoder;
             definition.OtherUser = QStringLiteral("Dhaval");
             definition.TypeFilter = query::BoundKind::Date;
             definition.DateFilter = query::DateWindow::Before;
             definition.DateBefore = Day(2016, 6, 1);
         },
         true,
         3,
         false,
         {"--find", "all", "--by", "Dhaval", "--before", "2016-06-01", "--ignore-deleted", "--sort", "ver:desc"},
         400},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Name);
        ExpectWindowListsAsCommand(row);
    }
}

// The tests below run on medium and on a generated database of as many projects, which is there
// where ../shared is absent.
class WindowReportOnDatabaseTest : public WindowReportMediumTest, public testing::WithParamInterface<const char*>
{
protected:
    // The generated variant never reaches the base SetUp and so does not need the medium database.
    void SetUp() override
    {
        if (Generated()) {
            // Held in a member because Ini is only a path: the database object has to last as long
            // as the test that reads it.
            m_Generated.emplace(WrittenDatabase::Generated({60, 300, 2000, 8, 11}));
            Ini = m_Generated->IniPath();
        } else {
            WindowReportMediumTest::SetUp();
        }
    }

    // Compared as a string, since comparing two const char pointers would compare addresses
    // instead of the text.
    bool Generated() const { return std::string(GetParam()) == "generated"; }
    // A label that no version of the database carries.
    QString MissingLabel() const { return Generated() ? QStringLiteral("Release 2.0") : QStringLiteral("Release 1.0"); }

private:
    // Empty when the test runs on the medium database.
    std::optional<WrittenDatabase> m_Generated;
};

TEST_P(WindowReportOnDatabaseTest, QueryEditedInTheDialogRunsAsTheCommandRunsIt)
{
    const Case row = {
        "the stored query as the dialog leaves it", [](query::QueryDefinition&) {}, false, 0, true, {}, 0};
    const CommandResult command = ReportThroughCommand(
        {"--find", "comment", "--match", "fix", "--include-deleted", "--recursive", "--sort", "kind"});
    ASSERT_EQ(command.Status, cli::ExitDone) << command.Error.toStdString();
    bool edited = false;
    const WindowResult window = ReportThroughWindow(row, [&](app::CQuillmarkDlg& mainWindow) {
        // The user opens the dialog, picks the find kind and types the text, all by keyboard.
        QTimer::singleShot(0, &mainWindow, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr || dialog == &mainWindow)
                return;
            auto* find = resources::FindControl<QComboBox>(*dialog, resources::EditQueryDialog::IdFind);
            auto* match = resources::FindControl<QLineEdit>(*dialog, resources::EditQueryDialog::IdMatch);
            if (find == nullptr || match == nullptr)
                return;
            for (int step = 0; step < 3; ++step)
                QTest::keyClick(find, Qt::Key_Down);
            EXPECT_EQ(find->currentText(), QStringLiteral("all file modifications with comments containing"));
            EXPECT_TRUE(match->isEnabled());
            match->setFocus();
            QTest::keyClicks(match, QStringLiteral("fix"));
            edited = true;
            QTest::keyClick(match, Qt::Key_Return);
        });
        QTest::mouseClick(resources::FindControl<QWidget>(mainWindow, resources::IdEditQuery), Qt::LeftButton);
        EXPECT_EQ(resources::FindControl<QPlainTextEdit>(mainWindow, resources::IdQuerySummary)->toPlainText(),
                  QStringLiteral("Find all file modifications with comments containing 'fix'."));
    });
    EXPECT_TRUE(edited);
    EXPECT_TRUE(window.Messages.isEmpty()) << window.Messages.join(QStringLiteral(" / ")).toStdString();
    ExpectSameRows(window, command, 60);
}

TEST_P(WindowReportOnDatabaseTest, MissingLabelGivesTheSameMessageAndLeavesNoRows)
{
    const QString label = MissingLabel();
    const Case row = {"label bound that no version carries",
                      [&](query::QueryDefinition& definition) {
                          definition.FindFilter = query::FindKind::AllVersions;
                          definition.TypeFilter = query::BoundKind::Label;
                          definition.DateFilter = query::DateWindow::After;
                          definition.AfterLabel = label;
                      },
                      false,
                      0,
                      true,
                      {"--find", "all", "--after", QStringLiteral("label:") + label, "--include-deleted"},
                      0};
    const CommandResult command = ReportThroughCommand(row.Options);
    EXPECT_EQ(command.Status, cli::ExitRefused);
    EXPECT_TRUE(command.Output.isEmpty());
    const WindowResult window = ReportThroughWindow(row);
    ASSERT_EQ(window.Messages.size(), 1);
    EXPECT_TRUE(window.Messages[0].contains(label));
    QString message = window.Messages[0];
    message.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
    EXPECT_EQ(command.Error, QStringLiteral("quillmark-report: %1\n").arg(message));
    EXPECT_TRUE(window.Rows.empty());
}

// The window whose Repaint checks that the status line was painted with its new text before
// the walk goes on, as a long run must show which project it is in; it also keeps the texts
// the count line was painted with.
class PaintWatchingWindow : public app::CQuillmarkDlg
{
public:
    using CQuillmarkDlg::CQuillmarkDlg;

    // Call this once the controls exist and before the run starts, since Repaint reads m_Status.
    // Paints made while the window opens are then not recorded.
    void WatchLines()
    {
        m_Status = resources::FindControl<QLabel>(*this, resources::IdStatusText);
        m_Count = resources::FindControl<QLabel>(*this, resources::IdFoundText);
        m_Status->installEventFilter(this);
        m_Count->installEventFilter(this);
    }

    void Repaint() override
    {
        // Clears the record first, so that a paint from before this call cannot pass for one made
        // by it.
        m_StatusPainted.reset();
        CQuillmarkDlg::Repaint();
        ++Repaints;
        // An empty optional differs from every text, so a label that was not painted at all is
        // listed just like one painted with an older text.
        if (m_StatusPainted != m_Status->text())
            UnpaintedStatus.append(m_Status->text());
    }

    int Repaints = 0;
    // The status texts that were not painted by the Repaint that followed them.
    QStringList UnpaintedStatus;
    // The count line's text at each of its paints.
    QStringList PaintedCounts;

protected:
    // The filter sees a paint event just before the label handles it, so the text read here is the
    // one about to be drawn. The event is passed on to the base class so that watching does not
    // suppress the painting.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched == m_Status)
            m_StatusPainted = m_Status->text();
        if (event->type() == QEvent::Paint && watched == m_Count)
            PaintedCounts.append(m_Count->text());
        return CQuillmarkDlg::eventFilter(watched, event);
    }

private:
    // Both labels are found among the window's own controls and are null until WatchLines runs.
    QLabel* m_Status = nullptr;
    QLabel* m_Count = nullptr;
    // The status text at its latest paint since Repaint began, or empty if it has not been painted
    // since then.
    std::optional<QString> m_StatusPainted;
};

TEST_P(WindowReportOnDatabaseTest, StatusAndCountLinesArePaintedAsTheRunGoesOn)
{
    const Case row = {"all versions",
                      [](query::QueryDefinition& definition) {
                          definition.FindFilter = query::FindKind::AllVersions;
                          definition.TypeFilter = query::BoundKind::Date;
                          definition.DateFilter = query::DateWindow::After;
                          definition.DateAfter = Day(1990, 1, 1);
                      },
                      false,
                      0,
                      true,
                      {},
                      0};
    TemporarySettings settings;
    StoreWindowSettings(settings, row);
    const app::UserPrompts::Script prompts;
    PaintWatchingWindow window(settings.Store(), sourcesafe::CreateEngineSession);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.WatchLines();
    window.RouteCommand(resources::IdReport);
    ASSERT_GT(window.RowCount(), 600);
    EXPECT_GE(window.Repaints, 2) << "one as the walk starts, then at the display's pace, and one at the end";
    EXPECT_TRUE(window.UnpaintedStatus.isEmpty()) << window.UnpaintedStatus.join(QStringLiteral("\n")).toStdString();
    // The count line shows the run's start and, painted by the run's last repaint, its end; in
    // between at the pace the list shows rows.
    ASSERT_GE(window.PaintedCounts.size(), 2);
    EXPECT_EQ(window.PaintedCounts.front(), QStringLiteral("Files Found: 0"));
    EXPECT_EQ(window.PaintedCounts.back(), QStringLiteral("Files Found: %1").arg(window.RowCount()));
}

// Runs each parameterised test once per name. Generated() recognises only "generated"; any other
// value is treated as the medium database.
INSTANTIATE_TEST_SUITE_P(Databases, WindowReportOnDatabaseTest, testing::Values("medium", "generated"));

// The same comparison on a generated database, so that it also runs where ../shared is absent.
class WindowReportWrittenTest : public WindowReportMediumTest
{
protected:
    // Leaves out the base SetUp on purpose, as that one requires the medium database.
    void SetUp() override { Ini = Database.IniPath(); }

    // Built with the fixture, before SetUp reads its path, and kept until the test has finished.
    const WrittenDatabase Database = WrittenDatabase::Generated({15, 300, 1200, 8, 11});
};

TEST_F(WindowReportWrittenTest, WindowListsTheRowsOfTheCommandInItsOrder)
{
    const QStringList walk = {"--recursive", "--project", "$/"};
    const Case cases[] = {
        {"all versions, deleted included, by kind",
         [](query::QueryDefinition& definition) {
             definition.FindFilter = query::FindKind::AllVersions;
             definition.TypeFilter = query::BoundKind::Date;
             definition.DateFilter = query::DateWindow::After;
             definition.DateAfter = Day(1990, 1, 1);
         },
         false,
         0,
         true,
         walk + QStringList{"--find", "all", "--after", "1990-01-01", "--include-deleted", "--sort", "kind"},
         1000},
        {"all versions after a label, deleted ignored, by name descending",
         [](query::QueryDefinition& definition) {
             definition.FindFilter = query::FindKind::AllVersions;
             definition.TypeFilter = query::BoundKind::Label;
             definition.DateFilter = query::DateWindow::After;
             definition.AfterLabel = QStringLiteral("Release 1.2");
         },
         true,
         1,
         false,
         walk + QStringList{"--find", "all", "--after", "label:Release 1.2", "--ignore-deleted", "--sort", "name:desc"},
         500},
        {"last modified by Bob between two dates, by path",
         [](query::QueryDefinition& definition) {
             definition.FindFilter = query::FindKind::LastModified;
             definition.UserFilter = query::UserKind::AnotherCoder;
             definition.OtherUser = QStringLiteral("Bob");
             definition.TypeFilter = query::BoundKind::Date;
             definition.DateFilter = query::DateWindow::Between;
             definition.DateBetweenAfter = Day(2016, 1, 1);
             definition.DateBetweenBefore = Day(2017, 1, 1);
         },
         false,
         2,
         true,
         walk + QStringList{"--find",
                            "last",
                            "--by",
                            "Bob",
                            "--after",
                            "2016-01-01",
                            "--before",
                            "2017-01-01",
                            "--include-deleted",
                            "--sort",
                            "path"},
         30},
        {"comments containing \"bug\", by comment descending",
         [](query::QueryDefinition& definition) {
             definition.FindFilter = query::FindKind::CommentsContaining;
             definition.MatchLabel = QStringLiteral("bug");
         },
         false,
         7,
         false,
         walk + QStringList{"--find", "comment", "--match", "bug", "--include-deleted", "--sort", "comment:desc"},
         50},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Name);
        ExpectWindowListsAsCommand(row);
    }
}

} // namespace
} // namespace qm::test
