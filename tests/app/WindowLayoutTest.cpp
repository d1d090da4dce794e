// SPDX-License-Identifier: MIT
// The main window on resizing: controls moved and stretched by the change of client size,
// the size grip in the corner, and the smallest size.
#include "app/WindowPlacement.h"
#include "resources/MainDialogTable.h"
#include "tests/app/AppWindowFixture.h"
#include "tests/support/ProfileValues.h"

#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace qm::test {
namespace {

using namespace qm::resources;

// These tests resize the real main window and compare the rectangles of its controls before and
// after, so they check the layout by its effect on the window. Most take a snapshot with
// Geometries, change the size through ResizeBy or the window state, and compare again. Two tests
// instead drive an app::WindowLayout of their own by calling OnSize, which lets them send
// notifications without resizing the window. The order matters throughout: a snapshot must be
// taken before the change it is compared with, and pending events must have run before the next
// one is read.
class WindowLayoutTest : public AppWindowFixture
{
protected:
    // Controls are keyed by id, and entries with StaticId are left out, so looking up that id with
    // at() would throw.
    static std::map<int, QRect> Geometries(const app::CQuillmarkDlg& window)
    {
        std::map<int, QRect> geometries;
        for (const ControlEntry& entry : MainDialogTemplate().Controls) {
            if (entry.Id != StaticId)
                geometries[entry.Id] = Control(window, entry.Id)->geometry();
        }
        return geometries;
    }

    // The change counts from the size the window has now, not from the size it opened with, so
    // successive calls add up. Running the pending events lets the resize reach the controls
    // before a test reads them.
    static void ResizeBy(app::CQuillmarkDlg& window, int dx, int dy)
    {
        window.resize(window.size() + QSize(dx, dy));
        QCoreApplication::processEvents();
    }
};

TEST_F(WindowLayoutTest, GrowingMovesAndStretchesEachControl)
{
    struct Case
    {
        // Ids are also the trace text, so a failure names the row it came from.
        int Id;
        // Movement of the left and top edges, and change of width and height.
        int Dx, Dy, Dw, Dh;
    };
    // The two amounts differ so that a mix-up of width and height shows. The IdBottomLine row, for
    // instance, expects a move of 0, 50 and a growth of 100, 0.
    constexpr int Dx = 100;
    constexpr int Dy = 50;
    // clang-format off
    const Case cases[] = {
        {IdDone,              Dx, Dy, 0,  0},
        {IdCopyResults,       Dx, Dy, 0,  0},
        {IdDiffConfig,        Dx, Dy, 0,  0},
        {IdPrint,             Dx, Dy, 0,  0},
        {IdSizeGrip,          Dx, Dy, 0,  0},
        {IdResultsList,       0,  0,  Dx, Dy},
        {IdResultsFilter,     0,  0,  Dx, 0},
        {IdProjectTree,       0,  0,  0,  Dy},
        {IdColumnLine,        0,  0,  0,  Dy},
        {IdReport,            0,  Dy, 0,  0},
        {IdStop,              0,  Dy, 0,  0},
        {IdEditQuery,         0,  Dy, 0,  0},
        {IdQuerySummary,      0,  Dy, 0,  0},
        {IdActiveQueryLabel,  0,  Dy, 0,  0},
        {IdQueryLine,         0,  Dy, 0,  0},
        {IdRecursive,         0,  Dy, 0,  0},
        {IdIgnoreDeleted,     0,  Dy, 0,  0},
        {IdFoundText,         0,  Dy, 0,  0},
        {IdBottomLine,        0,  Dy, Dx, 0},
        {IdUserName,          0,  0,  0,  0},
        {IdPassword,          0,  0,  0,  0},
        {IdDatabases,         0,  0,  0,  0},
        {IdBrowseDatabase,    0,  0,  0,  0},
    };
    // clang-format on
    const auto window = OpenWindow();
    ShowWindow(*window);
    const std::map<int, QRect> before = Geometries(*window);
    ResizeBy(*window, Dx, Dy);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Id);
        const QRect was = before.at(row.Id);
        const QRect now = Control(*window, row.Id)->geometry();
        EXPECT_EQ(now.topLeft() - was.topLeft(), QPoint(row.Dx, row.Dy));
        EXPECT_EQ(now.size() - was.size(), QSize(row.Dw, row.Dh));
    }
    const QRect status = Control(*window, IdStatusText)->geometry();
    EXPECT_EQ(status.top(), before.at(IdStatusText).top() + Dy);
    // x plus width is one past the last pixel, whereas QRect::right() would give one less. The gap
    // to IdDone must be exactly 10.
    EXPECT_EQ(status.x() + status.width(), Control(*window, IdDone)->x() - 10);
}

TEST_F(WindowLayoutTest, RestoredPlacementLaysTheControlsOutForItsSize)
{
    QSize templateSize;
    QRect templateDone;
    {
        // The inner block destroys this window before the placement is stored, so nothing it does
        // on closing can come after those writes.
        const auto window = OpenWindow();
        templateSize = window->size();
        templateDone = Control(*window, IdDone)->geometry();
    }
    // Larger than the template, and still within the screen, which bounds every window.
    const int dx = qMin(150, app::ScreenGeometries().value(0).width() - templateSize.width());
    // With a template 800 wide, a screen of 900 gives 100 and one of 1024 gives 150. A screen no
    // wider than the template, or no screen at all, ends the test here.
    ASSERT_GT(dx, 0);
    const QRect stored(20, 30, templateSize.width() + dx, templateSize.height() + 90);
    const auto [topLeft, bottomRight] = app::PackRect(stored);
    WriteProfileInt(Settings.Store(), QStringLiteral("Pos"), QStringLiteral("TopLeft"), topLeft);
    WriteProfileInt(Settings.Store(), QStringLiteral("Pos"), QStringLiteral("BottomRight"), bottomRight);

    const auto window = OpenWindow();
    ShowWindow(*window);
    EXPECT_EQ(window->geometry(), stored);
    // Restoring the placement is an ordinary size change from the template's size.
    EXPECT_EQ(Control(*window, IdDone)->geometry(), templateDone.translated(dx, 90));
}

TEST_F(WindowLayoutTest, ShrinkingAndGrowingBackReturnsEveryControl)
{
    const auto window = OpenWindow();
    ShowWindow(*window);
    // Growing first leaves room to shrink: 120 by 90 less 70 by 40 is still 50 by 50 above the
    // opening size. A shrink stopped at the minimum size would make the way back overshoot.
    ResizeBy(*window, 120, 90);
    const std::map<int, QRect> grown = Geometries(*window);
    ResizeBy(*window, -70, -40);
    ResizeBy(*window, 70, 40);
    EXPECT_EQ(Geometries(*window), grown);
}

TEST_F(WindowLayoutTest, MaximisingHidesTheGripAndRestoringReturnsEveryControl)
{
    const auto window = OpenWindow();
    ShowWindow(*window);
    ResizeBy(*window, 10, 10);
    const std::map<int, QRect> normal = Geometries(*window);
    QWidget* grip = Control(*window, IdSizeGrip);
    EXPECT_TRUE(grip->isVisible());

    const QSize normalSize = window->size();
    window->showMaximized();
    // The state and the size may change at different moments, so the wait needs both before the
    // grip is checked.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->isMaximized() && window->size() != normalSize; }));
    EXPECT_FALSE(grip->isVisible());

    window->showNormal();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isMaximized() && window->size() == normalSize; }));
    EXPECT_TRUE(grip->isVisible());
    EXPECT_EQ(Geometries(*window), normal);
}

TEST_F(WindowLayoutTest, MinimisedNotificationsMoveNothing)
{
    const auto window = OpenWindow();
    app::WindowLayout layout(*window);
    // This first call only records the size. Without it the next call would be the first, and
    // unmoved controls would prove nothing about minimising.
    layout.OnSize(window->size(), false, false);
    const std::map<int, QRect> before = Geometries(*window);
    layout.OnSize(window->size() + QSize(40, 40), true, false);
    // The recorded size stays, so the next real change is measured from the size before
    // minimising.
    EXPECT_EQ(layout.PreviousClientSize(), window->size());
    EXPECT_EQ(Geometries(*window), before);
}

TEST_F(WindowLayoutTest, FirstNotificationOnlyRecordsTheSize)
{
    const auto window = OpenWindow();
    app::WindowLayout layout(*window);
    // Zero by zero is an explicit start value, as a default QSize is -1 by -1.
    EXPECT_EQ(layout.PreviousClientSize(), QSize(0, 0));
    const std::map<int, QRect> before = Geometries(*window);
    layout.OnSize(QSize(900, 700), false, false);
    EXPECT_EQ(layout.PreviousClientSize(), QSize(900, 700));
    EXPECT_EQ(Geometries(*window), before);
    // An id the window lacks gives an empty rectangle and does nothing.
    EXPECT_TRUE(layout.OffsetControl(4242, 5, 5).isNull());
    EXPECT_TRUE(layout.StretchControl(4242, 5, 5).isNull());
}

TEST_F(WindowLayoutTest, WindowCannotBecomeSmallerThanTheMinimum)
{
    const auto window = OpenWindow();
    ShowWindow(*window);
    window->resize(100, 100);
    QCoreApplication::processEvents();
    // The minimum applies to the whole frame, so borders and title bar count towards it.
    EXPECT_GE(window->frameGeometry().width(), app::CQuillmarkDlg::MinimumTrackingSize.width());
    EXPECT_GE(window->frameGeometry().height(), app::CQuillmarkDlg::MinimumTrackingSize.height());
}

} // namespace
} // namespace qm::test
