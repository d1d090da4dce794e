// SPDX-License-Identifier: MIT
// The Edit Active Query dialog: its controls where template 141 puts them, the rules that
// enable and show them, the summary that follows every change, the date pickers that leave the
// time of day alone, the last days, the keyboard, and what OK, Cancel, Esc and the close box
// store.
#include "query/CEditQueryDlg.h"
#include "query/QueryPersistence.h"
#include "resources/DatePicker.h"
#include "resources/DialogBuilder.h"
#include "resources/EditQueryDialogTable.h"
#include "tests/query/FixedQueryClock.h"
#include "tests/support/ProfileValues.h"
#include "tests/support/TemporarySettings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <memory>

namespace qm::query {
namespace {

using namespace resources::EditQueryDialog;
using resources::ControlEntry;
using resources::EditQueryDialogTemplate;
using resources::StaticId;

// Indexed by the value of the window: 0 After, 1 Before, 2 Between, so the order must match
// DateWindow. IdLastDays is missing because it stands for a bound kind and not for a window.
constexpr int WindowRadios[] = {IdAfter, IdBefore, IdBetween};
const QLocale UnitedStates(QLocale::English, QLocale::UnitedStates);
// A Tuesday. Dates that a test leaves unset show as 12/22/2026, and the half past nine lets a test
// see whether the time of day survives a change of the day.
const OleDate Now = OleDate::FromDateAndTime(QDate(2026, 12, 22), QTime(9, 30));

// A test usually writes a query with Store, lets Open build a dialog from it, drives the controls
// by their template ids, and then looks at the summary box or at the store. Store has to come
// before Open, since the dialog takes its values from the store when it is built. Tests that send
// keys or clicks call Show first.
class CEditQueryDlgTest : public ::testing::Test
{
protected:
    // Stores the defaults changed by the edit, as an earlier OK would have.
    void Store(const std::function<void(QueryDefinition&)>& edit)
    {
        // Starts from the defaults and not from what the store holds, so in a loop the edit of an
        // earlier row does not leak into the next one.
        QueryDefinition definition(Now);
        edit(definition);
        query::StoreQuery(definition, Settings.Store());
        // QSettings may hold changes back for a while; sync writes them to the file that
        // StoreFileText reads.
        Settings.Settings().sync();
    }

    // A query stored with every value at its default, bounds by label, as an OK without edits
    // before the first-start query would have left it.
    void StoreDefaults()
    {
        // Not the same as an empty store: an empty one opens on the first-start query, bound by a
        // date in 1990, while this one opens bound by label.
        Store([](QueryDefinition&) {});
    }

    std::unique_ptr<CEditQueryDlg> Open()
    {
        // The locale is passed in, since the summary's dates and the pickers' format both depend
        // on it.
        return std::make_unique<CEditQueryDlg>(Settings.Store(), nullptr, UnitedStates);
    }

    static void Show(CEditQueryDlg& dialog)
    {
        dialog.show();
        dialog.activateWindow();
        // Keyboard focus and mnemonics need an active window. The ASSERT leaves this function
        // alone and not the calling test, which goes on with the failure recorded.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    template <typename Widget = QWidget> static Widget* Control(const CEditQueryDlg& dialog, int id)
    {
        auto* control = resources::FindControl<Widget>(dialog, id);
        // Records the failure but still returns the null, so a test that must stop at a missing
        // control checks the result with ASSERT_NE.
        EXPECT_NE(control, nullptr) << "no control " << id;
        return control;
    }

    // Chooses an item of a list as the user does, which tells the dialog; a programmatic change
    // of the index would not.
    static void Choose(const CEditQueryDlg& dialog, int listId, int index)
    {
        QComboBox* list = Control<QComboBox>(dialog, listId);
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    static QString SummaryShown(const CEditQueryDlg& dialog)
    {
        // Reads the widget and not the dialog's Summary(), so a summary that was composed but not
        // put on screen is noticed.
        return Control<QPlainTextEdit>(dialog, IdSummary)->toPlainText();
    }

    QByteArray StoreFileText()
    {
        // The raw bytes of the file let a test prove that nothing at all was written, including
        // keys it would not think to ask for. A file that cannot be opened reads as empty.
        Settings.Settings().sync();
        QFile file(Settings.FilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The same moment that Store uses for its defaults. It must outlive the dialogs of the test,
    // which is why it belongs to the fixture.
    test::FixedQueryClock Clock{Now};
    test::TemporarySettings Settings;
};

TEST_F(CEditQueryDlgTest, EveryControlStandsWhereTheTemplatePutsItWithItsText)
{
    StoreDefaults();
    const auto dialog = Open();
    // The expected rectangles are computed from the template with its own font instead of being
    // written down as pixels, because the size of a dialog unit depends on the font the machine
    // provides.
    const resources::DialogFont font(QString::fromUtf8(EditQueryDialogTemplate().FontFamily),
                                     EditQueryDialogTemplate().FontPointSize);
    const resources::DialogBuilder builder(font);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Edit Active Query"));
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize()) << "a fixed frame";
    // Where the longest find kind needs more room than the template gives it, the right column
    // and the dialog grow by as much; the buttons move with the column's edge.
    const QSize templateSize = builder.ClientSize(EditQueryDialogTemplate());
    // The extra width is measured from the dialog itself and then applied to the single controls
    // below, so they have to agree with the frame on one number.
    const int grown = dialog->width() - templateSize.width();
    EXPECT_GE(grown, 0);
    EXPECT_LE(grown, font.ToPixelsX(10)) << "a few pixels, not a new layout";
    EXPECT_EQ(dialog->height(), templateSize.height());
    auto* find = Control<QComboBox>(*dialog, IdFind);
    // A separate box that holds nothing but the longest text, in the same font, tells how wide a
    // list must be to show that text uncut.
    QComboBox longest;
    longest.setFont(find->font());
    longest.addItem(find->itemText(static_cast<int>(FindKind::CommentsContaining)));
    EXPECT_GE(find->width(), longest.sizeHint().width()) << "the longest find kind shows whole";
    // 205 is the right edge of the right column in dialog units; nothing but the buttons' shift
    // and the column's growth may change what lies there.
    const int rightColumn = font.ToPixelsX(205);

    int labelsSeen = 0;
    for (const ControlEntry& entry : EditQueryDialogTemplate().Controls) {
        const QString text = QString::fromUtf8(entry.Text);
        SCOPED_TRACE(entry.Id == StaticId ? text.toStdString() : std::to_string(entry.Id));
        QWidget* control = nullptr;
        // Static texts share the one id StaticId and cannot be looked up by it, so they are
        // matched by their text. Searching direct children keeps out labels that sit inside other
        // widgets.
        if (entry.Id == StaticId) {
            for (QLabel* label : dialog->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
                if (label->text() == text)
                    control = label;
            }
            ++labelsSeen;
        } else {
            control = Control(*dialog, entry.Id);
        }
        ASSERT_NE(control, nullptr);
        QRect expected = builder.PlacedRect(entry, *control);
        // Push buttons move, controls that end at 205 widen, and the rest stay put. With grown at
        // 4, a list that ends at 205 becomes 4 pixels wider, and OK moves 4 pixels to the right at
        // its old width.
        if (entry.Kind == resources::ControlKind::PushButton)
            expected.translate(grown, 0);
        else if (entry.X + entry.Width == 205)
            expected.setWidth(expected.width() + grown);
        EXPECT_EQ(control->geometry(), expected);
        EXPECT_LE(control->geometry().right(), rightColumn + grown);
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            EXPECT_EQ(button->text(), text);
        }
        if (auto* label = qobject_cast<QLabel*>(control)) {
            EXPECT_EQ(label->text(), text);
            // heightForWidth tells how tall the text is once wrapped to the label's width. If that
            // exceeds the label's height, the last line would be cut off.
            EXPECT_LE(label->heightForWidth(label->width()), label->height()) << "the whole text shows";
        }
        // The template keeps a list's items in one text, separated by line breaks. Joining them
        // back checks their order too, which matters because enum values are used as indexes into
        // these lists.
        if (auto* list = qobject_cast<QComboBox*>(control)) {
            QStringList items;
            for (int index = 0; index < list->count(); ++index)
                items.append(list->itemText(index));
            EXPECT_EQ(items.join(u'\n'), text);
            EXPECT_EQ(list->isEditable(), qobject_cast<resources::DatePicker*>(control) != nullptr)
                << "only a date picker takes typing";
        }
    }
    // Guards the search by text above: the template has to hold two static texts without an id of
    // their own.
    EXPECT_EQ(labelsSeen, 2);
    EXPECT_EQ(Control<QLabel>(*dialog, IdFindLabel)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_TRUE(Control<QPlainTextEdit>(*dialog, IdSummary)->isReadOnly());
    // isVisible would be false for every control here, since the dialog has not been shown.
    // isVisibleTo asks whether the control would appear once the dialog does.
    EXPECT_FALSE(Control(*dialog, IdRegExp)->isVisibleTo(dialog.get()));
    EXPECT_FALSE(Control(*dialog, IdRegExp)->isEnabled());
    auto* picker = Control<resources::DatePicker>(*dialog, IdAfterDate);
    EXPECT_EQ(picker->DisplayFormat(), QStringLiteral("M/d/yyyy"));
    EXPECT_EQ(picker->Text(), QStringLiteral("12/22/2026"));
}

// What each governed control's state must be, written from the rules of the dialog as a user
// reads them: F find kind, W window, K bound kind, U user filter.
struct Expected
{
    // The numbers stand for enum values. F 2 searches labels and F 3 comments; W 0, 1 and 2 are
    // After, Before and Between; K 0, 1 and 2 are label, date and last days; U 2 is another coder.
    int Id;
    std::function<bool(int F, int W, int K, int U)> Enabled;
    std::function<bool(int F, int W, int K, int U)> Shown;
};

TEST_F(CEditQueryDlgTest, RulesEnableAndShowEveryControlForEveryChoice)
{
    const auto always = [](int, int, int, int) { return true; };
    // The last days (K 2) count back in dates: the window's pickers show, all disabled.
    const auto labelShown = [](int, int, int K, int) { return K == 0; };
    const auto dateShown = [](int, int, int K, int) { return K == 1 || K == 2; };
    // Whether a bound is shown hangs on K alone, whether it is enabled on F, W and K together.
    // Take F 0, W 1, K 1: the four pickers show and the four label edits are hidden, but of the
    // pickers just IdBeforeDate is enabled. With K 2 the pickers still show, and they and the
    // three type lists are disabled.
    const Expected expected[] = {
        {IdAfter, [](int F, int, int, int) { return F != 2; }, always},
        {IdBefore, [](int F, int, int, int) { return F != 2; }, always},
        {IdBetween, [](int F, int, int, int) { return F != 2; }, always},
        {IdLastDays, [](int F, int, int, int) { return F != 2; }, always},
        {IdWithinDays, [](int F, int, int K, int) { return F != 2 && K == 2; }, always},
        {IdAfterType, [](int F, int W, int K, int) { return F != 2 && W == 0 && K != 2; }, always},
        {IdAfterLabel, [](int F, int W, int K, int) { return F != 2 && W == 0 && K == 0; }, labelShown},
        {IdAfterDate, [](int F, int W, int K, int) { return F != 2 && W == 0 && K == 1; }, dateShown},
        {IdBeforeType, [](int F, int W, int K, int) { return F != 2 && W == 1 && K != 2; }, always},
        {IdBeforeLabel, [](int F, int W, int K, int) { return F != 2 && W == 1 && K == 0; }, labelShown},
        {IdBeforeDate, [](int F, int W, int K, int) { return F != 2 && W == 1 && K == 1; }, dateShown},
        {IdBetweenType, [](int F, int W, int K, int) { return F != 2 && W == 2 && K != 2; }, always},
        {IdBetweenAfterLabel, [](int F, int W, int K, int) { return F != 2 && W == 2 && K == 0; }, labelShown},
        {IdBetweenBeforeLabel, [](int F, int W, int K, int) { return F != 2 && W == 2 && K == 0; }, labelShown},
        {IdBetweenAfterDate, [](int F, int W, int K, int) { return F != 2 && W == 2 && K == 1; }, dateShown},
        {IdBetweenBeforeDate, [](int F, int W, int K, int) { return F != 2 && W == 2 && K == 1; }, dateShown},
        {IdBy, [](int F, int, int, int) { return F != 2 && F != 3; }, always},
        {IdOtherUser, [](int F, int, int, int U) { return F != 2 && F != 3 && U == 2; }, always},
        {IdMatch, [](int F, int, int, int) { return F == 2 || F == 3; }, always},
        // Governed by no rule.
        {IdAndBefore, always, always},
        {IdDaysLabel, always, always},
        {IdSummary, always, always},
        {IdRegExp, [](int, int, int, int) { return false; }, [](int, int, int, int) { return false; }},
    };
    // 4 * 3 * 3 * 3 = 108 combinations. Each gets a dialog of its own read from the store, so this
    // covers the state on opening; changes made by the user in an open dialog are left to the
    // tests below.
    for (int F = 0; F <= 3; ++F) {
        for (int W = 0; W <= 2; ++W) {
            for (int K = 0; K <= 2; ++K) {
                for (int U = 0; U <= 2; ++U) {
                    SCOPED_TRACE(testing::Message() << "F " << F << " W " << W << " K " << K << " U " << U);
                    Store([&](QueryDefinition& query) {
                        query.FindFilter = static_cast<query::FindKind>(F);
                        query.DateFilter = static_cast<query::DateWindow>(W);
                        query.TypeFilter = static_cast<query::BoundKind>(K);
                        query.UserFilter = static_cast<query::UserKind>(U);
                    });
                    const auto dialog = Open();
                    for (const Expected& row : expected) {
                        SCOPED_TRACE(row.Id);
                        QWidget* control = Control(*dialog, row.Id);
                        ASSERT_NE(control, nullptr);
                        EXPECT_EQ(control->isEnabled(), row.Enabled(F, W, K, U));
                        EXPECT_EQ(control->isVisibleTo(dialog.get()), row.Shown(F, W, K, U));
                    }
                    // The three type lists show the one kind, dates for the last days; the
                    // window's radio is checked, or "in the last" alone.
                    for (int id : {IdAfterType, IdBeforeType, IdBetweenType})
                        EXPECT_EQ(Control<QComboBox>(*dialog, id)->currentIndex(), K == 2 ? 1 : K);
                    // K 2 wins over the window. With W 1 and K 2 the radio IdLastDays is checked
                    // and IdBefore is not, though the stored window is still Before.
                    const int checked = K == 2 ? IdLastDays : WindowRadios[W];
                    for (int id : {IdAfter, IdBefore, IdBetween, IdLastDays})
                        EXPECT_EQ(Control<QRadioButton>(*dialog, id)->isChecked(), id == checked) << id;
                    // The box must already be filled when the dialog opens, without waiting for a
                    // first change.
                    EXPECT_EQ(dialog->Summary(), SummaryShown(*dialog));
                }
            }
        }
    }
}

TEST_F(CEditQueryDlgTest, StoredValuesOutOfRangeStillShowOneControlOfEachBound)
{
    // Numbers that none of the four enums has, as a damaged or foreign settings file could hold
    // them. The dialog must open on them without failing.
    Store([](QueryDefinition& query) {
        query.FindFilter = static_cast<query::FindKind>(7);
        query.DateFilter = static_cast<query::DateWindow>(5);
        query.TypeFilter = static_cast<query::BoundKind>(9);
        query.UserFilter = static_cast<query::UserKind>(-3);
    });
    const auto dialog = Open();
    // Each label edit shares its place with a picker, so one of the two has to show whatever the
    // kind is. The first std::pair gives the list its element type, from which the plain braces
    // after it are built.
    for (auto [label, picker] : {std::pair{IdAfterLabel, IdAfterDate},
                                 {IdBeforeLabel, IdBeforeDate},
                                 {IdBetweenAfterLabel, IdBetweenAfterDate},
                                 {IdBetweenBeforeLabel, IdBetweenBeforeDate}}) {
        SCOPED_TRACE(label);
        EXPECT_NE(Control(*dialog, label)->isVisibleTo(dialog.get()),
                  Control(*dialog, picker)->isVisibleTo(dialog.get()));
        // An unknown window matches none of the three rows, so no bound may be enabled, shown or
        // not.
        EXPECT_FALSE(Control(*dialog, label)->isEnabled());
        EXPECT_FALSE(Control(*dialog, picker)->isEnabled());
    }
    for (int id : {IdAfter, IdBefore, IdBetween, IdLastDays})
        EXPECT_FALSE(Control<QRadioButton>(*dialog, id)->isChecked());
    EXPECT_FALSE(Control(*dialog, IdWithinDays)->isEnabled());
    // The user words and the window are left out, as the summary does for values it does not know.
    EXPECT_EQ(SummaryShown(*dialog), QString());
}

TEST_F(CEditQueryDlgTest, LabelKindDisablesTheWindowAndSummarisesAtOnce)
{
    Store([](QueryDefinition& query) {
        // The trailing blank is there to be dropped: the summaries below quote 'Release' without
        // it.
        query.MatchLabel = QStringLiteral("Release ");
        query.UserFilter = UserKind::AnotherCoder;
    });
    const auto dialog = Open();
    // Enabled before the change, so that finding it disabled below proves that the find kind did
    // it.
    EXPECT_TRUE(Control(*dialog, IdOtherUser)->isEnabled());
    // A label search uses neither the user nor the window. Both have to be disabled by this one
    // choice, and the summary must follow without a further event.
    Choose(*dialog, IdFind, static_cast<int>(FindKind::LabelsContaining));
    for (int id : {IdBy,
                   IdOtherUser,
                   IdAfter,
                   IdBefore,
                   IdBetween,
                   IdLastDays,
                   IdWithinDays,
                   IdAfterType,
                   IdBeforeType,
                   IdBetweenType,
                   IdAfterLabel,
                   IdAfterDate})
        EXPECT_FALSE(Control(*dialog, id)->isEnabled()) << id;
    EXPECT_TRUE(Control(*dialog, IdMatch)->isEnabled());
    EXPECT_EQ(SummaryShown(*dialog), QStringLiteral("Find all file modifications labelled with 'Release'."));

    // A comment search ignores the user but keeps the window usable.
    Choose(*dialog, IdFind, static_cast<int>(FindKind::CommentsContaining));
    EXPECT_FALSE(Control(*dialog, IdBy)->isEnabled());
    EXPECT_FALSE(Control(*dialog, IdOtherUser)->isEnabled());
    EXPECT_TRUE(Control(*dialog, IdAfter)->isEnabled());
    EXPECT_TRUE(Control(*dialog, IdAfterLabel)->isEnabled());
    EXPECT_EQ(SummaryShown(*dialog), QStringLiteral("Find all file modifications with comments containing 'Release'."));
}

TEST_F(CEditQueryDlgTest, DateOnOneRowShowsThePickersOnAllRows)
{
    // The bounds are still by label here. The change of kind is then made on the row of the chosen
    // window, as a user would have to, since the type lists of the other rows are disabled.
    Store([](QueryDefinition& query) { query.DateFilter = DateWindow::Before; });
    const auto dialog = Open();
    Choose(*dialog, IdBeforeType, static_cast<int>(BoundKind::Date));
    for (int id : {IdAfterLabel, IdBeforeLabel, IdBetweenAfterLabel, IdBetweenBeforeLabel})
        EXPECT_FALSE(Control(*dialog, id)->isVisibleTo(dialog.get())) << id;
    for (int id : {IdAfterDate, IdBeforeDate, IdBetweenAfterDate, IdBetweenBeforeDate})
        EXPECT_TRUE(Control(*dialog, id)->isVisibleTo(dialog.get())) << id;
    // The three lists show one shared kind, so a choice in one of them has to move the other two.
    for (int id : {IdAfterType, IdBeforeType, IdBetweenType})
        EXPECT_EQ(Control<QComboBox>(*dialog, id)->currentText(), QStringLiteral("Date")) << id;
    // Shown and enabled part ways here: four pickers are visible, but the window Before enables
    // just its own.
    EXPECT_TRUE(Control(*dialog, IdBeforeDate)->isEnabled());
    EXPECT_FALSE(Control(*dialog, IdAfterDate)->isEnabled());
    EXPECT_EQ(
        SummaryShown(*dialog),
        QStringLiteral("Find all files last modified by anyone before (and excluding) Tuesday, December 22, 2026."));
}

TEST_F(CEditQueryDlgTest, SummaryFollowsEveryKeystrokeWithoutFurtherChanges)
{
    StoreDefaults();
    const auto dialog = Open();
    Show(*dialog);
    Choose(*dialog, IdBy, static_cast<int>(UserKind::AnotherCoder));
    QLineEdit* otherUser = Control<QLineEdit>(*dialog, IdOtherUser);
    ASSERT_TRUE(otherUser->isEnabled());
    // The three spies count signals, not results. They would notice a box that is cleared and
    // filled again, or an edit that the dialog writes back to while the user types.
    QSignalSpy summaryChanges(Control<QPlainTextEdit>(*dialog, IdSummary), &QPlainTextEdit::textChanged);
    QSignalSpy otherChanges(otherUser, &QLineEdit::textChanged);
    QSignalSpy labelChanges(Control<QLineEdit>(*dialog, IdAfterLabel), &QLineEdit::textChanged);
    otherUser->setFocus();
    const QString typed = QStringLiteral("qa lead");
    int summaries = 0;
    QString previous = SummaryShown(*dialog);
    // "qa lead" has seven keystrokes. After the third the name is "qa " and, trimmed, gives the
    // same summary as "qa". From the fourth on it holds a blank inside, so it is quoted: 'qa l'.
    for (qsizetype length = 1; length <= typed.size(); ++length) {
        QTest::keyClick(otherUser, typed[length - 1].toLatin1());
        const QString name = typed.left(length).trimmed();
        const QString user = name.contains(u' ') ? u'\'' + name + QStringLiteral("' ") : name + u' ';
        EXPECT_EQ(SummaryShown(*dialog),
                  QStringLiteral("Find all files last modified by ") + user +
                      QStringLiteral("after (and including) the date of label ''."));
        summaries += SummaryShown(*dialog) != previous ? 1 : 0;
        previous = SummaryShown(*dialog);
    }
    // The summary changes once for each keystroke that changes it (the trailing space of "qa "
    // does not), and the edits change only by the keystrokes themselves.
    EXPECT_EQ(summaries, typed.size() - 1);
    // One signal for each real change: an equal text is not set again, and a new one is set in a
    // single step.
    EXPECT_EQ(summaryChanges.count(), summaries);
    EXPECT_EQ(otherChanges.count(), typed.size());
    EXPECT_EQ(labelChanges.count(), 0);
}

TEST_F(CEditQueryDlgTest, SwitchingWindowsKeepsWhatWasTyped)
{
    StoreDefaults();
    const auto dialog = Open();
    Show(*dialog);
    // setText emits textChanged just as typing does, so the dialog learns of the new label without
    // any key being sent.
    Control<QLineEdit>(*dialog, IdAfterLabel)->setText(QStringLiteral("Build 100"));
    QTest::mouseClick(Control(*dialog, IdBetween), Qt::LeftButton);
    EXPECT_FALSE(Control(*dialog, IdAfterLabel)->isEnabled());
    Control<QLineEdit>(*dialog, IdBetweenAfterLabel)->setText(QStringLiteral("Build 1"));
    Control<QLineEdit>(*dialog, IdBetweenBeforeLabel)->setText(QStringLiteral("Build 2"));
    // The window Between has two edits of its own. The 'Build 100' typed for After must not turn
    // up as its lower bound.
    EXPECT_EQ(SummaryShown(*dialog),
              QStringLiteral("Find all files last modified by anyone after (and including) the date of label 'Build "
                             "1', and before (and excluding) the date of label 'Build 2'."));
    QTest::mouseClick(Control(*dialog, IdAfter), Qt::LeftButton);
    EXPECT_EQ(Control<QLineEdit>(*dialog, IdAfterLabel)->text(), QStringLiteral("Build 100"));
    EXPECT_EQ(SummaryShown(*dialog),
              QStringLiteral("Find all files last modified by anyone after (and including) the date of label 'Build "
                             "100'."));
    // Going back has not cleared the edits of the window left behind, and the definition keeps
    // their values too, so OK would store them along with the chosen window.
    EXPECT_EQ(Control<QLineEdit>(*dialog, IdBetweenAfterLabel)->text(), QStringLiteral("Build 1"));
    EXPECT_EQ(dialog->Definition().BetweenLabelBefore, QStringLiteral("Build 2"));
}

// A stored query of each bound kind read into the dialog, changed as a user changes it and
// stored by OK: the last days with a number of their own, the windows' kinds as they were.
TEST_F(CEditQueryDlgTest, EachBoundKindLoadsChangesAndStoresItsOwnValues)
{
    struct Row
    {
        // Stored sets up the store, the two OnOpen fields are checked before Change runs, and
        // Summary is checked after it. StoredAfter is applied to what was loaded, so it names
        // nothing but the difference that Change and OK should make.
        const char* Name;
        std::function<void(QueryDefinition&)> Stored;
        // What the user does before OK; null for nothing.
        std::function<void(CEditQueryDlg&)> Change;
        // The radio checked and the number shown once the dialog opens.
        int CheckedOnOpen;
        // 7 in the rows without a number of their own is the default, which the box shows even
        // while it is disabled.
        int DaysOnOpen;
        const char* Summary;
        // What OK stores, as a change of the stored query.
        std::function<void(QueryDefinition&)> StoredAfter;
    };
    // Returns a function so that a click can serve as a whole Change or as one step of a longer
    // one. The id is captured by value because the parameter is gone by the time the click
    // happens.
    const auto clickOn = [](int id) {
        return [id](CEditQueryDlg& dialog) { QTest::mouseClick(Control(dialog, id), Qt::LeftButton); };
    };
    const auto typeDays = [](const char* typed) {
        return [typed](CEditQueryDlg& dialog) {
            auto* days = Control<QSpinBox>(dialog, IdWithinDays);
            // The old number is selected first so that the typed one replaces it; otherwise the
            // digits would be added to the 7 or 14 already there.
            days->setFocus();
            days->selectAll();
            QTest::keyClicks(days, QString::fromLatin1(typed));
        };
    };
    // For rows in which OK has to store exactly what was loaded.
    const auto unchanged = [](QueryDefinition&) {};
    const Row rows[] = {
        {"a label window",
         [](QueryDefinition& query) { query.AfterLabel = QStringLiteral("Build 1"); },
         nullptr,
         IdAfter,
         7,
         "Find all files last modified by anyone after (and including) the date of label 'Build 1'.",
         unchanged},
        {"a date window",
         [](QueryDefinition& query) {
             query.DateFilter = DateWindow::Before;
             query.TypeFilter = BoundKind::Date;
         },
         nullptr,
         IdBefore,
         7,
         "Find all files last modified by anyone before (and excluding) Tuesday, December 22, 2026.",
         unchanged},
        {"the last days over a stored window",
         [](QueryDefinition& query) {
             // The window stays in the store beneath the last days. The radio shows IdLastDays
             // alone, yet after OK the window still has to read Between.
             query.DateFilter = DateWindow::Between;
             query.TypeFilter = BoundKind::LastDays;
             query.WithinDays = 14;
         },
         nullptr,
         IdLastDays,
         14,
         "Find all files last modified by anyone in the last 14 days.",
         unchanged},
        {"more days than the box shows",
         [](QueryDefinition& query) {
             query.TypeFilter = BoundKind::LastDays;
             // The box stops at 9999, but the value behind it must not be cut down just by opening
             // the dialog. Summary and store keep 20000 as long as nobody edits the number.
             query.WithinDays = 20000;
         },
         nullptr,
         IdLastDays,
         9999,
         "Find all files last modified by anyone in the last 20000 days.",
         unchanged},
        {"a label window becomes the last 30 days",
         [](QueryDefinition& query) { query.AfterLabel = QStringLiteral("Build 1"); },
         [&](CEditQueryDlg& dialog) {
             // The radio has to come first: the box of days is disabled until the bound kind is
             // the last days.
             clickOn(IdLastDays)(dialog);
             typeDays("30")(dialog);
         },
         IdAfter,
         7,
         "Find all files last modified by anyone in the last 30 days.",
         [](QueryDefinition& query) {
             query.TypeFilter = BoundKind::LastDays;
             query.WithinDays = 30;
         }},
        {"the last days become a date window",
         [](QueryDefinition& query) {
             query.TypeFilter = BoundKind::LastDays;
             query.WithinDays = 14;
         },
         clickOn(IdBefore),
         IdLastDays,
         14,
         "Find all files last modified by anyone before (and excluding) Tuesday, December 22, 2026.",
         [](QueryDefinition& query) {
             // Clicking a window's radio has to leave the last days, and the kind becomes Date,
             // which the type lists were showing all along. The 14 days are not named here, so
             // they must stay stored.
             query.DateFilter = DateWindow::Before;
             query.TypeFilter = BoundKind::Date;
         }},
        {"days typed, then stepped",
         [](QueryDefinition& query) {
             query.UserFilter = UserKind::Me;
             query.TypeFilter = BoundKind::LastDays;
         },
         [&](CEditQueryDlg& dialog) {
             // The arrow key steps from the number just typed: 90 becomes 91, not the stored 7 an
             // 8.
             typeDays("90")(dialog);
             QTest::keyClick(Control(dialog, IdWithinDays), Qt::Key_Up);
         },
         IdLastDays,
         7,
         "Find all files last modified by me in the last 91 days.",
         [](QueryDefinition& query) { query.WithinDays = 91; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        Store(row.Stored);
        // Loaded from the store and not taken from the defaults, so that its dates have been
        // through the same six decimals as those read back at the end. 09:30 is 0.3958333... of a
        // day and comes back as 0.395833; compared with the unrounded default, equal queries could
        // differ.
        QueryDefinition expected(Now);
        LoadQuery(expected, Settings.Store());
        row.StoredAfter(expected);
        const auto dialog = Open();
        Show(*dialog);
        EXPECT_TRUE(Control<QRadioButton>(*dialog, row.CheckedOnOpen)->isChecked());
        EXPECT_EQ(Control<QSpinBox>(*dialog, IdWithinDays)->value(), row.DaysOnOpen);
        // An empty std::function tests false, which is how a row says that the user does nothing.
        if (row.Change)
            row.Change(*dialog);
        EXPECT_EQ(SummaryShown(*dialog), QString::fromUtf8(row.Summary));
        QTest::mouseClick(Control(*dialog, IdOk), Qt::LeftButton);
        // OK closes the dialog; writing to the store is a call of its own afterwards, and an empty
        // result means that it worked.
        ASSERT_EQ(dialog->StoreQuery(), QString());
        QueryDefinition stored(Now);
        LoadQuery(stored, Settings.Store());
        EXPECT_EQ(stored, expected);
        EXPECT_EQ(dialog->Summary(), QString::fromUtf8(row.Summary));
    }
}

TEST_F(CEditQueryDlgTest, EmptyStoreOpensOnTheFirstStartQueryAndOkStoresItAsSuch)
{
    // No call of Store comes first, so the settings hold nothing and the dialog has to supply the
    // first-start query itself.
    const auto dialog = Open();
    Show(*dialog);
    EXPECT_EQ(SummaryShown(*dialog),
              QStringLiteral("Find all files last modified by anyone after (and including) Monday, January 1, 1990."));
    EXPECT_TRUE(Control<QRadioButton>(*dialog, IdAfter)->isChecked());
    EXPECT_EQ(Control<QComboBox>(*dialog, IdAfterType)->currentIndex(), static_cast<int>(BoundKind::Date));
    EXPECT_TRUE(Control(*dialog, IdAfterDate)->isVisibleTo(dialog.get()));
    QTest::mouseClick(Control(*dialog, IdOk), Qt::LeftButton);
    ASSERT_EQ(dialog->StoreQuery(), QString());
    const SettingsStore& store = Settings.Store();
    EXPECT_TRUE(HoldsQuery(store));
    // The fallback -1 is no bound kind, so a missing key cannot pass for a stored one.
    EXPECT_EQ(test::GetProfileInt(store, QStringLiteral("Settings"), QStringLiteral("TypeFilter"), -1),
              static_cast<int>(BoundKind::Date));
    // Day 32874 is January 1, 1990, written with six decimals as dates in the store are.
    EXPECT_EQ(test::GetProfileString(store, QStringLiteral("Settings"), QStringLiteral("DateAfter"), QString()),
              QStringLiteral("32874.000000"));
}

TEST_F(CEditQueryDlgTest, OkStoresTheQueryAndEveryOtherWayOutStoresNothing)
{
    struct Case
    {
        const char* Name;
        std::function<void(CEditQueryDlg&)> Close;
        bool Stores;
    };
    // Enter and Esc are sent to the match edit and not to the dialog, since that is where a user
    // would be typing; the edit has to let them through.
    const Case cases[] = {
        {"OK", [](CEditQueryDlg& dialog) { QTest::mouseClick(Control(dialog, IdOk), Qt::LeftButton); }, true},
        {"Enter", [](CEditQueryDlg& dialog) { QTest::keyClick(Control(dialog, IdMatch), Qt::Key_Return); }, true},
        {"Cancel", [](CEditQueryDlg& dialog) { QTest::mouseClick(Control(dialog, IdCancel), Qt::LeftButton); }, false},
        {"Esc", [](CEditQueryDlg& dialog) { QTest::keyClick(Control(dialog, IdMatch), Qt::Key_Escape); }, false},
        {"close box", [](CEditQueryDlg& dialog) { dialog.close(); }, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Name);
        // Puts the old label back for each case, because a case that stores leaves the new one
        // behind.
        Store([](QueryDefinition& query) { query.MatchLabel = QStringLiteral("before"); });
        const QByteArray before = StoreFileText();
        const auto dialog = Open();
        Show(*dialog);
        // The match edit is enabled for label and comment searches alone, so this choice has to
        // come before the focus is set on it.
        Choose(*dialog, IdFind, static_cast<int>(FindKind::CommentsContaining));
        Control<QLineEdit>(*dialog, IdMatch)->setFocus();
        Control<QLineEdit>(*dialog, IdMatch)->setText(QStringLiteral(" issue 123 "));
        row.Close(*dialog);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), row.Stores ? QDialog::Accepted : QDialog::Rejected);
        // Mirrors the order a caller has to keep: first the result, then StoreQuery if the dialog
        // was accepted.
        if (dialog->result() == QDialog::Accepted) {
            EXPECT_EQ(dialog->StoreQuery(), QString());
        }
        QueryDefinition stored(Now);
        LoadQuery(stored, Settings.Store());
        if (row.Stores) {
            // The store keeps the label with its blanks, as typed, while the summary quotes it
            // trimmed.
            EXPECT_EQ(stored, dialog->Definition());
            EXPECT_EQ(stored.MatchLabel, QStringLiteral(" issue 123 "));
            EXPECT_EQ(dialog->Summary(),
                      QStringLiteral("Find all file modifications with comments containing 'issue 123'."));
        } else {
            // Compares the whole file, so that a write to a key other than the label would be
            // found too.
            EXPECT_EQ(StoreFileText(), before);
        }
    }
}

// Sets the local time zone for as long as it lives.
class LocalZone
{
public:
    // The old value is read in the initialiser list, before the body overwrites it.
    explicit LocalZone(const char* zone) : m_Saved(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        // Makes the C library read TZ again; changing the variable does not by itself promise that
        // the new zone is used.
        tzset();
    }
    ~LocalZone()
    {
        // Runs at the end of the scope, also when an ASSERT leaves the test early, so the zone
        // does not stay set for the tests that follow.
        qputenv("TZ", m_Saved);
        tzset();
    }
    // A copy would set the zone back a second time, possibly in the middle of another one's life.
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

private:
    QByteArray m_Saved;
};

TEST_F(CEditQueryDlgTest, PickersChangeTheDayAndPassTheTimeOfDayThrough)
{
    struct Case
    {
        const char* Zone;
        // A stored day with a time of day the zone skips on the day the clocks go forward.
        QDate SpringDay;
    };
    const Case cases[] = {
        {"Europe/Berlin", QDate(2026, 3, 29)},
        {"America/New_York", QDate(2026, 3, 8)},
    };
    // 02:30:07 and a little: what six decimals of a day keep.
    const double timeOfDay = 0.104247;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Zone);
        const LocalZone zone(row.Zone);
        // Checks the ground the test stands on: if the machine does not know the zone or TZ had no
        // effect, 02:30 would exist and the checks below would prove nothing.
        ASSERT_FALSE(QDateTime(row.SpringDay, QTime(2, 30), Qt::LocalTime).isValid()) << "02:30 is skipped on that day";
        // The bare day count without a time of day, for Berlin 46110. It has no time zone, so
        // adding the fraction gives the same number in both zones.
        const double springDay = OleDate::FromDateAndTime(row.SpringDay, QTime(0, 0)).Days();
        Store([&](QueryDefinition& query) {
            query.TypeFilter = BoundKind::Date;
            query.DateAfter = OleDate(springDay - 10 + timeOfDay);
            query.DateBefore = OleDate(springDay + timeOfDay);
            query.DateBetweenAfter = OleDate(springDay + timeOfDay);
            // Before day 0 the fraction of an OLE date still counts forward: -3.25 is 06:00 on day
            // -3. No picker touches this value, so it must be stored again with the same digits.
            query.DateBetweenBefore = OleDate(-3.25);
        });
        const QByteArray storedBefore = StoreFileText();
        const auto dialog = Open();
        Show(*dialog);
        // Onto the spring day, away from it, and not at all: each keeps its time of day.
        Control<resources::DatePicker>(*dialog, IdAfterDate)->SetDate(row.SpringDay);
        Control<resources::DatePicker>(*dialog, IdBeforeDate)->SetDate(row.SpringDay.addDays(1));
        QTest::mouseClick(Control(*dialog, IdOk), Qt::LeftButton);
        ASSERT_EQ(dialog->StoreQuery(), QString());
        const SettingsStore& store = Settings.Store();
        const auto storedText = [&](const char* name) {
            return test::GetProfileString(store, QStringLiteral("Settings"), QString::fromLatin1(name), QString());
        };
        // For Berlin the date goes from 46100.104247 to 46110.104247. Putting the day and time
        // together as a local date and time would fail here, because 02:30 does not exist on that
        // day and would be moved or refused.
        EXPECT_EQ(storedText("DateAfter"), FormatDateText(OleDate(springDay + timeOfDay)));
        EXPECT_EQ(storedText("DateBefore"), FormatDateText(OleDate(springDay + 1 + timeOfDay)));
        EXPECT_EQ(storedText("DateBetweenAfter"), FormatDateText(OleDate(springDay + timeOfDay)));
        EXPECT_EQ(storedText("DateBetweenBefore"), QStringLiteral("-3.250000"));
        // Makes sure that the old date really stood in the file in this form, so that the new text
        // above is a change and not what was there from the start.
        EXPECT_TRUE(storedBefore.contains(FormatDateText(OleDate(springDay - 10 + timeOfDay)).toLatin1()));
    }
}

TEST_F(CEditQueryDlgTest, CalendarDropsDownByKeyboardAtThePickersRightEdge)
{
    Store([](QueryDefinition& query) { query.TypeFilter = BoundKind::Date; });
    const auto dialog = Open();
    Show(*dialog);
    auto* picker = Control<resources::DatePicker>(*dialog, IdAfterDate);
    picker->setFocus();
    // Two ways to open the calendar. The round with F4 closes it by Esc and must leave the date
    // alone; the round with Alt+Down goes on to choose a day.
    for (auto [key, modifiers] : {std::pair{Qt::Key_F4, Qt::NoModifier}, {Qt::Key_Down, Qt::AltModifier}}) {
        SCOPED_TRACE(key);
        QTest::keyClick(picker, key, modifiers);
        QWidget* calendar = picker->Calendar();
        ASSERT_NE(calendar, nullptr);
        // The calendar is a popup window of its own, so both its opening and its closing are
        // waited for.
        ASSERT_TRUE(QTest::qWaitFor([&] { return calendar->window()->isVisible(); }));
        // right() of a QRect is the last column inside it, so one is added to compare it with the
        // picker's edge, which lies just past its last column.
        EXPECT_EQ(calendar->window()->frameGeometry().right() + 1, picker->mapToGlobal(QPoint(picker->width(), 0)).x());
        EXPECT_EQ(picker->Date(), QDate(2026, 12, 22)) << "opening changes nothing";
        if (key == Qt::Key_F4) {
            QTest::keyClick(calendar, Qt::Key_Escape);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !calendar->window()->isVisible(); }));
            continue;
        }
        // The next day, chosen in the calendar's grid of days.
        QWidget* days = QApplication::focusWidget();
        ASSERT_NE(days, nullptr);
        EXPECT_TRUE(calendar->isAncestorOf(days));
        QTest::keyClick(days, Qt::Key_Right);
        QTest::keyClick(days, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !calendar->window()->isVisible(); }));
    }
    // One step to the right from the 22nd. A day changed by the round with Esc would show here as
    // another date.
    EXPECT_EQ(picker->Date(), QDate(2026, 12, 23));
    EXPECT_EQ(
        SummaryShown(*dialog),
        QStringLiteral("Find all files last modified by anyone after (and including) Wednesday, December 23, 2026."));
}

TEST_F(CEditQueryDlgTest, TypingIntoAPickerReplacesTheFieldClickedOn)
{
    Store([](QueryDefinition& query) { query.TypeFilter = BoundKind::Date; });
    const auto dialog = Open();
    Show(*dialog);
    auto* picker = Control<resources::DatePicker>(*dialog, IdAfterDate);
    ASSERT_EQ(picker->Text(), QStringLiteral("12/22/2026"));
    // The clicks have to land on the edit inside the picker, because their position within the
    // text decides which field is meant.
    auto* text = picker->findChild<QLineEdit*>();
    ASSERT_NE(text, nullptr);
    // As in a Windows date picker, a click on a field and a number typed replace that field,
    // whichever digit of it the click was on.
    const auto typeInto = [&](const QString& before, const QString& typed) {
        // The width of the text in front of the spot, in pixels, and one more, so that the click
        // falls on the character that follows.
        const int at = text->fontMetrics().horizontalAdvance(before) + 1;
        QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier, QPoint(at, text->height() / 2));
        QTest::keyClicks(picker, typed);
    };
    // The click lands on the 22 of 12/22/2026, and the 1 typed replaces both digits: 12/1/2026.
    typeInto(QStringLiteral("12/"), QStringLiteral("1"));
    EXPECT_EQ(picker->Date(), QDate(2026, 12, 1));
    // This click falls in the middle of the year, before its third digit. The whole 2026 still has
    // to give way, not just the part behind the cursor.
    typeInto(QStringLiteral("12/1/20"), QStringLiteral("2019"));
    EXPECT_EQ(picker->Date(), QDate(2019, 12, 1));
    // With nothing in front the click is on the month: 12/1/2019 becomes 6/1/2019.
    typeInto(QString(), QStringLiteral("6"));
    EXPECT_EQ(picker->Date(), QDate(2019, 6, 1));
    EXPECT_EQ(SummaryShown(*dialog),
              QStringLiteral("Find all files last modified by anyone after (and including) Saturday, June 1, 2019."));
}

// What a user types into a picker, against the day OK stores: the short format shown, the ISO
// form and the locale's numeric order, a month by name in either order; a text that names no
// day is refused by OK with a message, and nothing is stored.
TEST_F(CEditQueryDlgTest, TypedDatesAreStoredAsTheDayTheyName)
{
    const QLocale c = QLocale::c();
    const QLocale britain(QLocale::English, QLocale::UnitedKingdom);
    struct Row
    {
        // A reference, so the locales of the rows must live as long as the table does: two are
        // locals of this test and one is a constant of the file.
        const QLocale& Locale;
        const char* Typed;
        QDate Stored; // invalid: OK refuses the text
    };
    // Years of two digits turn over at 30: 29 is read as 2029 and 30 as 1930. The same 31/03/2006
    // is a day for Britain and the C locale, where the day comes first, but none for the United
    // States: there is no month 31, and the two numbers are not swapped to make it fit.
    const Row rows[] = {
        // The C locale shows "14 Mar 2006": the texts that once stored another day.
        {c, "14 Mar 2006", QDate(2006, 3, 14)},
        {c, "31/03/2006", QDate(2006, 3, 31)},
        {c, "1/Jan/2000", QDate(2000, 1, 1)},
        {c, "2006-03-14", QDate(2006, 3, 14)},
        {c, "14 march 06", QDate(2006, 3, 14)},
        {UnitedStates, "3/14/2006", QDate(2006, 3, 14)},
        {UnitedStates, "03/14/06", QDate(2006, 3, 14)},
        {UnitedStates, "2006-03-14", QDate(2006, 3, 14)},
        {UnitedStates, "14 Mar 2006", QDate(2006, 3, 14)},
        {UnitedStates, "March 14, 2006", QDate(2006, 3, 14)},
        {UnitedStates, "Tuesday, March 14, 2006", QDate(2006, 3, 14)},
        {UnitedStates, "1/Jan/2000", QDate(2000, 1, 1)},
        {UnitedStates, "12/31/29", QDate(2029, 12, 31)},
        {UnitedStates, "1/1/30", QDate(1930, 1, 1)},
        {britain, "31/03/2006", QDate(2006, 3, 31)},
        {britain, "14.3.06", QDate(2006, 3, 14)},
        // No day: the order of the locale is not guessed past, nor a day that does not exist.
        {UnitedStates, "31/03/2006", QDate()},
        {UnitedStates, "2/30/2006", QDate()},
        {UnitedStates, "yesterday", QDate()},
        {UnitedStates, "3/14", QDate()},
        {UnitedStates, "3/14/206", QDate()},
        {c, "Smarch 14 2006", QDate()},
        {c, "", QDate()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(QStringLiteral("%1 in %2").arg(QString::fromUtf8(row.Typed), row.Locale.name()).toStdString());
        // Written anew for each row, since a row that was accepted has stored its own date.
        Store([](QueryDefinition& query) { query.TypeFilter = BoundKind::Date; });
        const QByteArray before = StoreFileText();
        // Built directly because Open fixes the locale, which differs from row to row here.
        CEditQueryDlg dialog(Settings.Store(), nullptr, row.Locale);
        Show(dialog);
        auto* picker = Control<resources::DatePicker>(dialog, IdAfterDate);
        picker->setFocus();
        picker->lineEdit()->selectAll();
        QTest::keyClicks(picker, QString::fromUtf8(row.Typed));
        // Typing an empty text sends no key and would leave the old date selected but in place, so
        // it is deleted instead.
        if (*row.Typed == 0)
            QTest::keyClick(picker, Qt::Key_Delete);
        EXPECT_EQ(picker->HoldsDate(), row.Stored.isValid());
        // The colour the user sees has to agree with HoldsDate in both directions: red for a text
        // that is no date, and not red once it is one.
        EXPECT_EQ(picker->lineEdit()->palette().color(QPalette::Active, QPalette::Text) == QColor(0xc0, 0, 0),
                  !row.Stored.isValid())
            << "shown as no date";
        QString told;
        // The message box runs its own event loop, so the click on OK does not return until the
        // box is closed. The shot is queued before the click, fires inside that loop, keeps the
        // text and closes the box. With a valid date no box comes up and told stays empty. The
        // dialog as context drops a shot that has not fired by the time it is destroyed.
        QTimer::singleShot(0, &dialog, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                told = box->text();
                box->accept();
            }
        });
        QTest::mouseClick(Control(dialog, IdOk), Qt::LeftButton);
        if (!row.Stored.isValid()) {
            // The example is the last day the text named, the stored one when it named none.
            const QDate example = picker->Date();
            // For "yesterday" in the United States the stored day is offered in both forms:
            // 12/22/2026 and 2026-12-22.
            EXPECT_EQ(told,
                      QStringLiteral("\"%1\" is not a date.\n\nType a date such as %2 or %3, or choose one from the "
                                     "calendar.")
                          .arg(QString::fromUtf8(row.Typed),
                               row.Locale.toString(example, picker->DisplayFormat()),
                               example.toString(Qt::ISODate)));
            EXPECT_TRUE(dialog.isVisible()) << "OK refused";
            EXPECT_EQ(picker->Text(), QString::fromUtf8(row.Typed)) << "the text stays for mending";
            EXPECT_EQ(StoreFileText(), before);
            // Ends the dialog that stayed open after the refusal.
            dialog.reject();
            continue;
        }
        EXPECT_TRUE(told.isEmpty());
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        ASSERT_EQ(dialog.StoreQuery(), QString());
        QueryDefinition stored(Now);
        LoadQuery(stored, Settings.Store());
        EXPECT_EQ(stored.DateAfter.Date(), row.Stored);
        // The store holds 0.395833 of a day, about 0.03 seconds short of 09:30, and that still has
        // to read as 09:30.
        EXPECT_EQ(stored.DateAfter.Time(), QTime(9, 30)) << "the time of day passes through";
    }
}

TEST_F(CEditQueryDlgTest, ArrowKeysStepTheFieldUnderTheCursor)
{
    Store([](QueryDefinition& query) { query.TypeFilter = BoundKind::Date; });
    const auto dialog = Open();
    Show(*dialog);
    auto* picker = Control<resources::DatePicker>(*dialog, IdAfterDate);
    // The last day of a long month, so that the first step forward meets a month that does not
    // have that day.
    picker->SetDate(QDate(2006, 1, 31));
    picker->setFocus();
    struct Row
    {
        int Cursor; // in "1/31/2006"
        Qt::Key Key;
        QDate Shown;
    };
    // The rows build on each other: each starts from the date the previous one left. January 31
    // goes to February 28, as there is no 31st. Up on the day then stays at the 28th instead of
    // rolling into March. In both 1/31/2006 and 2/28/2006 the position 3 is in the day and 7 in
    // the year.
    const Row rows[] = {
        {0, Qt::Key_Up, QDate(2006, 2, 28)},   // the month, the day kept within it
        {3, Qt::Key_Up, QDate(2006, 2, 28)},   // the day, at its month's end
        {3, Qt::Key_Down, QDate(2006, 2, 27)}, // the day
        {7, Qt::Key_Down, QDate(2005, 2, 27)}, // the year
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Cursor);
        // Set for each row, so that the field stepped does not depend on where the last step left
        // the cursor.
        picker->lineEdit()->setCursorPosition(row.Cursor);
        QTest::keyClick(picker, row.Key);
        EXPECT_EQ(picker->Date(), row.Shown);
        EXPECT_EQ(picker->Text(), UnitedStates.toString(row.Shown, QStringLiteral("M/d/yyyy")));
    }
    EXPECT_EQ(
        SummaryShown(*dialog),
        QStringLiteral("Find all files last modified by anyone after (and including) Sunday, February 27, 2005."));
}

TEST_F(CEditQueryDlgTest, DateThePickerCannotShowPassesThroughUntouched)
{
    // A billion days lies far past the year 9999, the last one the picker can show.
    Store([](QueryDefinition& query) { query.DateAfter = OleDate(1e9); });
    const auto dialog = Open();
    // The picker shows its own last day in place of the date it cannot hold.
    EXPECT_EQ(Control<resources::DatePicker>(*dialog, IdAfterDate)->Date(), QDate(9999, 12, 31));
    // Accepted without being shown, with nobody having touched a picker. The limit shown must not
    // be taken for a choice and written over the stored date.
    dialog->accept();
    EXPECT_EQ(dialog->Definition().DateAfter, OleDate(1e9));
}

TEST_F(CEditQueryDlgTest, TabVisitsTheEnabledControlsInTemplateOrder)
{
    struct Case
    {
        const char* Name;
        FindKind FindFilter;
        // The ids in the order Tab should reach them, beginning with the control focused on
        // opening. Ending with IdFind again checks that Tab goes round.
        std::vector<int> Order;
        // Last and with a default, so that the rows bound by label can leave it out.
        BoundKind TypeFilter = BoundKind::Label;
    };
    // Disabled controls are skipped: the comment search loses IdBy and IdOtherUser and gains
    // IdMatch, and the last days replace the type list and label by IdWithinDays. No radio is in
    // the lists; the next test reaches those by mnemonic and arrow key.
    const Case cases[] = {
        {"files last modified by another coder after a label",
         FindKind::LastModified,
         {IdFind, IdBy, IdOtherUser, IdAfterType, IdAfterLabel, IdSummary, IdOk, IdCancel, IdFind}},
        {"comments containing",
         FindKind::CommentsContaining,
         {IdFind, IdMatch, IdAfterType, IdAfterLabel, IdSummary, IdOk, IdCancel, IdFind}},
        {"in the last days",
         FindKind::LastModified,
         {IdFind, IdBy, IdOtherUser, IdWithinDays, IdSummary, IdOk, IdCancel, IdFind},
         BoundKind::LastDays},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Name);
        Store([&](QueryDefinition& query) {
            query.FindFilter = row.FindFilter;
            query.TypeFilter = row.TypeFilter;
            // Enables IdOtherUser, which would otherwise be missing from the orders of the
            // LastModified rows.
            query.UserFilter = UserKind::AnotherCoder;
        });
        const auto dialog = Open();
        Show(*dialog);
        ASSERT_EQ(QApplication::focusWidget(), Control(*dialog, IdFind)) << "the first control has the focus";
        for (std::size_t step = 1; step < row.Order.size(); ++step) {
            // Tab is sent to whatever has the focus now, so each step depends on the one before
            // it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            // The controls carry their template id, in decimal, as object name.
            EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::number(row.Order[step])) << "step " << step;
        }
    }
}

TEST_F(CEditQueryDlgTest, MnemonicsReachTheirControls)
{
    StoreDefaults();
    const auto dialog = Open();
    Show(*dialog);
    const auto focusName = [] { return QApplication::focusWidget()->objectName(); };
    // A radio's mnemonic clicks it the way a mouse would, pressed for a moment.
    QTest::keyClick(dialog.get(), Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Control<QRadioButton>(*dialog, IdBetween)->isChecked(); })) << "Aft&er";
    EXPECT_EQ(focusName(), QString::number(IdBetween));
    // The mnemonic has to have the full effect of a click, rules included, and not just move the
    // check mark.
    EXPECT_TRUE(Control(*dialog, IdBetweenAfterLabel)->isEnabled());
    // The arrow keys move within the radio group, checking as they go.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    // Up moves from Between to Before and checks it at once, so unlike after a mnemonic there is
    // nothing to wait for.
    EXPECT_TRUE(Control<QRadioButton>(*dialog, IdBefore)->isChecked());
    EXPECT_TRUE(Control(*dialog, IdBeforeLabel)->isEnabled());
    QTest::keyClick(dialog.get(), Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Control<QRadioButton>(*dialog, IdAfter)->isChecked(); })) << "&After";
    EXPECT_TRUE(Control(*dialog, IdAfterLabel)->isEnabled());
    QTest::keyClick(dialog.get(), Qt::Key_F, Qt::AltModifier);
    // Here the mnemonic belongs to a label, which cannot take the focus itself and passes it to
    // the list beside it.
    EXPECT_EQ(focusName(), QString::number(IdFind)) << "&Find:";
    QTest::keyClick(dialog.get(), Qt::Key_Y, Qt::AltModifier);
    EXPECT_EQ(focusName(), QString::number(IdBy)) << "B&y:";
    QTest::keyClick(dialog.get(), Qt::Key_B, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Control<QRadioButton>(*dialog, IdBefore)->isChecked(); })) << "&Before";
    EXPECT_EQ(focusName(), QString::number(IdBefore));
    // The choice must have reached the query as well, not just the radio.
    EXPECT_EQ(dialog->Definition().DateFilter, DateWindow::Before);
    QTest::keyClick(dialog.get(), Qt::Key_L, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Control<QRadioButton>(*dialog, IdLastDays)->isChecked(); }))
        << "in the &last";
    EXPECT_TRUE(Control(*dialog, IdWithinDays)->isEnabled());
    // The last days are stored as a bound kind, so this radio changes TypeFilter where the other
    // three choose the window.
    EXPECT_EQ(dialog->Definition().TypeFilter, BoundKind::LastDays);
}

} // namespace
} // namespace qm::query
