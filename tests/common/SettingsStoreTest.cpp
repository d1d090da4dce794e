// Values written to the settings store read back unchanged after the store is reopened, and a
// missing or unreadable value reads as the default the caller gives.
#include "common/SettingsStore.h"
#include "tests/support/TemporarySettings.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <climits>

namespace qm {
namespace {

TEST(SettingsStoreTest, MissingValuesReadAsTheDefaultGiven)
{
    test::TemporarySettings settings;
    const SettingsStore& store = settings.Store();
    EXPECT_EQ(store.GetProfileInt(QStringLiteral("Pos"), QStringLiteral("TopLeft"), -1), -1);
    EXPECT_EQ(store.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("Recursive"), 1), 1);
    EXPECT_EQ(store.GetProfileString(QStringLiteral("Settings"), QStringLiteral("Database"), QString()), QString());
    EXPECT_EQ(store.GetProfileString(QStringLiteral("DiffTool"), QStringLiteral("Path"), QStringLiteral("meld")),
              QStringLiteral("meld"));
}

TEST(SettingsStoreTest, UnreadableIntegerReadsAsTheDefault)
{
    test::TemporarySettings settings;
    settings.Store().WriteProfileString(QStringLiteral("Settings"), QStringLiteral("Recursive"), QStringLiteral("yes"));
    settings.Store().WriteProfileString(QStringLiteral("Settings"), QStringLiteral("SortColumn"), QString());
    EXPECT_EQ(settings.Store().GetProfileInt(QStringLiteral("Settings"), QStringLiteral("Recursive"), 1), 1);
    EXPECT_EQ(settings.Store().GetProfileInt(QStringLiteral("Settings"), QStringLiteral("SortColumn"), 7), 7);
}

TEST(SettingsStoreTest, ValuesSurviveReopeningTheStore)
{
    struct Text
    {
        const char* name;
        QString value;
    };
    const Text texts[] = {
        {"empty", QString()},
        {"spaces around", QStringLiteral("  bob  ")},
        {"comma", QStringLiteral("a, b")},
        {"quotes and backslashes", QStringLiteral("c:\\a \"b\" 'c'")},
        {"ini syntax", QStringLiteral("x=y;#z [Pos]")},
        {"tab and line breaks", QStringLiteral("one\ttwo\r\nthree")},
        {"non-ASCII", QString::fromUtf8("名前 é ß")},
        {"dollar path", QStringLiteral("$/Proj/src")},
    };
    struct Number
    {
        const char* name;
        int value;
    };
    const Number numbers[] = {{"zero", 0}, {"minus one", -1}, {"largest", INT_MAX}, {"smallest", INT_MIN}};

    test::TemporarySettings settings;
    int index = 0;
    for (const Text& text : texts)
        settings.Store().WriteProfileString(
            QStringLiteral("Settings"), QStringLiteral("Text%1").arg(index++), text.value);
    index = 0;
    for (const Number& number : numbers)
        settings.Store().WriteProfileInt(QStringLiteral("Pos"), QStringLiteral("Number%1").arg(index++), number.value);
    settings.Settings().sync();

    QSettings reopened(settings.FilePath(), QSettings::IniFormat);
    SettingsStore store(reopened);
    index = 0;
    for (const Text& text : texts) {
        SCOPED_TRACE(text.name);
        EXPECT_EQ(store.GetProfileString(
                      QStringLiteral("Settings"), QStringLiteral("Text%1").arg(index++), QStringLiteral("missing")),
                  text.value);
    }
    index = 0;
    for (const Number& number : numbers) {
        SCOPED_TRACE(number.name);
        EXPECT_EQ(store.GetProfileInt(QStringLiteral("Pos"), QStringLiteral("Number%1").arg(index++), 12345),
                  number.value);
    }
}

TEST(SettingsStoreTest, SectionsKeepTheirOwnValues)
{
    test::TemporarySettings settings;
    settings.Store().WriteProfileString(QStringLiteral("Settings"), QStringLiteral("Path"), QStringLiteral("ssexp"));
    settings.Store().WriteProfileString(QStringLiteral("DiffTool"), QStringLiteral("Path"), QStringLiteral("meld"));
    EXPECT_EQ(settings.Store().GetProfileString(QStringLiteral("Settings"), QStringLiteral("Path"), QString()),
              QStringLiteral("ssexp"));
    EXPECT_EQ(settings.Store().GetProfileString(QStringLiteral("DiffTool"), QStringLiteral("Path"), QString()),
              QStringLiteral("meld"));
    EXPECT_EQ(settings.Store().GetProfileString(QStringLiteral("Pos"), QStringLiteral("Path"), QStringLiteral("none")),
              QStringLiteral("none"));
}

} // namespace
} // namespace qm
