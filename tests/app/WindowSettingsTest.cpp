// SPDX-License-Identifier: MIT
// The main window's lasting values: read once at start-up, written once at a normal close;
// the window's rectangle in 16-bit halves, the remembered databases, the columns, the sort.
#include "app/WindowPlacement.h"
#include "resources/MainDialogTable.h"
#include "results/ResultsList.h"
#include "sourcesafe/ProjectTree.h"
#include "tests/app/AppWindowFixture.h"
#include "tests/support/ProfileValues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace qm::test {
namespace {

using namespace qm::resources;

// The group for the databases, columns and sort. The window's rectangle is kept apart under "Pos",
// which is why ReadInt takes the section as an argument.
static const QString Section = QStringLiteral("Settings");

// The helpers go to the store directly, past the window. A test seeds values before it opens a
// window, or closes one and then reads what it wrote; a restart is two windows opened in turn over
// the same store.
class WindowSettingsTest : public AppWindowFixture
{
protected:
    // The default is a number that no test expects, so an entry missing from the store fails its
    // comparison instead of passing as 0.
    int ReadInt(const QString& section, const QString& name, int missing = -999)
    {
        return GetProfileInt(Settings.Store(), section, name, missing);
    }
    QString ReadString(const QString& name) { return GetProfileString(Settings.Store(), Section, name, QString()); }
    // Names count from 1 and have at least two digits: paths[0] goes to Database01, paths[99] to
    // Database100. Entries beyond the count that are already stored stay there.
    void WriteDatabases(const QStringList& paths)
    {
        WriteProfileInt(Settings.Store(), Section, QStringLiteral("DatabaseCount"), static_cast<int>(paths.size()));
        for (int i = 0; i < paths.size(); ++i)
            WriteProfileString(Settings.Store(), Section, QString::asprintf("Database%02d", i + 1), paths[i]);
    }
    static QStringList Entries(const app::CQuillmarkDlg& window)
    {
        QStringList entries;
        for (int i = 0; i < window.Databases().count(); ++i)
            entries.append(window.Databases().itemText(i));
        return entries;
    }
    // The header is asked by logical index, so widths[2] is column 2 even if the columns were
    // moved on screen.
    static std::vector<int> ColumnWidths(const app::CQuillmarkDlg& window)
    {
        std::vector<int> widths;
        const QHeaderView* header = window.Results().header();
        for (int column = 0; column < header->count(); ++column)
            widths.push_back(header->sectionSize(column));
        return widths;
    }
};

// The low half of each value is x, the high half y, and the second value holds the edges just past
// the rectangle: QRect(10, 20, 630, 460) gives 10 + 630 = 640 = 0x0280 and 20 + 460 = 480 =
// 0x01E0, packed as 0x01E00280. A negative edge keeps its low 16 bits, so -700 becomes 0xFD44.
TEST(WindowPlacementTest, EdgesPackIntoSixteenBitHalves)
{
    struct Case
    {
        const char* Name;
        QRect Rect;
        std::uint32_t TopLeft;
        std::uint32_t BottomRight;
    };
    const Case cases[] = {
        {"on the primary screen", QRect(10, 20, 630, 460), 0x0014000Au, 0x01E00280u},
        {"left of the primary screen", QRect(-700, 5, 640, 480), 0x0005FD44u, 0x01E5FFC4u},
        {"above the primary screen", QRect(0, -600, 640, 480), 0xFDA80000u, 0xFF880280u},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Name);
        const auto [topLeft, bottomRight] = app::PackRect(row.Rect);
        EXPECT_EQ(static_cast<std::uint32_t>(topLeft), row.TopLeft);
        EXPECT_EQ(static_cast<std::uint32_t>(bottomRight), row.BottomRight);
    }
    // Read back, each half is unsigned: a rectangle stored from negative edges turns large or
    // inverted and lies on no screen.
    EXPECT_EQ(app::UnpackRect(0x0014000A, 0x01E00280), QRect(10, 20, 630, 460));
    // The edge stored from -700 comes back as 64836, far to the right of the screen below, so the
    // rectangle is judged to be on no screen.
    EXPECT_EQ(app::UnpackRect(0x0005FD44, 0x01E5FFC4).left(), 0xFD44);
    const QList<QRect> screens = {QRect(0, 0, 1280, 1024)};
    EXPECT_TRUE(app::LiesOnScreen(QRect(10, 20, 630, 460), screens));
    // 80 by 24 pixels of it overlap the 1280 by 1024 screen.
    EXPECT_TRUE(app::LiesOnScreen(QRect(1200, 1000, 640, 480), screens)) << "partly on the screen is enough";
    EXPECT_FALSE(app::LiesOnScreen(app::UnpackRect(0x0005FD44, 0x01E5FFC4), screens));
    // Here the top edge is the one that wraps: -600 comes back as 64936, far below the screen.
    EXPECT_FALSE(
        app::LiesOnScreen(app::UnpackRect(static_cast<int>(0xFDA80000u), static_cast<int>(0xFF880280u)), screens));
    EXPECT_FALSE(app::LiesOnScreen(QRect(2000, 2000, 100, 100), screens));
}

TEST_F(WindowSettingsTest, FirstRunWithAnEmptyStore)
{
    const auto window = OpenWindow();
    const QSize templateSize = window->size();
    EXPECT_TRUE(Control<QCheckBox>(*window, IdRecursive)->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(*window, IdIgnoreDeleted)->isChecked());
    EXPECT_EQ(window->Databases().count(), 0);
    EXPECT_EQ(window->Databases().currentIndex(), -1);
    EXPECT_EQ(window->UserName(), app::DatabaseSelection::DefaultUserName());
    EXPECT_EQ(Control<QLineEdit>(*window, IdUserName)->text(), app::DatabaseSelection::DefaultUserName());
    EXPECT_EQ(window->Tree().topLevelItemCount(), 0);
    EXPECT_FALSE(Control(*window, IdReport)->isEnabled());
    // No width is stored: the columns fit the list (the window's tests of the widths show how).
    EXPECT_TRUE(window->Results().FitsColumnsToWidth());
    EXPECT_EQ(window->Results().Store().SortColumn(), 0);
    EXPECT_TRUE(window->Results().Store().SortAscending());
    EXPECT_EQ(window->size(), templateSize);
}

// The inner scope closes and destroys the first window before the second is built, so what the
// second one shows has come back from the store.
TEST_F(WindowSettingsTest, SettingsSurviveARestart)
{
    RememberDatabase();
    QRect placed;
    {
        const auto window = OpenWindow();
        ShowWindow(*window);
        window->setGeometry(QRect(30, 40, 700, 520));
        // The window system may apply a new geometry later, so the test waits for it before taking
        // the rectangle it will compare with.
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->geometry() == QRect(30, 40, 700, 520); }));
        placed = window->geometry();
        Control<QLineEdit>(*window, IdUserName)->setText(QStringLiteral("builder"));
        Control<QCheckBox>(*window, IdRecursive)->setChecked(false);
        Control<QCheckBox>(*window, IdIgnoreDeleted)->setChecked(false);
        window->Selection().AddDatabase(QStringLiteral("/databases/other/srcsafe.ini"));
        window->Results().header()->resizeSection(2, 123);
        window->Results().Store().SetSortColumn(3, results::SortDirection::Descending);
        window->SetSourceSafeExplorerPath(QStringLiteral("/opt/vss/ssexp"));
        window->close();
    }
    EXPECT_EQ(ReadInt(QStringLiteral("Pos"), QStringLiteral("TopLeft")), app::PackEdges(placed.left(), placed.top()));

    const auto window = OpenWindow();
    EXPECT_EQ(window->geometry(), placed);
    EXPECT_EQ(window->UserName(), QStringLiteral("builder"));
    EXPECT_FALSE(window->Recursive());
    EXPECT_FALSE(window->IgnoreDeleted());
    EXPECT_EQ(Entries(*window), QStringList({QStringLiteral("/databases/other/srcsafe.ini"), IniPath}));
    // The last database opens with the stored name and no password; this one needs none.
    EXPECT_EQ(window->DatabasePath(), IniPath);
    EXPECT_EQ(window->ProjectPath(), QStringLiteral("$/"));
    EXPECT_EQ(ColumnWidths(*window)[2], 123);
    EXPECT_EQ(window->Results().Store().SortColumn(), 3);
    EXPECT_FALSE(window->Results().Store().SortAscending());
    EXPECT_EQ(window->SourceSafeExplorerPath(), QStringLiteral("/opt/vss/ssexp"));
}

TEST_F(WindowSettingsTest, PasswordIsNeverWritten)
{
    const QString password = QStringLiteral("Zq7-unlikely-secret");
    {
        const auto window = OpenWindow();
        ShowWindow(*window);
        QTest::keyClicks(Control(*window, IdPassword), password);
        // Shows that the window holds the password when it closes, so its absence from the file
        // means something.
        EXPECT_EQ(window->Password(), password);
        window->close();
    }
    const QByteArray text = StoreFileText();
    // The absence checks below would pass on an empty file.
    ASSERT_FALSE(text.isEmpty());
    EXPECT_FALSE(text.contains(password.toUtf8()));
    EXPECT_FALSE(text.contains("Password"));
}

TEST_F(WindowSettingsTest, DatabasesAreWrittenBackSorted)
{
    // Seeded out of order, so that writing the list back as it was read would leave b in
    // Database01 and fail.
    WriteDatabases({QStringLiteral("c:\\b\\srcsafe.ini"),
                    QStringLiteral("c:\\a\\srcsafe.ini"),
                    QStringLiteral("c:\\c\\srcsafe.ini")});
    const auto window = OpenWindow();
    window->close();
    EXPECT_EQ(ReadInt(Section, QStringLiteral("DatabaseCount")), 3);
    EXPECT_EQ(ReadString(QStringLiteral("Database01")), QStringLiteral("c:\\a\\srcsafe.ini"));
    EXPECT_EQ(ReadString(QStringLiteral("Database02")), QStringLiteral("c:\\b\\srcsafe.ini"));
    EXPECT_EQ(ReadString(QStringLiteral("Database03")), QStringLiteral("c:\\c\\srcsafe.ini"));
}

TEST_F(WindowSettingsTest, EmptyRememberedEntryIsSkipped)
{
    // The empty entry does not end the reading: the count is 3, so the third path is still taken.
    WriteDatabases({QStringLiteral("/x/srcsafe.ini"), QString(), QStringLiteral("/y/srcsafe.ini")});
    // Values beyond the count are left alone and ignored.
    WriteProfileString(Settings.Store(), Section, QStringLiteral("Database04"), QStringLiteral("/z/srcsafe.ini"));
    const auto window = OpenWindow();
    EXPECT_EQ(Entries(*window), QStringList({QStringLiteral("/x/srcsafe.ini"), QStringLiteral("/y/srcsafe.ini")}));
}

TEST_F(WindowSettingsTest, ADamagedDatabaseCountReadsOnlyWhatTheStoreHolds)
{
    const struct
    {
        const char* Name;
        int Count;
        QStringList Entries;
    } rows[] = {
        // Read one value at a time, this count would keep the start-up busy for hours.
        {"far beyond the stored entries",
         std::numeric_limits<int>::max(),
         {QStringLiteral("/x/srcsafe.ini"), QStringLiteral("/y/srcsafe.ini")}},
        {"negative", -5, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        WriteDatabases({QStringLiteral("/y/srcsafe.ini"), QStringLiteral("/x/srcsafe.ini")});
        // Replaces the count of 2 just written. The largest int still gives the two stored paths,
        // and -5 gives none although both are stored.
        WriteProfileInt(Settings.Store(), Section, QStringLiteral("DatabaseCount"), row.Count);
        const auto window = OpenWindow();
        EXPECT_EQ(Entries(*window), row.Entries);
    }
}

TEST_F(WindowSettingsTest, MoreThanNinetyNineDatabasesGetThreeDigitNames)
{
    QStringList paths;
    // Padded to three digits so that sorting by text keeps the numeric order; without it /db100
    // would sort before /db2 and the numbered names checked below would hold other paths.
    for (int i = 1; i <= 101; ++i)
        paths.append(QStringLiteral("/db%1/srcsafe.ini").arg(i, 3, 10, QLatin1Char('0')));
    WriteDatabases(paths);
    const auto window = OpenWindow();
    EXPECT_EQ(window->Databases().count(), 101);
    window->close();
    EXPECT_EQ(ReadInt(Section, QStringLiteral("DatabaseCount")), 101);
    EXPECT_EQ(ReadString(QStringLiteral("Database99")), QStringLiteral("/db099/srcsafe.ini"));
    EXPECT_EQ(ReadString(QStringLiteral("Database100")), QStringLiteral("/db100/srcsafe.ini"));
    EXPECT_EQ(ReadString(QStringLiteral("Database101")), QStringLiteral("/db101/srcsafe.ini"));
}

TEST_F(WindowSettingsTest, RectangleOnNoScreenIsIgnored)
{
    struct Case
    {
        const char* Name;
        QRect Stored;
    };
    // 30000 still fits in a signed 16-bit half, so the last case is off the screen without any
    // wrapping; the first two are off it because their negative edge reads back as a value above
    // 64000.
    const Case cases[] = {
        {"left of the primary screen", QRect(-700, 10, 640, 480)},
        {"above the primary screen", QRect(10, -600, 640, 480)},
        {"far beyond every screen", QRect(30000, 30000, 640, 480)},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Name);
        // Opened before this case's rectangle is stored, to learn where a window goes when it
        // ignores one.
        const auto templateWindow = OpenWindow();
        const QRect templateRect = templateWindow->geometry();
        const auto [topLeft, bottomRight] = app::PackRect(row.Stored);
        WriteProfileInt(Settings.Store(), QStringLiteral("Pos"), QStringLiteral("TopLeft"), topLeft);
        WriteProfileInt(Settings.Store(), QStringLiteral("Pos"), QStringLiteral("BottomRight"), bottomRight);
        const auto window = OpenWindow();
        EXPECT_EQ(window->geometry(), templateRect);
    }
}

TEST_F(WindowSettingsTest, RectangleLargerThanTheScreensIsCutToTheirSize)
{
    // value(0) gives an empty rectangle when there is no screen; the cases are built from this
    // size, so the test stops in that event.
    const QRect screen = app::ScreenGeometries().value(0);
    ASSERT_FALSE(screen.isEmpty());
    struct Case
    {
        const char* Name;
        QRect Stored;
        QRect Placed;
    };
    // Only the size is limited, not the position: the second case keeps its left edge at 10 and so
    // still ends 10 pixels past a screen that starts at 0, and the third fits in size and is left
    // as stored.
    const Case cases[] = {
        // As large as the 16-bit halves allow: no window system can draw it.
        {"the largest a store can hold", QRect(0, 0, 65534, 65534), QRect(QPoint(0, 0), screen.size())},
        {"wider than the screen", QRect(10, 20, screen.width() + 300, 500), QRect(10, 20, screen.width(), 500)},
        {"reaching past the screen's edge",
         QRect(200, 100, 640, screen.height()),
         QRect(200, 100, 640, screen.height())},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Name);
        const auto [topLeft, bottomRight] = app::PackRect(row.Stored);
        WriteProfileInt(Settings.Store(), QStringLiteral("Pos"), QStringLiteral("TopLeft"), topLeft);
        WriteProfileInt(Settings.Store(), QStringLiteral("Pos"), QStringLiteral("BottomRight"), bottomRight);
        const auto window = OpenWindow();
        EXPECT_EQ(window->geometry(), row.Placed);
    }
}

TEST_F(WindowSettingsTest, MaximisedWindowReopensInItsNormalRectangle)
{
    QRect normal;
    {
        const auto window = OpenWindow();
        ShowWindow(*window);
        normal = window->geometry();
        window->showMaximized();
        // Both conditions are needed: the maximised state can be reported before the new geometry
        // arrives.
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->isMaximized() && window->geometry() != normal; }));
        window->close();
    }
    const auto window = OpenWindow();
    EXPECT_EQ(window->geometry(), normal);
    EXPECT_FALSE(window->isMaximized());
}

TEST_F(WindowSettingsTest, ColumnWidthsForAnotherColumnCountAreIgnored)
{
    // All eight widths are stored, so it is the count of 7 alone that makes the window pass them
    // over.
    WriteProfileInt(Settings.Store(), Section, QStringLiteral("ColumnCount"), 7);
    for (int column = 0; column < 8; ++column)
        WriteProfileInt(Settings.Store(), Section, QString::asprintf("Col%dWidth", column), 11);
    const auto window = OpenWindow();
    EXPECT_TRUE(window->Results().FitsColumnsToWidth()) << "as on a store without widths";
    for (const int width : ColumnWidths(*window))
        EXPECT_NE(width, 11);
}

TEST_F(WindowSettingsTest, SortStateIsHandedToTheListEvenOutOfRange)
{
    // 9 is past the eight columns 0 to 7. It reaches the list's store unchanged, and since none of
    // the columns is the sorted one, no header gets an image.
    WriteProfileInt(Settings.Store(), Section, QStringLiteral("SortColumn"), 9);
    WriteProfileInt(Settings.Store(), Section, QStringLiteral("SortAscending"), 0);
    const auto window = OpenWindow();
    EXPECT_EQ(window->Results().Store().SortColumn(), 9);
    EXPECT_FALSE(window->Results().Store().SortAscending());
    for (int column = 0; column < 8; ++column)
        EXPECT_EQ(window->Results().Store().HeaderImage(column), -1);
}

} // namespace
} // namespace qm::test
