// SPDX-License-Identifier: MIT
// The annotate view offscreen: the lines with their check-ins, the comment of the line chosen,
// the step to the annotation before a line's change at the line it replaced, and a binary file's message.
#include "sourcesafe/EngineSession.h"
#include "tests/support/WrittenDatabase.h"
#include "tools/CAnnotateDlg.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace qm::tools {
namespace {

using test::WrittenDatabase;

// Drives a real annotate view over a small database written from this text. The fixture writes the
// database and opens a session, Open() annotates a file and hands the result to a view, and the
// tests then click, type and read the view back. After three check-ins of notes.txt each line
// belongs to a different version: "zero" to 3, "alpha" to 1 and "BETA" to 2, so a mixed-up line
// shows at once.
const char History[] = R"(user Ann
user Bob
project $/ by Admin at 2024-01-01 08:00:00
add $/notes.txt by Ann at 2024-01-01 09:00:00 comment "Started" content <<END
alpha
beta
END
checkin $/notes.txt by Bob at 2024-01-02 09:00:00 comment "Beta fixed" content <<END
alpha
BETA
END
checkin $/notes.txt by Ann at 2024-01-03 09:00:00 comment "" content <<END
zero
alpha
BETA
END
add $/logo.gif binary by Ann content "GIF89a\x00\x01"
)";

class CAnnotateDlgTest : public ::testing::Test
{
protected:
    CAnnotateDlgTest() : Database(WrittenDatabase::FromHistoryText(History))
    {
        Session = sourcesafe::CreateEngineSession();
        Session->OpenDatabase(Database.IniPath(), QStringLiteral("Ann"), QString());
    }

    std::unique_ptr<CAnnotateDlg> Open(const QString& path) const
    {
        // Shared, because the view is given the file as well as the annotation computed from it.
        std::shared_ptr<const sourcesafe::SourceSafeItem> file = Session->GetItem(path, false);
        Annotation annotation = Annotation::Compute(*file);
        return std::make_unique<CAnnotateDlg>(file, path, std::move(annotation));
    }

    // Declared before the session, so the session is destroyed while the database folder still
    // exists.
    WrittenDatabase Database;
    std::shared_ptr<sourcesafe::SourceSafeSession> Session;
};

// Gives the displayed text of one table row, column by column, so that a test can compare a whole
// row at once.
QStringList Row(const QTableView& table, int row)
{
    QStringList cells;
    for (int column = 0; column < table.model()->columnCount(); ++column)
        cells << table.model()->index(row, column).data().toString();
    return cells;
}

TEST_F(CAnnotateDlgTest, ShowsEachLineWithItsCheckInAndTheCommentOfTheLineChosen)
{
    const auto view = Open(QStringLiteral("$/notes.txt"));
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    EXPECT_EQ(view->windowTitle(), "Annotate $/notes.txt (version 3)");
    EXPECT_EQ(view->StatusText(), "Version 3 of $/notes.txt: 3 lines.");
    const auto* table = view->findChild<QTableView*>();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->model()->rowCount(), 3);
    EXPECT_EQ(table->model()->headerData(0, Qt::Horizontal).toString(), "Version");
    // The two mid() calls leave out column 2 and compare the version, the user, the line number
    // counted from 1 and the text.
    EXPECT_EQ(Row(*table, 0).mid(0, 2) + Row(*table, 0).mid(3), QStringList({"3", "Ann", "1", "zero"}));
    EXPECT_EQ(Row(*table, 2).mid(0, 2) + Row(*table, 2).mid(3), QStringList({"2", "Bob", "3", "BETA"}));

    // Clicking a line's version shows that check-in's comment.
    const QRect cell = table->visualRect(table->model()->index(2, 0));
    // visualRect() answers in viewport coordinates, so the click has to go to the viewport and not
    // to the table.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(view->CurrentLine(), 2);
    EXPECT_TRUE(view->CommentText().startsWith("Version 2 by Bob, ")) << view->CommentText().toStdString();
    EXPECT_TRUE(view->CommentText().endsWith(": Beta fixed")) << view->CommentText().toStdString();
    view->SelectLine(0);
    EXPECT_TRUE(view->CommentText().endsWith(": (no comment)")) << view->CommentText().toStdString();
    view->SelectLine(1);
    EXPECT_TRUE(view->CommentText().endsWith(": Started")) << view->CommentText().toStdString();
}

TEST_F(CAnnotateDlgTest, AKeyStepsToTheAnnotationBeforeTheLinesChange)
{
    const auto view = Open(QStringLiteral("$/notes.txt"));
    view->show();
    // The mnemonic works as a shortcut, which Qt delivers only in the active window; without this
    // and the wait below, Alt+B could be lost.
    QApplication::setActiveWindow(view.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    QPushButton* before = nullptr;
    // The button is found by its full text; the ampersand before the B is what makes Alt+B its
    // key.
    for (QPushButton* button : view->findChildren<QPushButton*>())
        if (button->text() == "Annotate &Before This Change")
            before = button;
    ASSERT_NE(before, nullptr);

    // "BETA" came with version 2: Alt+B shows version 1, at the line it replaced there.
    view->SelectLine(2);
    EXPECT_TRUE(before->isEnabled());
    // A mnemonic clicks its button the way a mouse would, pressed for a moment.
    QTest::keyClick(view.get(), Qt::Key_B, Qt::AltModifier);
    // The click is finished by a timer, after keyClick() has returned, so the test has to run the
    // event loop until the version changes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->Shown().VersionNumber() == 1; }));
    EXPECT_EQ(view->windowTitle(), "Annotate $/notes.txt (version 1)");
    EXPECT_EQ(view->CurrentLine(), 1);
    EXPECT_EQ(view->Shown().Lines().at(1).Text, "beta");
    EXPECT_TRUE(view->CommentText().endsWith(": Started"));
    // A line of the first version has nothing before it.
    EXPECT_FALSE(before->isEnabled());
    // Called directly, past the disabled button: the handler itself must also stay at version 1.
    view->OnAnnotateBefore();
    EXPECT_EQ(view->Shown().VersionNumber(), 1);
}

TEST_F(CAnnotateDlgTest, ABinaryFileSaysSoInsteadOfLines)
{
    const auto view = Open(QStringLiteral("$/logo.gif"));
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    EXPECT_EQ(view->StatusText(), "Version 1 of $/logo.gif is a binary file: it has no lines to annotate.");
    // The table still exists for a binary file, but it is hidden, no line is current and there is
    // no comment to show.
    EXPECT_FALSE(view->findChild<QTableView*>()->isVisible());
    EXPECT_EQ(view->CurrentLine(), -1);
    EXPECT_EQ(view->CommentText(), QString());
}

} // namespace
} // namespace qm::tools
