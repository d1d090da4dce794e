// SPDX-License-Identifier: MIT
// The filter over the results in the window: its field above the list, Ctrl+F and the clear
// button, the rows and the count line while it hides rows, and a report filtered as it runs.
#include "resources/MainDialogTable.h"
#include "results/ResultsList.h"
#include "tests/app/AppWindowFixture.h"
#include "tests/support/ProfileValues.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace qm::test {
namespace {

using namespace qm::resources;

class WindowFilterTest : public AppWindowFixture
{
protected:
    WindowFilterTest()
    {
        // Comments containing "version": the first version of each of the two files.
        WriteProfileInt(Settings.Store(), QStringLiteral("Settings"), QStringLiteral("FindFilter"), 3);
        WriteProfileString(Settings.Store(), QStringLiteral("Settings"), QStringLiteral("MatchLabel"), "version");
        RememberDatabase();
        Window = OpenWindow();
        ShowWindow(*Window);
    }

    QLineEdit* Filter() const { return Control<QLineEdit>(*Window, IdResultsFilter); }
    QString CountLine() const { return Control<QLabel>(*Window, IdFoundText)->text(); }
    void Report() const { QTest::mouseClick(Control(*Window, IdReport), Qt::LeftButton); }

    std::unique_ptr<app::CQuillmarkDlg> Window;
};

TEST_F(WindowFilterTest, FieldStandsAboveTheListAndCtrlFLeadsToIt)
{
    QLineEdit* filter = Filter();
    const QWidget& list = Window->Results();
    EXPECT_LE(filter->geometry().bottom(), list.geometry().top());
    // Its right end is the list's, give or take the rounding of dialog units.
    EXPECT_NEAR(filter->geometry().right(), list.geometry().right(), 1);
    EXPECT_TRUE(filter->isClearButtonEnabled());

    filter->setText(QStringLiteral("index"));
    Window->Results().setFocus();
    QTest::keyClick(&Window->Results(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(filter->hasFocus());
    EXPECT_EQ(filter->selectedText(), QStringLiteral("index")) << "typing replaces the text";
    // Its label's mnemonic leads to it too.
    Window->Results().setFocus();
    QTest::keyClick(Window.get(), Qt::Key_T, Qt::AltModifier);
    EXPECT_TRUE(filter->hasFocus());
}

TEST_F(WindowFilterTest, TypingShowsTheRowsHoldingTheTextAndTheCountLineSaysHowMany)
{
    Report();
    ASSERT_EQ(Window->RowCount(), 2);
    ASSERT_EQ(CountLine(), QStringLiteral("Files Found: 2"));

    QTest::keyClicks(Filter(), QStringLiteral("INDEX"));
    EXPECT_EQ(Window->Results().model()->rowCount(), 1);
    EXPECT_EQ(Window->Results().model()->index(0, 1).data().toString(), QStringLiteral("index.htm"));
    EXPECT_EQ(CountLine(), QStringLiteral("1 of 2 versions shown"));
    QTest::keyClicks(Filter(), QStringLiteral("z"));
    EXPECT_EQ(CountLine(), QStringLiteral("0 of 2 versions shown"));
    EXPECT_FALSE(Control(*Window, IdCopyResults)->isEnabled()) << "no row shown, none selected";

    // The clear button empties the field and shows every row again.
    auto* clear = Filter()->findChild<QToolButton*>();
    ASSERT_NE(clear, nullptr);
    ASSERT_TRUE(clear->isVisible());
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_EQ(Filter()->text(), QString());
    EXPECT_EQ(Window->Results().model()->rowCount(), 2);
    EXPECT_EQ(CountLine(), QStringLiteral("Files Found: 2"));
}

TEST_F(WindowFilterTest, AReportIsFilteredAsItRuns)
{
    QTest::keyClicks(Filter(), QStringLiteral("default"));
    EXPECT_EQ(CountLine(), QStringLiteral("0 of 0 versions shown"));
    Report();
    EXPECT_EQ(Window->RowCount(), 2);
    EXPECT_EQ(Window->Results().model()->rowCount(), 1);
    EXPECT_EQ(Window->Results().model()->index(0, 1).data().toString(), QStringLiteral("default.htm"));
    EXPECT_EQ(CountLine(), QStringLiteral("1 of 2 versions shown"));
    // Select All and the copy button take the row shown.
    Window->Results().setFocus();
    QTest::keyClick(&Window->Results(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Window->Results().SelectedRowTexts().size(), 1u);
    EXPECT_TRUE(Control(*Window, IdCopyResults)->isEnabled());
}

} // namespace
} // namespace qm::test
