// SPDX-License-Identifier: MIT
// The window's side of a report: Report fills the list through the window, Stop, Esc and the
// close box clear Reporting during the run's pump, and a failed open is told once.
#include "resources/MainDialogTable.h"
#include "results/ResultsList.h"
#include "sourcesafe/ProjectTree.h"
#include "tests/app/AppWindowFixture.h"
#include "tests/support/ProfileValues.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace qm::test {
namespace {

using namespace qm::resources;

// Each test clicks Report on a real window and checks what is left once the click returns. The run
// finishes inside that click and dispatches events as it goes, so whatever must happen during a
// run is queued beforehand with a zero-delay timer. The test that needs a slow open hands the
// window a session wrapper that waits for such an event.
class WindowReportTest : public AppWindowFixture
{
protected:
    // These go into the store before a test opens its window, because the window reads its lasting
    // values when it starts.
    WindowReportTest()
    {
        // Comments containing "version": the first version of each of the two files.
        WriteProfileInt(Settings.Store(), QStringLiteral("Settings"), QStringLiteral("FindFilter"), 3);
        WriteProfileString(Settings.Store(), QStringLiteral("Settings"), QStringLiteral("MatchLabel"), "version");
        RememberDatabase();
    }

    // Clicks Report, with the action run at the run's first pump.
    static void ReportWithDuringTheRun(app::CQuillmarkDlg& window, const std::function<void()>& action)
    {
        bool ran = false;
        // The click below does not return until the run ends, so only the run's own event dispatch
        // can fire this timer. It has to be queued before the click.
        QTimer::singleShot(0, &window, [&] {
            ran = true;
            EXPECT_TRUE(window.Reporting());
            EXPECT_TRUE(Control(window, IdStop)->isEnabled());
            EXPECT_FALSE(Control(window, IdReport)->isEnabled());
            action();
        });
        QTest::mouseClick(Control(window, IdReport), Qt::LeftButton);
        // False here means the run went from start to end without dispatching events, and none of
        // the checks in the timer were made.
        EXPECT_TRUE(ran);
    }
};

TEST_F(WindowReportTest, ReportFillsTheListAndCountLine)
{
    const auto window = OpenWindow();
    ShowWindow(*window);
    ASSERT_TRUE(Control(*window, IdReport)->isEnabled());
    QTest::mouseClick(Control(*window, IdReport), Qt::LeftButton);
    EXPECT_FALSE(window->Reporting());
    EXPECT_EQ(window->RowCount(), 2);
    EXPECT_EQ(Control<QLabel>(*window, IdFoundText)->text(), QStringLiteral("Files Found: 2"));
    EXPECT_EQ(Control<QLabel>(*window, IdStatusText)->text(), QString());
    EXPECT_TRUE(Control(*window, IdReport)->isEnabled());
    EXPECT_FALSE(Control(*window, IdStop)->isEnabled());
    EXPECT_NE(window->ReportConnection(), nullptr) << "kept for the commands that fetch files";
    EXPECT_TRUE(Prompts.Messages.isEmpty());
}

TEST_F(WindowReportTest, StopEscAndCloseBoxEndTheRun)
{
    struct Case
    {
        const char* Name;
        void (*Act)(app::CQuillmarkDlg& window);
        bool Closes;
    };
    const Case cases[] = {
        {"Stop", [](app::CQuillmarkDlg& window) { QTest::mouseClick(Control(window, IdStop), Qt::LeftButton); }, false},
        {"Esc", [](app::CQuillmarkDlg& window) { QTest::keyClick(&window, Qt::Key_Escape); }, false},
        {"close box", [](app::CQuillmarkDlg& window) { window.close(); }, true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Name);
        // Pos/TopLeft is written at a close. With the group removed first, finding it after the
        // run can only come from this round's window.
        Settings.Settings().remove(QStringLiteral("Pos"));
        const auto window = OpenWindow();
        ShowWindow(*window);
        ReportWithDuringTheRun(*window, [&] { row.Act(*window); });
        EXPECT_FALSE(window->Reporting());
        // Stop and Esc end the run but keep the window open; the close box does both, so
        // visibility and the stored position follow the same flag.
        EXPECT_EQ(window->isVisible(), !row.Closes);
        EXPECT_EQ(Settings.Settings().contains(QStringLiteral("Pos/TopLeft")), row.Closes);
        // Stopped before the first file was examined: nothing found, the count says so.
        EXPECT_EQ(window->RowCount(), 0);
        // The status line painted at its pace during the run is emptied at once at its end.
        EXPECT_EQ(Control<QLabel>(*window, IdStatusText)->text(), QString());
        EXPECT_TRUE(Control(*window, IdReport)->isEnabled());
        EXPECT_FALSE(Control(*window, IdStop)->isEnabled());
    }
}

// A session of a database that is slow to open: once told to, an open waits until the window has
// dispatched an event posted before the report, or two seconds at most, and notes which it was.
class SlowOpeningSession : public sourcesafe::SourceSafeSession
{
public:
    // Shared by the test and each session its factory makes. The members are atomic because a
    // waiting open blocks its own thread, so the window's event has to set Answered from another
    // one.
    struct Clock
    {
        std::atomic<bool> Slow = false;
        std::atomic<bool> Answered = false;
        std::atomic<bool> OpenedAfterAnswer = false;
    };

    SlowOpeningSession(std::unique_ptr<sourcesafe::SourceSafeSession> session, std::shared_ptr<Clock> clock)
        : m_Session(std::move(session)), m_Clock(std::move(clock))
    {
    }

    void SetCodePage(const QString& codePage) override { m_Session->SetCodePage(codePage); }
    void OpenDatabase(const QString& iniPath, const QString& userName, const QString& password) override
    {
        // Slow stays false while the window starts, so only an open made after the test sets it
        // waits. The deadline turns a window that dispatches nothing into a failed check after two
        // seconds instead of a hang.
        if (m_Clock->Slow) {
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            while (!m_Clock->Answered && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // True when the event ended the wait, false when the deadline did. The real open
            // follows in both cases.
            m_Clock->OpenedAfterAnswer = m_Clock->Answered.load();
        }
        m_Session->OpenDatabase(iniPath, userName, password);
    }
    bool IsOpen() const override { return m_Session->IsOpen(); }
    QStringList UserNames() const override { return m_Session->UserNames(); }
    std::unique_ptr<sourcesafe::SourceSafeItem> GetItem(const QString& path, bool deleted) const override
    {
        return m_Session->GetItem(path, deleted);
    }

private:
    std::unique_ptr<sourcesafe::SourceSafeSession> m_Session;
    std::shared_ptr<Clock> m_Clock;
};

TEST_F(WindowReportTest, TheWindowAnswersWhileTheDatabaseOpens)
{
    struct Case
    {
        const char* Name;
        bool Stop;
        int Rows;
    };
    for (const Case& row : {Case{"answering", false, 2}, Case{"stopped while opening", true, 0}}) {
        SCOPED_TRACE(row.Name);
        const auto clock = std::make_shared<SlowOpeningSession::Clock>();
        // The factory holds copies of the database's factory and the shared pointer, so every
        // session it makes is new but reports to the same clock.
        const sourcesafe::SessionFactory factory = [database = Database.Factory(), clock] {
            return std::make_unique<SlowOpeningSession>(database(), clock);
        };
        app::CQuillmarkDlg window(Settings.Store(), factory);
        ShowWindow(window);
        clock->Slow = true;
        // Both start at the opposite of what is expected, so the checks fail if the timer never
        // fires.
        bool stopEnabled = false;
        bool reportEnabled = true;
        QTimer::singleShot(0, &window, [&] {
            // Set first, since the open is waiting for it; a Stop clicked next then ends a run
            // that has not listed a file, hence 0 rows against 2.
            clock->Answered = true;
            stopEnabled = Control(window, IdStop)->isEnabled();
            reportEnabled = Control(window, IdReport)->isEnabled();
            if (row.Stop)
                QTest::mouseClick(Control(window, IdStop), Qt::LeftButton);
        });
        QTest::mouseClick(Control(window, IdReport), Qt::LeftButton);
        EXPECT_TRUE(clock->OpenedAfterAnswer) << "the window dispatched nothing while the database opened";
        EXPECT_TRUE(stopEnabled);
        EXPECT_FALSE(reportEnabled) << "a second report could begin";
        EXPECT_FALSE(window.Reporting());
        EXPECT_EQ(window.RowCount(), row.Rows);
        EXPECT_TRUE(Prompts.Messages.isEmpty());
    }
}

// The right password is used first to get a project selected, which lets Report be clicked; the
// wrong one is then put in so that it is the report's own open that fails.
TEST_F(WindowReportTest, FailedOpenIsToldAndLeavesTheListAlone)
{
    Database.AddUser(QStringLiteral("admin"), QStringLiteral("right"));
    WriteProfileString(Settings.Store(), QStringLiteral("Settings"), QStringLiteral("Username"), "admin");
    const auto window = OpenWindow();
    // The start-up open without a password failed: select a project by opening with it.
    window->Selection().AddDatabase(IniPath);
    window->Selection().SelectEntryFor(IniPath);
    window->PullFields();
    QTest::keyClicks(Control(*window, IdPassword), QStringLiteral("right"));
    window->Selection().ReopenDatabase();
    window->Tree().setCurrentItem(window->Tree().topLevelItem(0));
    ASSERT_EQ(window->ProjectPath(), QStringLiteral("$/"));

    Control<QLineEdit>(*window, IdPassword)->setText(QStringLiteral("wrong"));
    QTest::mouseClick(Control(*window, IdReport), Qt::LeftButton);
    // One message and no more; the assertion also guards the index used below.
    ASSERT_EQ(Prompts.Messages.size(), 1);
    EXPECT_EQ(Prompts.Messages[0].Text, QStringLiteral("Unable to open SourceSafe database"));
    EXPECT_EQ(Prompts.Messages[0].Caption, QStringLiteral("Quillmark"));
    EXPECT_EQ(Prompts.Messages[0].Icon, QMessageBox::Warning);
    // A successful run keeps its connection; a failed open leaves none.
    EXPECT_EQ(window->ReportConnection(), nullptr);
    EXPECT_TRUE(Control(*window, IdReport)->isEnabled());
    EXPECT_FALSE(Control(*window, IdStop)->isEnabled());
}

} // namespace
} // namespace qm::test
