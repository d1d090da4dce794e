// SPDX-License-Identifier: MIT
#include "resources/ListImages.h"
#include "resources/MenuBuilder.h"
#include "results/ResultsList.h"
#include "tests/results/ResultsTestRows.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPaintEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace qm::results {
namespace {

using results::ActionKind;
using test::TestRow;

// clang-format off
const TestRow ListRows[] = {
    // Name          Path           Ver  Label  User    Date     Comment  Kind
    {"main.cpp",    "$/Proj/src",   12,  "",    "ann",  38797.0, "fix",   ActionKind::CheckedIn},
    {"README.TXT",  "$",             1,  "v1",  "bob",  38798.0, "",      ActionKind::Created},
    {"old.h",       "$/Proj/R&D",    0,  "",    "",         0.0, "",      ActionKind::DeletedItem},
    {"notes.txt",   "$/Proj",        9,  "rc",  "cy",   38799.0, "note",  ActionKind::Labeled},
    {"misc.bin",    "",              2,  "",    "dee",  38796.0, "",      ActionKind::Other},
};
// clang-format on

class ResultsListTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The locale decides how dates are written, so it is fixed before any row arrives and the
        // texts do not depend on the machine's settings.
        m_List.Store().SetLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        m_List.resize(700, 300);
        m_List.show();
        test::AppendRows(m_List.Store(), ListRows);
        // The model shows the first row at once and holds back the ones that follow closely.
        // Flushing them here lets the tests start with all five rows instead of waiting for a
        // timer.
        m_List.Model().ShowPendingRows();
    }

    // Replaces the selection and leaves the current index alone. The numbers are rows of the
    // model, that is, positions as shown; under a filter they differ from the store rows that
    // SelectedRows() returns. The order in which they are given has no effect on the result.
    void Select(const std::vector<int>& rows)
    {
        m_List.clearSelection();
        for (const int row : rows)
            m_List.selectionModel()->select(m_List.model()->index(row, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    std::vector<QString> SelectedNames() const
    {
        std::vector<QString> names;
        // Index 1 is the name column. The rows come top to bottom as they are shown, so the names
        // also reveal the order after a sort.
        for (const RowTexts& texts : m_List.SelectedRowTexts())
            names.push_back(texts[1]);
        return names;
    }

    // Aims at the middle of the section, away from its edges, where a press would start resizing
    // the column instead of clicking it. The viewport position takes horizontal scrolling into
    // account.
    QPoint HeaderPoint(int column) const
    {
        const QHeaderView* header = m_List.header();
        return QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    }

    void ClickHeader(int column)
    {
        // The click goes to the viewport, since that is the widget in which a scroll area receives
        // its mouse events. Sorting is thus reached through the header's own click handling and
        // not by a direct call to the store.
        QTest::mouseClick(m_List.header()->viewport(), Qt::LeftButton, {}, HeaderPoint(column));
    }

    ResultsList m_List;
};

TEST_F(ResultsListTest, HasTheColumnsAndBehaviourOfTheList)
{
    EXPECT_EQ(m_List.objectName(), "1003");
    const QAbstractItemModel* model = m_List.model();
    ASSERT_EQ(model->columnCount(), 8);
    const char* headers[] = {"", "Name", "Path", "Ver", "Label", "User", "Date", "Comment"};
    for (int column = 0; column < 8; ++column) {
        SCOPED_TRACE(column);
        EXPECT_EQ(model->headerData(column, Qt::Horizontal).toString(), headers[column]);
        EXPECT_EQ(m_List.columnWidth(column), ResultsList::InitialColumnWidths[static_cast<std::size_t>(column)]);
        const auto alignment = model->data(model->index(0, column), Qt::TextAlignmentRole).value<Qt::Alignment>();
        // The alignment may carry a vertical flag as well, so just the horizontal part is
        // compared. The version column is the one aligned right, in the cells and in the header.
        EXPECT_EQ(alignment & Qt::AlignHorizontal_Mask, column == 3 ? Qt::AlignRight : Qt::AlignLeft);
        const auto headerAlignment =
            model->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
        EXPECT_EQ(headerAlignment & Qt::AlignHorizontal_Mask, column == 3 ? Qt::AlignRight : Qt::AlignLeft);
    }
    // The loop above compares the columns with this same constant and would follow a change to it.
    // The literal numbers pin the widths themselves.
    EXPECT_EQ(ResultsList::InitialColumnWidths, (std::array<int, 8>{24, 60, 90, 40, 50, 70, 130, 300}));
    EXPECT_EQ(m_List.selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(m_List.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_TRUE(m_List.header()->sectionsClickable());
    EXPECT_FALSE(m_List.header()->sectionsMovable());
    EXPECT_EQ(m_List.header()->sectionResizeMode(1), QHeaderView::Interactive);
    EXPECT_EQ(m_List.editTriggers(), QAbstractItemView::NoEditTriggers);
    // Equal highlight colours keep the selection looking the same when the focus moves to another
    // window.
    const QPalette colors = m_List.palette();
    EXPECT_EQ(colors.color(QPalette::Inactive, QPalette::Highlight),
              colors.color(QPalette::Active, QPalette::Highlight));
}

TEST_F(ResultsListTest, ModelShowsTextsImagesAndRawSortValues)
{
    const QAbstractItemModel* model = m_List.model();
    ASSERT_EQ(model->rowCount(), 5);
    EXPECT_EQ(model->data(model->index(0, 1)).toString(), "main.cpp");
    EXPECT_EQ(model->data(model->index(0, 3)).toString(), "12");
    EXPECT_EQ(model->data(model->index(0, 0)).toString(), "");
    // old.h has version 0, which is shown as an empty cell and not as "0".
    EXPECT_EQ(model->data(model->index(2, 3)).toString(), "");
    // Column 0 shows the image of the row's kind; a row of another kind has none.
    struct Case
    {
        int row;
        int image;
    };
    for (const Case& row : {Case{0, 1}, Case{1, 0}, Case{2, 3}, Case{3, 2}}) {
        SCOPED_TRACE(row.row);
        const QVariant decoration = model->data(model->index(row.row, 0), Qt::DecorationRole);
        ASSERT_TRUE(decoration.canConvert<QPixmap>());
        // A pixmap may return its image in another pixel format, and comparing images takes the
        // format into account. Converting first makes the comparison one of pixels.
        EXPECT_EQ(decoration.value<QPixmap>().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  resources::RowImage(row.image));
    }
    EXPECT_FALSE(model->data(model->index(4, 0), Qt::DecorationRole).isValid());
    EXPECT_FALSE(model->data(model->index(0, 1), Qt::DecorationRole).isValid());
    // Sorting values are the record's, not the shown texts.
    EXPECT_EQ(model->data(model->index(0, 3), ResultsModel::SortRole), QVariant(12.0));
    // For column 0 the sort value is the number of the row's image, 3 for the deleted item. The
    // row without an image sorts as -1, ahead of the others when ascending.
    EXPECT_EQ(model->data(model->index(2, 0), ResultsModel::SortRole), QVariant(3.0));
    EXPECT_EQ(model->data(model->index(4, 0), ResultsModel::SortRole), QVariant(-1.0));
    EXPECT_EQ(model->data(model->index(0, 6), ResultsModel::SortRole), QVariant(38797.0));
    EXPECT_EQ(model->data(model->index(1, 1), ResultsModel::SortRole), QVariant(QStringLiteral("README.TXT")));
    EXPECT_EQ(model->data(model->index(3, 1), ResultsModel::RecordRole), QVariant(3));
}

TEST_F(ResultsListTest, ModelStaysConsistentThroughAppendsSortsAndClears)
{
    // The tester listens to the model's signals and checks its state at each change, so it has to
    // exist before the first one. In fatal mode a violation ends the run at the change that caused
    // it.
    QAbstractItemModelTester tester(m_List.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ResultsStore& store = m_List.Store();
    // With rows selected, the sorts below also have to move the selection along, and clearing has
    // to empty it.
    Select({1, 3});
    for (int column = 0; column < 8; ++column) {
        store.SetSortColumn(column, SortDirection::Toggle);
        store.SortResults();
    }
    store.ClearResults();
    EXPECT_EQ(m_List.model()->rowCount(), 0);
    EXPECT_EQ(m_List.SelectedCount(), 0);
    test::AppendRows(store, ListRows);
    // The first row shows at once, the ones that follow it closely together a moment later.
    EXPECT_EQ(m_List.model()->rowCount(), 1);
    // Processes events until the delayed rows appear. The two seconds are an upper limit, and the
    // wait ends as soon as the count is 5.
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_List.model()->rowCount() == 5; }, 2000));
    test::AppendRows(store, ListRows);
    // Five rows are already shown and at least some of the new five are still held back. The exact
    // number depends on timing, so it is not fixed here.
    EXPECT_LT(m_List.model()->rowCount(), 10);
    // A sort and Select All show every row first.
    store.SortResults();
    EXPECT_EQ(m_List.model()->rowCount(), 10);
    test::AppendRows(store, ListRows);
    // Ten rows are shown and five more are pending. Selecting without showing them first would
    // leave those five out of a selection meant to hold every row.
    m_List.SelectAllRows();
    EXPECT_EQ(m_List.model()->rowCount(), 15);
    EXPECT_EQ(m_List.SelectedCount(), 15);
}

TEST_F(ResultsListTest, RowsAddedLeaveTheRowsShownInPlaceAndAreAsHigh)
{
    // Both rectangles are taken before rows are added and compared as a whole later, so a shift as
    // well as a change of height would be noticed.
    const QRect first = m_List.visualRect(m_List.model()->index(0, 1));
    const QRect last = m_List.visualRect(m_List.model()->index(4, 1));
    ASSERT_TRUE(first.isValid());
    EXPECT_GE(first.height(), resources::RowImageSize);
    // Twenty rounds of five rows on top of the first five make 105.
    for (int round = 0; round < 20; ++round)
        test::AppendRows(m_List.Store(), ListRows);
    m_List.Model().ShowPendingRows();
    ASSERT_EQ(m_List.model()->rowCount(), 105);
    EXPECT_EQ(m_List.visualRect(m_List.model()->index(0, 1)), first);
    EXPECT_EQ(m_List.visualRect(m_List.model()->index(4, 1)), last);
    // Samples the first added row, one in the middle and the last. Rows added later must be as
    // high as the first ones, or positions computed from the row height would drift.
    for (const int row : {5, 50, 104})
        EXPECT_EQ(m_List.visualRect(m_List.model()->index(row, 1)).height(), first.height()) << "row " << row;
}

TEST_F(ResultsListTest, RowsAddedBelowTheRowsInSightLeaveThemWhereTheyAreAsPainted)
{
    // 40 × 5 + 5 = 205 rows, so row 100 can be scrolled to the top and the viewport still has rows
    // below it to fill its height.
    for (int round = 0; round < 40; ++round)
        test::AppendRows(m_List.Store(), ListRows);
    m_List.Model().ShowPendingRows();
    m_List.scrollTo(m_List.model()->index(100, 1), QAbstractItemView::PositionAtTop);
    // Lets the painting caused by the scroll happen now. Otherwise it would be recorded below as
    // if the added rows had caused it.
    QApplication::processEvents();
    const QModelIndex top = m_List.indexAt(QPoint(1, 1));
    ASSERT_EQ(top.row(), 100);
    const QRect topRect = m_List.visualRect(top);
    const int scrolled = m_List.verticalScrollBar()->value();
    const QRect inSight(0, 0, m_List.viewport()->width(), m_List.viewport()->height());

    // Whatever the viewport paints while the rows are added.
    class PaintWatch : public QObject
    {
    public:
        QRegion Painted;

    protected:
        bool eventFilter(QObject*, QEvent* event) override
        {
            // Collects the region of every paint event into one. Returning false passes the event
            // on, so the viewport still paints as usual.
            if (event->type() == QEvent::Paint)
                Painted += static_cast<QPaintEvent*>(event)->region();
            return false;
        }
    } watch;
    m_List.viewport()->installEventFilter(&watch);
    for (int round = 0; round < 20; ++round) {
        test::AppendRows(m_List.Store(), ListRows);
        m_List.Model().ShowPendingRows();
        // Updates are queued and merged until events are processed. Doing so in each round
        // delivers the paint events while the filter is still installed.
        QApplication::processEvents();
    }
    m_List.viewport()->removeEventFilter(&watch);

    ASSERT_EQ(m_List.model()->rowCount(), 305);
    EXPECT_EQ(m_List.indexAt(QPoint(1, 1)), top);
    EXPECT_EQ(m_List.visualRect(top), topRect);
    EXPECT_EQ(m_List.verticalScrollBar()->value(), scrolled);
    // Painting outside the viewport's rectangle would not count; what matters is that no pixel in
    // sight was redrawn, although 100 rows were added below.
    EXPECT_FALSE(watch.Painted.intersects(inSight)) << "the rows in sight were painted again";
}

TEST_F(ResultsListTest, HeaderClickSortsAndMovesTheArrow)
{
    const QAbstractItemModel* model = m_List.model();
    // Collects one number for each column: -1 where there is no arrow, 0 for descending and 1 for
    // ascending, the same numbers SortArrowImage() takes. Comparing all eight also shows that the
    // arrow left its old column.
    auto arrows = [model] {
        std::vector<int> images;
        for (int column = 0; column < 8; ++column) {
            const QVariant image = model->headerData(column, Qt::Horizontal, ResultsModel::SortArrowRole);
            images.push_back(image.isValid() ? image.toInt() : -1);
        }
        return images;
    };
    EXPECT_EQ(arrows(), (std::vector<int>{1, -1, -1, -1, -1, -1, -1, -1}));
    QSignalSpy headerChanges(model, &QAbstractItemModel::headerDataChanged);

    ClickHeader(1);
    EXPECT_EQ(arrows(), (std::vector<int>{-1, 1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(m_List.Store().SortColumn(), 1);
    // One change for the column that loses the arrow and one for the column that gets it.
    EXPECT_EQ(headerChanges.count(), 2);
    std::vector<QString> names;
    for (int row = 0; row < 5; ++row)
        names.push_back(model->data(model->index(row, 1)).toString());
    // README.TXT comes last because names sort without regard to case. By character code its
    // capital letters would put it first.
    EXPECT_EQ(names, (std::vector<QString>{"main.cpp", "misc.bin", "notes.txt", "old.h", "README.TXT"}));

    ClickHeader(1);
    EXPECT_EQ(arrows(), (std::vector<int>{-1, 0, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(model->data(model->index(0, 1)).toString(), "README.TXT");

    // A click on another column keeps the direction: the name column was descending, so the
    // version column starts descending too. Versions compare as numbers, which puts 12 before 9;
    // as texts "9" would come first.
    ClickHeader(3);
    EXPECT_EQ(arrows(), (std::vector<int>{-1, -1, -1, 0, -1, -1, -1, -1}));
    EXPECT_EQ(model->data(model->index(0, 3)).toString(), "12");
    EXPECT_EQ(model->data(model->index(1, 3)).toString(), "9");
}

TEST_F(ResultsListTest, SortKeepsTheSelectionWithItsRows)
{
    Select({0, 3});
    const QModelIndex current = m_List.model()->index(3, 2);
    // NoUpdate moves the current index without touching the selection. Column 2 is chosen so that
    // the check after the sort can tell whether the column survived along with the row.
    m_List.selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    EXPECT_EQ(SelectedNames(), (std::vector<QString>{"main.cpp", "notes.txt"}));
    ClickHeader(3);
    // Ascending by version: old.h 0, README.TXT 1, misc.bin 2, notes.txt 9, main.cpp 12.
    EXPECT_EQ(m_List.SelectedRows(), (std::vector<int>{3, 4}));
    EXPECT_EQ(SelectedNames(), (std::vector<QString>{"notes.txt", "main.cpp"}));
    // The menus act on the rows selected, where they are now.
    EXPECT_EQ(m_List.SelectedRowText(static_cast<int>(Column::Path), 0), "$/Proj");
    EXPECT_EQ(m_List.SelectedRowText(static_cast<int>(Column::Path), 1), "$/Proj/src");
    // The current index follows notes.txt to its new row and keeps its column, so the keyboard
    // continues from the same cell.
    EXPECT_EQ(m_List.currentIndex().row(), 3);
    EXPECT_EQ(m_List.currentIndex().column(), 2);
    // The second click reverses the order. Version 12 now stands above 9, and the same two rows
    // are reported in the opposite order.
    ClickHeader(3);
    EXPECT_EQ(SelectedNames(), (std::vector<QString>{"main.cpp", "notes.txt"}));
}

TEST_F(ResultsListTest, TheFilterShowsItsRowsAndTheSelectionAndSortsKeepToThem)
{
    QAbstractItemModelTester tester(m_List.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QAbstractItemModel* model = m_List.model();
    const auto shownNames = [model] {
        std::vector<QString> names;
        for (int row = 0; row < model->rowCount(); ++row)
            names.push_back(model->data(model->index(row, 1)).toString());
        return names;
    };
    Select({0, 3});
    QSignalSpy changes(&m_List, &ResultsList::ItemChanged);

    // The filter ignores case and matches the paths of three rows. README.TXT lies in "$" and
    // misc.bin has no path, so both are hidden.
    m_List.SetFilterText(QStringLiteral("PROJ"));
    EXPECT_TRUE(m_List.Filtered());
    EXPECT_EQ(shownNames(), (std::vector<QString>{"main.cpp", "old.h", "notes.txt"}));
    EXPECT_EQ(m_List.ShownRowCount(), 3);
    EXPECT_EQ(m_List.RowCount(), 5);
    EXPECT_FALSE(changes.isEmpty()) << "the copy button follows what is selected";
    // The selected rows still shown stay selected; the commands see rows of the store.
    EXPECT_EQ(m_List.SelectedRows(), (std::vector<int>{0, 3}));
    // notes.txt is now the third row shown but still row 3 of the store, so text lookups by
    // selected row must translate the position before reading the store.
    EXPECT_EQ(SelectedNames(), (std::vector<QString>{"main.cpp", "notes.txt"}));
    EXPECT_EQ(m_List.SelectedRowText(static_cast<int>(Column::Path), 1), "$/Proj");

    // Select All takes the rows shown only.
    m_List.SelectAllRows();
    EXPECT_EQ(m_List.SelectedRows(), (std::vector<int>{0, 2, 3}));

    // A sort orders the rows shown, the selection with them.
    Select({1});
    // The selected row is old.h, second among the rows shown. Sorting by name moves it to third
    // place, and the selection goes with it.
    ClickHeader(1);
    EXPECT_EQ(shownNames(), (std::vector<QString>{"main.cpp", "notes.txt", "old.h"}));
    EXPECT_EQ(SelectedNames(), std::vector<QString>{"old.h"});

    // A row hidden leaves the selection; shown again, it is not selected again.
    m_List.SetFilterText(QStringLiteral("notes"));
    // The text changes directly from one filter to another. old.h, the selected row, does not hold
    // "notes", so nothing is left selected.
    EXPECT_EQ(shownNames(), std::vector<QString>{"notes.txt"});
    EXPECT_EQ(m_List.SelectedCount(), 0);
    Select({0});
    m_List.SetFilterText(QString());
    EXPECT_FALSE(m_List.Filtered());
    EXPECT_EQ(shownNames(), (std::vector<QString>{"main.cpp", "misc.bin", "notes.txt", "old.h", "README.TXT"}));
    EXPECT_EQ(SelectedNames(), std::vector<QString>{"notes.txt"});

    // Every row of a long list selected: every row shown stays selected.
    for (int round = 0; round < 40; ++round)
        test::AppendRows(m_List.Store(), ListRows);
    // 205 rows are in the store by now, some perhaps still pending; selecting all shows them
    // first. Each set of five has one old.h, hence the 41 rows below.
    m_List.SelectAllRows();
    m_List.SetFilterText(QStringLiteral("OLD"));
    EXPECT_EQ(m_List.ShownRowCount(), 41);
    EXPECT_EQ(m_List.SelectedCount(), 41);
    // Rows shown again are not selected again.
    m_List.SetFilterText(QString());
    EXPECT_EQ(m_List.ShownRowCount(), 205);
    EXPECT_EQ(m_List.SelectedCount(), 41);
    m_List.Store().ClearResults();
    test::AppendRows(m_List.Store(), ListRows);
    m_List.Model().ShowPendingRows();

    // Rows added while the filter hides some are shown only when they hold its text.
    m_List.SetFilterText(QStringLiteral("readme"));
    test::AppendRows(m_List.Store(), ListRows);
    m_List.Model().ShowPendingRows();
    // One README.TXT comes from the rows present when the filter was set and one from those added
    // afterwards, so both paths into the filter are covered.
    EXPECT_EQ(shownNames(), (std::vector<QString>{"README.TXT", "README.TXT"}));
    EXPECT_EQ(m_List.ShownRowCount(), 2);
    m_List.Store().ClearResults();
    EXPECT_EQ(m_List.ShownRowCount(), 0);
    // Clearing removes the rows but not the filter text, which applies to whatever rows come next.
    EXPECT_TRUE(m_List.Filtered());
}

TEST_F(ResultsListTest, SelectedRowTextFollowsTheSelectedRowsTopToBottom)
{
    struct Case
    {
        const char* name;
        std::vector<int> selected;
        int column;
        int n;
        const char* expected;
    };
    // The selection is given as {3, 1} on purpose: the nth selected row is counted from the top,
    // so row 1 comes first. An n past the end falls back to the last selected row, as n = 5 does
    // with two rows, and an empty selection gives an empty text.
    const Case cases[] = {
        {"nothing selected", {}, 1, 0, ""},
        {"the first selected row", {3, 1}, 1, 0, "README.TXT"},
        {"the second selected row", {3, 1}, 1, 1, "notes.txt"},
        {"past the selection: the last selected row", {3, 1}, 2, 5, "$/Proj"},
        {"column 0 has no text", {0}, 0, 0, ""},
        {"an empty path", {4}, 2, 0, ""},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Select(row.selected);
        EXPECT_EQ(m_List.SelectedRowText(row.column, row.n), row.expected);
        EXPECT_EQ(m_List.SelectedCount(), static_cast<int>(row.selected.size()));
    }
    Select({4, 0});
    const std::vector<RowTexts> texts = m_List.SelectedRowTexts();
    ASSERT_EQ(texts.size(), 2u);
    // The expected date is taken from the store's own formatter, so this check is about which cell
    // holds the date and not about how it is written.
    const QString date = m_List.Store().Dates().Text(OleDate(38797.0));
    EXPECT_EQ(texts[0], (RowTexts{"", "main.cpp", "$/Proj/src", "12", "", "ann", date, "fix"}));
    EXPECT_EQ(texts[1][1], "misc.bin");
}

TEST_F(ResultsListTest, ClicksSelectWholeRowsAndSeveralOfThem)
{
    QSignalSpy changes(&m_List, &ResultsList::ItemChanged);
    auto rowPoint = [this](int row) { return m_List.visualRect(m_List.model()->index(row, 4)).center(); };
    QTest::mouseClick(m_List.viewport(), Qt::LeftButton, {}, rowPoint(0));
    EXPECT_EQ(m_List.SelectedRows(), (std::vector<int>{0}));
    // A click in one cell selects all eight cells of its row. SelectedRows() reports the row just
    // once.
    EXPECT_EQ(m_List.selectionModel()->selectedIndexes().size(), 8);
    QTest::mouseClick(m_List.viewport(), Qt::LeftButton, Qt::ControlModifier, rowPoint(2));
    EXPECT_EQ(m_List.SelectedRows(), (std::vector<int>{0, 2}));
    // The plain click drops the earlier selection and becomes the anchor for the Shift click,
    // which then covers rows 1 to 3.
    QTest::mouseClick(m_List.viewport(), Qt::LeftButton, {}, rowPoint(1));
    QTest::mouseClick(m_List.viewport(), Qt::LeftButton, Qt::ShiftModifier, rowPoint(3));
    EXPECT_EQ(m_List.SelectedRows(), (std::vector<int>{1, 2, 3}));
    // A lower bound, because one click may change the selection in more than one step.
    EXPECT_GE(changes.count(), 3);
    // Double-clicking a row does nothing but select it.
    QTest::mouseDClick(m_List.viewport(), Qt::LeftButton, {}, rowPoint(1));
    EXPECT_EQ(m_List.SelectedRows(), (std::vector<int>{1}));
    EXPECT_EQ(m_List.findChild<QLineEdit*>(), nullptr) << "no cell editor opens";
}

TEST_F(ResultsListTest, KeysMoveBetweenRowsAndTheSideArrowsScroll)
{
    // The columns start 764 pixels wide in total, far more than 200, so there is room to scroll
    // sideways.
    m_List.resize(200, 300);
    m_List.setFocus();
    m_List.setCurrentIndex(m_List.model()->index(2, 3));
    struct Case
    {
        const char* Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        int Row;
        std::vector<int> Selected;
    };
    // The cases build on one another and must stay in this order. Down goes from row 2 to 3,
    // Shift+Up extends the selection back to 2, and Left can scroll back just because Right
    // scrolled before it.
    const Case cases[] = {
        {"Down", Qt::Key_Down, {}, 3, {3}},
        {"Shift+Up", Qt::Key_Up, Qt::ShiftModifier, 2, {2, 3}},
        {"End", Qt::Key_End, {}, 4, {4}},
        {"Home", Qt::Key_Home, {}, 0, {0}},
        {"Right keeps the row", Qt::Key_Right, {}, 0, {0}},
        {"Left keeps the row", Qt::Key_Left, {}, 0, {0}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Name);
        const int scrolled = m_List.horizontalScrollBar()->value();
        QTest::keyClick(&m_List, row.Key, row.Modifiers);
        EXPECT_EQ(m_List.currentIndex().row(), row.Row);
        EXPECT_EQ(m_List.SelectedRows(), row.Selected);
        // Right would normally move to the next cell. Here it moves the columns, and the current
        // row and the selection stay as they were.
        if (row.Key == Qt::Key_Right) {
            EXPECT_GT(m_List.horizontalScrollBar()->value(), scrolled) << "the columns scroll";
        }
        if (row.Key == Qt::Key_Left) {
            EXPECT_LT(m_List.horizontalScrollBar()->value(), scrolled) << "the columns scroll back";
        }
    }
}

TEST_F(ResultsListTest, SelectAllRowsSelectsEveryRowAndFocusesTheFirst)
{
    QSignalSpy changes(&m_List, &ResultsList::ItemChanged);
    // The current index starts on the last row, so that its move to the first row can be seen.
    m_List.selectionModel()->setCurrentIndex(m_List.model()->index(4, 0), QItemSelectionModel::NoUpdate);
    m_List.SelectAllRows();
    EXPECT_EQ(m_List.SelectedRows(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(m_List.currentIndex().row(), 0);
    EXPECT_GE(changes.count(), 1);

    // Ctrl+A in the list takes the same path.
    m_List.clearSelection();
    m_List.selectionModel()->setCurrentIndex(m_List.model()->index(2, 0), QItemSelectionModel::NoUpdate);
    QTest::keyClick(&m_List, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(m_List.SelectedCount(), 5);
    EXPECT_EQ(m_List.currentIndex().row(), 0);

    m_List.Store().ClearResults();
    EXPECT_EQ(m_List.SelectedCount(), 0);
    // With no rows there is nothing to select and no first row to focus; the call must cope with
    // that.
    m_List.SelectAllRows();
    EXPECT_EQ(m_List.SelectedCount(), 0);
}

// The text and state of one menu item. The defaulted comparison lets a whole menu be checked as
// one vector, so a missing or misplaced item fails too.
struct MenuState
{
    QString text;
    bool enabled;
    friend bool operator==(const MenuState&, const MenuState&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MenuState. Without it a failure would print the bytes of the struct instead of its text.
void PrintTo(const MenuState& state, std::ostream* out)
{
    *out << '"' << state.text.toStdString() << '"' << (state.enabled ? "" : " grayed");
}

TEST_F(ResultsListTest, ResultsMenuIsRetitledAndGrayedByTheSelection)
{
    struct Case
    {
        const char* name;
        std::vector<int> selected;
        std::vector<MenuState> items;
    };
    const QString copyClipboard = QStringLiteral("&Copy Text to Clipboard");
    const QString copyFile = QStringLiteral("Copy &Text to File...");
    // Separators appear as an empty, enabled item and keep the positions aligned. One selected row
    // adds its path and version to the titles. Differences need one or two rows, and annotating
    // needs exactly one with a version. Select All is grayed while nothing is selected.
    const Case cases[] = {
        {"none selected",
         {},
         {{"Run &Visual SourceSafe", true},
          {"", true},
          {"&Select All\tCtrl+A", false},
          {"", true},
          {copyClipboard, false},
          {copyFile, false},
          {"Copy &Files to Folder...", false},
          {"", true},
          {"Show &Differences", false},
          {"&Annotate", false},
          {"", true},
          {"Cancel\tEsc", true}}},
        {"one selected, its path in the first item",
         {0},
         {{"Run &Visual SourceSafe ($/Proj/src)", true},
          {"", true},
          {"&Select All\tCtrl+A", true},
          {"", true},
          {copyClipboard, true},
          {copyFile, true},
          {"Copy &Files to Folder...", true},
          {"", true},
          {"Show &Differences with local version", true},
          {"&Annotate Version 12", true},
          {"", true},
          {"Cancel\tEsc", true}}},
        {"two selected",
         {0, 1},
         {{"Run &Visual SourceSafe", true},
          {"", true},
          {"&Select All\tCtrl+A", true},
          {"", true},
          {copyClipboard, true},
          {copyFile, true},
          {"Copy &Files to Folder...", true},
          {"", true},
          {"Show &Differences", true},
          {"&Annotate", false},
          {"", true},
          {"Cancel\tEsc", true}}},
        {"three selected",
         {0, 1, 3},
         {{"Run &Visual SourceSafe", true},
          {"", true},
          {"&Select All\tCtrl+A", true},
          {"", true},
          {copyClipboard, true},
          {copyFile, true},
          {"Copy &Files to Folder...", true},
          {"", true},
          {"Show &Differences", false},
          {"&Annotate", false},
          {"", true},
          {"Cancel\tEsc", true}}},
        {"one deleted row selected: no version to annotate",
         {2},
         {{"Run &Visual SourceSafe ($/Proj/R&&D)", true},
          {"", true},
          {"&Select All\tCtrl+A", true},
          {"", true},
          {copyClipboard, true},
          {copyFile, true},
          {"Copy &Files to Folder...", true},
          {"", true},
          {"Show &Differences with local version", true},
          {"&Annotate", false},
          {"", true},
          {"Cancel\tEsc", true}}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Select(row.selected);
        const auto menu = m_List.CreateResultsMenu();
        ASSERT_TRUE(menu);
        const QMenu* popup = resources::FirstPopup(*menu);
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->title(), "Results");
        std::vector<MenuState> items;
        // A separator's own text is ignored, so it matches the empty entries in the table.
        for (const QAction* action : popup->actions())
            items.push_back({action->isSeparator() ? QString() : action->text(), action->isEnabled()});
        EXPECT_EQ(items, row.items);
        // Retitling must not disturb the commands behind the items. Positions 8 and 9 count the
        // separators, so inserting an item above them means changing these numbers.
        EXPECT_EQ(resources::CommandOf(*popup->actions().at(0)), resources::CommandRunSourceSafe);
        EXPECT_EQ(resources::CommandOf(*popup->actions().at(8)), resources::CommandShowDifferences);
        EXPECT_EQ(resources::CommandOf(*popup->actions().at(9)), resources::CommandAnnotate);
    }
}

TEST_F(ResultsListTest, CopyMenuAnnotatesOneRowWithAVersionAsTheResultsMenuDoes)
{
    struct Case
    {
        const char* name;
        std::vector<int> selected;
        MenuState annotate;
    };
    // The deleted row is the telling case: a single row is selected, but without a version there
    // is nothing to annotate, so the item keeps its plain title and is grayed.
    const Case cases[] = {
        {"none", {}, {"&Annotate", false}},
        {"one", {3}, {"&Annotate Version 9", true}},
        {"a deleted one", {2}, {"&Annotate", false}},
        {"two", {0, 3}, {"&Annotate", false}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Select(row.selected);
        const auto menu = m_List.CreateCopyMenu();
        ASSERT_TRUE(menu);
        const QMenu* popup = resources::FirstPopup(*menu);
        ASSERT_TRUE(popup);
        const QAction* item = popup->actions().at(4);
        EXPECT_EQ(resources::CommandOf(*item), resources::CommandAnnotate);
        EXPECT_EQ((MenuState{item->text(), item->isEnabled()}), row.annotate);
    }
}

TEST_F(ResultsListTest, ResultsMenuTitleForOneRowWithoutOrWithAnAmpersandPath)
{
    // misc.bin has an empty path, so although one row is selected the title gets no parentheses.
    Select({4});
    auto menu = m_List.CreateResultsMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(resources::FirstPopup(*menu)->actions().at(0)->text(), "Run &Visual SourceSafe");
    // The path's "&" shows as itself.
    Select({2});
    menu = m_List.CreateResultsMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(resources::FirstPopup(*menu)->actions().at(0)->text(), "Run &Visual SourceSafe ($/Proj/R&&D)");
}

// Picks the item with the command in whichever popup opens next, as a user would.
void ChooseInNextPopup(int command)
{
    // Must be called before the popup is opened: opening it does not return until an item is
    // chosen, and the timer fires in the event loop that runs meanwhile. If the active popup is
    // not a menu, nothing is pressed.
    QTimer::singleShot(0, [command] {
        QWidget* popup = QApplication::activePopupWidget();
        auto* menu = qobject_cast<QMenu*>(popup);
        if (!menu)
            return;
        for (QAction* action : menu->actions())
            if (resources::CommandOf(*action) == command)
                menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
    });
}

TEST_F(ResultsListTest, ContextMenuOverTheListSendsTheChosenCommand)
{
    QSignalSpy commands(&m_List, &ResultsList::CommandChosen);
    // Select All is grayed when no row is selected, so a row has to be selected before the item
    // can be chosen.
    Select({1});
    ChooseInNextPopup(resources::CommandSelectAll);
    // The event carries the same point twice, relative to the viewport and on the screen. It is
    // sent straight to the viewport, as a right click there would be.
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(20, 20), m_List.viewport()->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(m_List.viewport(), &request);
    ASSERT_EQ(commands.count(), 1);
    EXPECT_EQ(commands.at(0).at(0).toInt(), resources::CommandSelectAll);

    // A request over the header is not one over the list.
    EXPECT_EQ(m_List.header()->contextMenuPolicy(), Qt::PreventContextMenu);
}

TEST_F(ResultsListTest, CopyMenuOpensBesideItsButtonAndSendsItsCommands)
{
    QWidget window;
    QPushButton button(QStringLiteral("&Copy Results >"), &window);
    button.setGeometry(40, 30, 90, 24);
    window.show();
    // The button spans 40 to 130 horizontally and its top is at 30, so the menu opens at its top
    // right corner.
    EXPECT_EQ(ResultsList::CopyMenuPosition(button), window.mapToGlobal(QPoint(130, 30)));

    QSignalSpy commands(&m_List, &ResultsList::CommandChosen);
    // Cancel is an ordinary command to the list: choosing it emits CommandChosen like the other
    // items, so a receiver has to expect it.
    ChooseInNextPopup(resources::CommandCancel);
    m_List.ShowCopyMenu(button);
    ASSERT_EQ(commands.count(), 1);
    EXPECT_EQ(commands.at(0).at(0).toInt(), resources::CommandCancel);
}

// Whether any pixel of the rectangle is as dark a grey as the arrow.
bool HasArrowPixels(const QImage& image, const QRect& area)
{
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence the
    // "<=" in both loops.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Grey means that red lies within 12 of green and of blue, and dark means below 180.
            // (128, 128, 128) passes, while a light header ground such as (240, 240, 240) and a
            // blue such as (0, 120, 215) do not.
            if (pixel.red() < 180 && std::abs(pixel.red() - pixel.green()) < 12 &&
                std::abs(pixel.red() - pixel.blue()) < 12)
                return true;
        }
    return false;
}

TEST_F(ResultsListTest, HeaderDrawsTheArrowRightJustifiedInTheImageColumn)
{
    QHeaderView* header = m_List.header();
    const int width = header->sectionSize(0);
    // The right half of the image column's header, inside its frame.
    const QRect arrowArea(width / 2, 2, width / 2 - 3, header->height() - 4);
    // With the initial width of 24 the two areas cover columns 12 to 20 and 2 to 9. The margins
    // leave out the frame, whose lines might otherwise pass for arrow pixels.
    const QRect leftArea(2, 2, width / 2 - 4, header->height() - 4);
    // The list starts out sorted by column 0, so the arrow is there without a click.
    const QImage sorted = header->grab().toImage();
    EXPECT_TRUE(HasArrowPixels(sorted, arrowArea));
    EXPECT_FALSE(HasArrowPixels(sorted, leftArea));

    // Choosing another sort column is enough to move the arrow away; the rows need not be sorted
    // for the header to change.
    m_List.Store().SetSortColumn(5, SortDirection::Toggle);
    const QImage unsorted = header->grab().toImage();
    EXPECT_FALSE(HasArrowPixels(unsorted, arrowArea));
}

TEST(ListImages, AreDistinctPicturesOfTheirSizes)
{
    std::vector<QImage> rows;
    for (int index = 0; index < resources::RowImageCount; ++index) {
        const QImage image = resources::RowImage(index);
        EXPECT_EQ(image.size(), QSize(16, 16));
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "a transparent ground, image " << index;
        // Compares each image with all those before it, so every pair is covered once.
        for (const QImage& other : rows)
            EXPECT_NE(image, other) << "image " << index;
        rows.push_back(image);
    }
    // Valid indexes run from 0 to 3. Both neighbours give a null image, and -1 is also the sort
    // value of a row whose kind has no image.
    EXPECT_TRUE(resources::RowImage(-1).isNull());
    EXPECT_TRUE(resources::RowImage(4).isNull());
    const QImage descending = resources::SortArrowImage(0);
    const QImage ascending = resources::SortArrowImage(1);
    EXPECT_EQ(descending.size(), QSize(8, 16));
    EXPECT_EQ(ascending.size(), QSize(8, 16));
    EXPECT_NE(descending, ascending);
    EXPECT_TRUE(resources::SortArrowImage(2).isNull());
}

} // namespace
} // namespace qm::results
