// SPDX-License-Identifier: MIT
// The widths of the results list's columns in the window: on a store that keeps none they fill the
// list and follow the window's size, Name and Path taking what the other columns leave, until the
// user drags a column's edge; the widths the user set are kept, the fitted ones are not.
#include "resources/MainDialogTable.h"
#include "results/ResultColumns.h"
#include "results/ResultsList.h"
#include "tests/app/AppWindowFixture.h"
#include "tests/support/ProfileValues.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace qm::test {
namespace {

using results::Column;

constexpr int NameColumn = static_cast<int>(Column::Name);
constexpr int PathColumn = static_cast<int>(Column::Path);
constexpr int DateColumn = static_cast<int>(Column::Date);

class WindowColumnWidthsTest : public AppWindowFixture
{
protected:
    static std::vector<int> Widths(const app::CQuillmarkDlg& window)
    {
        std::vector<int> widths;
        const QHeaderView* header = window.Results().header();
        for (int column = 0; column < header->count(); ++column)
            widths.push_back(header->sectionSize(column));
        return widths;
    }
    static int Sum(const std::vector<int>& widths) { return std::accumulate(widths.begin(), widths.end(), 0); }
    static int ListWidth(const app::CQuillmarkDlg& window) { return window.Results().viewport()->width(); }

    // Resizes the shown window and waits until the list has its new width.
    static void Resize(app::CQuillmarkDlg& window, const QSize& size)
    {
        const int before = ListWidth(window);
        window.resize(size);
        EXPECT_TRUE(QTest::qWaitFor([&] { return ListWidth(window) != before; }));
    }

    // Drags the right edge of a column's header by dx, as a user's mouse does.
    static void DragColumnEdge(app::CQuillmarkDlg& window, int column, int dx)
    {
        QHeaderView* header = window.Results().header();
        const QPoint edge(header->sectionViewportPosition(column) + header->sectionSize(column) - 1,
                          header->height() / 2);
        QWidget* target = header->viewport();
        QTest::mousePress(target, Qt::LeftButton, {}, edge);
        QTest::mouseMove(target, edge + QPoint(dx / 2, 0));
        QTest::mouseMove(target, edge + QPoint(dx, 0));
        QTest::mouseRelease(target, Qt::LeftButton, {}, edge + QPoint(dx, 0));
    }
};

TEST_F(WindowColumnWidthsTest, OnAFreshStoreTheColumnsFillTheListAtEverySize)
{
    const auto window = OpenWindow();
    ShowWindow(*window);
    ASSERT_TRUE(window->Results().FitsColumnsToWidth());
    const auto& initial = results::ResultsList::InitialColumnWidths;
    const int others = Sum(std::vector<int>(initial.begin(), initial.end())) - initial[NameColumn] -
                       initial[PathColumn] - initial[DateColumn];

    std::vector<int> previous;
    for (const QSize size : {QSize(1300, 600), QSize(1900, 900)}) {
        SCOPED_TRACE(size.width());
        Resize(*window, size);
        const std::vector<int> widths = Widths(*window);
        EXPECT_EQ(Sum(widths), ListWidth(*window)) << "no empty space, and nothing beyond the edge";
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window->Results().horizontalScrollBar()->isVisible(); }));
        for (int column = 0; column < static_cast<int>(widths.size()); ++column) {
            // The comments keep their width where there is room.
            if (column != NameColumn && column != PathColumn && column != DateColumn) {
                EXPECT_EQ(widths[static_cast<std::size_t>(column)], initial[static_cast<std::size_t>(column)])
                    << column;
            }
        }
        EXPECT_GE(widths[DateColumn], initial[DateColumn]);
        // Name and Path share the slack as their initial widths do.
        EXPECT_EQ(widths[NameColumn] + widths[PathColumn], ListWidth(*window) - others - widths[DateColumn]);
        EXPECT_NEAR(widths[NameColumn] * initial[PathColumn],
                    widths[PathColumn] * initial[NameColumn],
                    initial[PathColumn] + initial[NameColumn]);
        if (!previous.empty()) {
            EXPECT_GT(widths[NameColumn], previous[NameColumn]) << "they follow the window";
            EXPECT_GT(widths[PathColumn], previous[PathColumn]);
        }
        previous = widths;
    }

    // Narrower than the columns' initial widths, the comments give up room first, down to a third
    // of theirs; the other columns keep their widths.
    constexpr int CommentColumn = static_cast<int>(Column::Comment);
    Resize(*window, window->minimumSize());
    const std::vector<int> narrow = Widths(*window);
    EXPECT_EQ(narrow[NameColumn], initial[NameColumn]);
    EXPECT_EQ(narrow[PathColumn], initial[PathColumn]);
    EXPECT_LT(narrow[CommentColumn], initial[CommentColumn]);
    EXPECT_GE(narrow[CommentColumn], initial[CommentColumn] / 3);
    EXPECT_TRUE(Sum(narrow) == ListWidth(*window) || narrow[CommentColumn] == initial[CommentColumn] / 3);

    // Closing keeps no width the list fitted: the next start fits them again.
    window->close();
    const auto again = OpenWindow();
    ShowWindow(*again);
    EXPECT_TRUE(again->Results().FitsColumnsToWidth());
}

TEST_F(WindowColumnWidthsTest, TheDateColumnHoldsATypicalDate)
{
    // Comments containing "version": the first version of each of the two files.
    WriteProfileInt(Settings.Store(), QStringLiteral("Settings"), QStringLiteral("FindFilter"), 3);
    WriteProfileString(Settings.Store(), QStringLiteral("Settings"), QStringLiteral("MatchLabel"), "version");
    RememberDatabase();
    const auto window = OpenWindow();
    ShowWindow(*window);
    ASSERT_TRUE(window->RouteCommand(resources::IdReport));
    ASSERT_EQ(window->RowCount(), 2);
    for (int row = 0; row < window->RowCount(); ++row) {
        const QString date = window->Results().Store().CellText(row, DateColumn);
        EXPECT_LE(window->Results().fontMetrics().horizontalAdvance(date),
                  window->Results().header()->sectionSize(DateColumn))
            << date.toStdString();
    }
}

TEST_F(WindowColumnWidthsTest, AfterADragTheWidthsStayAndAreKept)
{
    std::vector<int> dragged;
    {
        const auto window = OpenWindow();
        ShowWindow(*window);
        Resize(*window, QSize(1300, 600));
        const std::vector<int> fitted = Widths(*window);
        DragColumnEdge(*window, NameColumn, 40);
        EXPECT_FALSE(window->Results().FitsColumnsToWidth());
        dragged = Widths(*window);
        EXPECT_EQ(dragged[NameColumn], fitted[NameColumn] + 40);
        EXPECT_EQ(dragged[PathColumn], fitted[PathColumn]) << "the other columns stay";

        Resize(*window, QSize(1600, 700));
        EXPECT_EQ(Widths(*window), dragged) << "the window no longer moves them";
        window->close();
    }
    const auto window = OpenWindow();
    EXPECT_FALSE(window->Results().FitsColumnsToWidth());
    EXPECT_EQ(Widths(*window), dragged);
    ShowWindow(*window);
    EXPECT_EQ(Widths(*window), dragged);
}

} // namespace
} // namespace qm::test
