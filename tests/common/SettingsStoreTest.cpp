// Values written to the settings store read back unchanged after the store is reopened, and a
// missing or unreadable value reads as the default the caller gives.
#include "common/SettingsStore.h"
#include "tests/support/TemporarySettings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <sys/stat.h>

namespace qm {
namespace {

// Nothing has been written to the store here. The integer defaults differ from 0, so a store that
// answered a plain zero for a missing key would fail.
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
    // Both keys exist but hold no number, one a word and one an empty text, so the default has to
    // come from the failed conversion and not from a missing key.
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
    // These are texts that an ini file must quote or escape to keep. An unquoted comma, for
    // instance, makes QSettings read a list instead of one string.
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
    // The ends of the int range show that no digit or sign is lost on the way through text.
    const Number numbers[] = {{"zero", 0}, {"minus one", -1}, {"largest", INT_MAX}, {"smallest", INT_MIN}};

    test::TemporarySettings settings;
    // The index makes the keys Text0, Text1 and so on. The reading loops below start again from 0
    // and go through the same arrays, so the order must stay the same in both.
    int index = 0;
    for (const Text& text : texts)
        settings.Store().WriteProfileString(
            QStringLiteral("Settings"), QStringLiteral("Text%1").arg(index++), text.value);
    index = 0;
    for (const Number& number : numbers)
        settings.Store().WriteProfileInt(QStringLiteral("Pos"), QStringLiteral("Number%1").arg(index++), number.value);
    // Writes pending changes to the file before a second QSettings is opened on its path.
    settings.Settings().sync();

    QSettings reopened(settings.FilePath(), QSettings::IniFormat);
    SettingsStore store(reopened);
    index = 0;
    for (const Text& text : texts) {
        SCOPED_TRACE(text.name);
        // The default differs from all the texts, so an empty value that was stored can be told
        // from a key that was lost.
        EXPECT_EQ(store.GetProfileString(
                      QStringLiteral("Settings"), QStringLiteral("Text%1").arg(index++), QStringLiteral("missing")),
                  text.value);
    }
    index = 0;
    for (const Number& number : numbers) {
        SCOPED_TRACE(number.name);
        // 12345 is none of the numbers written, so a lost key cannot pass for a stored value.
        EXPECT_EQ(store.GetProfileInt(QStringLiteral("Pos"), QStringLiteral("Number%1").arg(index++), 12345),
                  number.value);
    }
}

// The same key is written in two sections and read in three. The third must give its default,
// which shows that a lookup does not fall back to another section.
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

// A value longer than any the program writes (a damaged or hostile file) reads as the default,
// so that the window never has to lay out a megabyte of text.
TEST(SettingsStoreTest, AValueLongerThanAnyRealOneReadsAsTheDefault)
{
    test::TemporarySettings settings;
    // The limit is inclusive: a text of exactly MaxValueLength characters is read, and one more
    // character makes it read as the default.
    const QString longest(SettingsStore::MaxValueLength, QLatin1Char('x'));
    // Written through QSettings, not through the store, as a file changed from outside would be.
    // The store finds these values under keys of the form "section/name".
    settings.Settings().setValue(QStringLiteral("Settings/Database"), longest);
    settings.Settings().setValue(QStringLiteral("Settings/Username"), longest + QLatin1Char('x'));
    // 1 << 20 is 1048576 digits, to show that reading an integer from such a value ends in the
    // default too.
    settings.Settings().setValue(QStringLiteral("Settings/Recursive"), QString(1 << 20, QLatin1Char('1')));
    const SettingsStore& store = settings.Store();
    EXPECT_EQ(store.GetProfileString(QStringLiteral("Settings"), QStringLiteral("Database"), QString()), longest);
    EXPECT_EQ(store.GetProfileString(QStringLiteral("Settings"), QStringLiteral("Username"), QStringLiteral("me")),
              QStringLiteral("me"));
    EXPECT_EQ(store.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("Recursive"), 1), 1);
}

// Settings files that must not be read: one that is no regular file would block the start-up
// (a FIFO without a writer) or cannot be a settings file, one far too large would stall it.
TEST(SettingsStoreTest, OnlyRegularFilesOfASettingsFileSizeAreRead)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString fifo = folder.filePath(QStringLiteral("fifo.conf"));
    // Nothing opens the FIFO for writing, so a plain open for reading would wait without end. The
    // mode 0600 gives access to the owner alone.
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString large = folder.filePath(QStringLiteral("large.conf"));
    {
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte over the limit is the smallest size that must be refused. Setting the size
        // avoids writing the contents, and the end of the block closes the file before it is
        // examined.
        ASSERT_TRUE(file.resize(SettingsStore::MaxFileSize + 1));
    }
    const QString small = folder.filePath(QStringLiteral("small.conf"));
    {
        QFile file(small);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Settings]\nRecursive=0\n");
    }
    const struct
    {
        const char* Name;
        QString Path;
        // Whether the file may be read, that is, whether RefusalOf gives an empty text. A missing
        // file counts as readable, since there is nothing in it to refuse and the defaults apply.
        bool Read;
    } rows[] = {
        {"missing", folder.filePath(QStringLiteral("none.conf")), true},
        {"regular", small, true},
        {"fifo", fifo, false},
        {"folder", folder.path(), false},
        {"too large", large, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(SettingsStore::RefusalOf(row.Path).isEmpty(), row.Read)
            << SettingsStore::RefusalOf(row.Path).toStdString();
    }

    // The user's store over such a file opens at once, reads the defaults and takes values.
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    // The folders must exist first, as mkfifo does not create them.
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("config/Marrowfen")));
    const QString userFile = folder.filePath(QStringLiteral("config/Marrowfen/Quillmark.conf"));
    // The FIFO lies where the user's settings file is looked for once XDG_CONFIG_HOME points to
    // the test's folder.
    ASSERT_EQ(::mkfifo(userFile.toLocal8Bit().constData(), 0600), 0);
    // The variable is changed just for the call that opens the settings and put back at once,
    // before any check, so that other tests do not look in this temporary folder.
    qputenv("XDG_CONFIG_HOME", folder.filePath(QStringLiteral("config")).toLocal8Bit());
    const std::unique_ptr<QSettings> user = SettingsStore::OpenUserSettings();
    qputenv("XDG_CONFIG_HOME", saved);
    SettingsStore store(*user);
    // The settings must have been opened on some other path; over the FIFO itself the reads below
    // could block.
    EXPECT_NE(user->fileName(), userFile);
    EXPECT_EQ(store.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("Recursive"), 1), 1);
    store.WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("Recursive"), 0);
    // The default is still 1, so the 0 can come only from the value just written.
    EXPECT_EQ(store.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("Recursive"), 1), 0);
}

} // namespace
} // namespace qm
