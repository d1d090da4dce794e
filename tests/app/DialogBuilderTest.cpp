// SPDX-License-Identifier: MIT
// The main window as its template lays it out: every control where the dialog units put it,
// named by its id, in the template's tab order.
#include "resources/DialogBuilder.h"
#include "resources/DialogFont.h"
#include "resources/MainDialogTable.h"
#include "tests/app/AppWindowFixture.h"

#include <QAbstractButton>
#include <QLabel>

#include <gtest/gtest.h>

namespace qm::test {
namespace {

using namespace qm::resources;

class DialogBuilderTest : public AppWindowFixture
{
protected:
    DialogFont Font{QString::fromUtf8(MainDialogTemplate().FontFamily), MainDialogTemplate().FontPointSize};
};

TEST_F(DialogBuilderTest, BaseUnitsComeFromTheDialogFont)
{
    const QFontMetrics metrics(Font.Font());
    const double average =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52.0;
    EXPECT_EQ(Font.BaseUnitX(), qRound(average));
    EXPECT_EQ(Font.BaseUnitY(), metrics.height());

    // Dialog units round to the nearest pixel, each coordinate on its own.
    for (int units : {0, 1, 2, 3, 7, 99, 426}) {
        SCOPED_TRACE(units);
        EXPECT_EQ(Font.ToPixelsX(units), qRound(units * Font.BaseUnitX() / 4.0));
        EXPECT_EQ(Font.ToPixelsY(units), qRound(units * Font.BaseUnitY() / 8.0));
    }
}

TEST_F(DialogBuilderTest, EveryControlStandsWhereItsTemplateEntryPutsIt)
{
    const auto window = OpenWindow();
    const DialogBuilder builder(Font);
    EXPECT_EQ(window->size(), builder.ClientSize(MainDialogTemplate()));
    EXPECT_EQ(window->font(), Font.Font());

    for (const ControlEntry& entry : MainDialogTemplate().Controls) {
        if (entry.Id == StaticId)
            continue;
        SCOPED_TRACE(entry.Id);
        QWidget* control = Control(*window, entry.Id);
        ASSERT_NE(control, nullptr);
        QRect expected = builder.PlacedRect(entry, *control);
        // At start-up the size grip moves one pixel right and two down, into the corner.
        if (entry.Id == IdSizeGrip)
            expected.translate(1, 2);
        EXPECT_EQ(control->geometry(), expected);
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            EXPECT_EQ(button->text(), QString::fromUtf8(entry.Text));
        }
    }
}

TEST_F(DialogBuilderTest, LabelsStandWhereTheTemplatePutsThemAndLeadToTheNextControl)
{
    struct Case
    {
        const char* Text;
        int Buddy;
    };
    const Case cases[] = {
        {"&User Name:", IdUserName},
        {"&Password:", IdPassword},
        {"Se&lect project to report on:", IdDatabases},
        {"Fil&ter:", IdResultsFilter},
        {"&Files matching query:", IdResultsList},
    };
    const auto window = OpenWindow();
    const DialogBuilder builder(Font);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Text);
        QLabel* found = nullptr;
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (label->text() == QString::fromUtf8(row.Text))
                found = label;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->buddy(), Control(*window, row.Buddy));
        EXPECT_LE(found->heightForWidth(found->width()), found->height()) << "the whole text shows";
        for (const ControlEntry& entry : MainDialogTemplate().Controls) {
            if (QString::fromUtf8(entry.Text) == found->text()) {
                EXPECT_EQ(found->geometry(), builder.PlacedRect(entry, *found));
            }
        }
    }
}

TEST_F(DialogBuilderTest, TabOrderIsTheTemplateOrder)
{
    const auto window = OpenWindow();
    // The controls that take the focus, in template order; "&Print" is hidden and disabled.
    const int expected[] = {IdUserName,
                            IdPassword,
                            IdDatabases,
                            IdBrowseDatabase,
                            IdProjectTree,
                            IdRecursive,
                            IdQuerySummary,
                            IdEditQuery,
                            IdReport,
                            IdStop,
                            IdResultsFilter,
                            IdResultsList,
                            IdDiffConfig,
                            IdCopyResults,
                            IdDone,
                            IdIgnoreDeleted};
    // Report and Copy Results are disabled at start-up and skipped by the tab key; enable all
    // so that the whole chain shows.
    for (int id : expected)
        Control(*window, id)->setEnabled(true);
    const auto isTabStop = [&window](const QWidget* widget) {
        return (widget->focusPolicy() & Qt::TabFocus) != 0 && widget->isVisibleTo(window.get()) &&
               widget->isEnabled() && widget->parentWidget() == window.get();
    };
    QWidget* current = Control(*window, expected[0]);
    for (std::size_t i = 1; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i]);
        QWidget* next = current->nextInFocusChain();
        while (next != current && !isTabStop(next))
            next = next->nextInFocusChain();
        EXPECT_EQ(next, Control(*window, expected[i]));
        current = Control(*window, expected[i]);
    }
}

TEST_F(DialogBuilderTest, AGrownLabelMovesTheStartOfTheControlAfterItOnItsRow)
{
    // A label far too narrow for its text, an edit after it on its row, one below it.
    static constexpr ControlEntry controls[] = {
        {StaticId, ControlKind::Label, "A label of many words:", 7, 9, 10, 8, StyleNone},
        {1001, ControlKind::Edit, "", 20, 7, 100, 13, AutoHScroll},
        {1002, ControlKind::Edit, "", 7, 30, 100, 13, AutoHScroll},
        {StaticId, ControlKind::Label, "Fits:", 7, 50, 40, 8, StyleNone},
        {1003, ControlKind::Edit, "", 50, 48, 70, 13, AutoHScroll},
    };
    const DialogTemplate dialogTemplate{100, "", 130, 70, "Tahoma", 8, controls};
    const DialogBuilder builder(Font);
    QWidget dialog;
    const std::vector<QWidget*> built = builder.Build(dialog, dialogTemplate);
    const QRect label = built[0]->geometry();
    const QRect drawnEdit = Font.ToPixels(QRect(20, 7, 100, 13));
    const int gap = drawnEdit.left() - Font.ToPixels(QRect(7, 9, 10, 8)).right();
    EXPECT_GT(label.width(), Font.ToPixelsX(10));
    EXPECT_EQ(built[1]->geometry().left(), label.right() + gap);
    EXPECT_EQ(built[1]->geometry().right(), drawnEdit.right());
    // A control on another row, and one after a label that fits, stay where the template puts them.
    EXPECT_EQ(built[2]->geometry(), Font.ToPixels(QRect(7, 30, 100, 13)));
    EXPECT_EQ(built[4]->geometry(), Font.ToPixels(QRect(50, 48, 70, 13)));
}

} // namespace
} // namespace qm::test
