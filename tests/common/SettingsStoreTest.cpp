// SPDX-License-Identifier: MIT
// Values written to the settings store read back unchanged after the store is reopened, a
// missing, unreadable or over-long value reads as its default, a settings file that must not be
// read is refused without blocking, and a write that fails keeps the old file.
#include "common/SettingsStore.h"
#include "common/UserSettings.h"
#include "tests/support/ProfileValues.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TemporarySettings.h"
#include "tests/support/WriteOverrideDropped.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <map>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>

namespace qm {
namespace {

TEST(SettingsStoreTest, MissingValuesReadAsTheDefaultGiven)
{
    test::TemporarySettings settings;
    const SettingsStore& store = settings.Store();
    // The defaults differ from call to call, so a store that answered with a fixed 0 or an empty
    // text would fail.
    EXPECT_EQ(test::GetProfileInt(store, QStringLiteral("Pos"), QStringLiteral("TopLeft"), -1), -1);
    EXPECT_EQ(test::GetProfileInt(store, QStringLiteral("Settings"), QStringLiteral("Recursive"), 1), 1);
    EXPECT_EQ(test::GetProfileString(store, QStringLiteral("Settings"), QStringLiteral("Database"), QString()),
              QString());
    EXPECT_EQ(test::GetProfileString(store, QStringLiteral("DiffTool"), QStringLiteral("Path"), QStringLiteral("meld")),
              QStringLiteral("meld"));
}

TEST(SettingsStoreTest, UnreadableIntegerReadsAsTheDefault)
{
    test::TemporarySettings settings;
    test::WriteProfileString(
        settings.Store(), QStringLiteral("Settings"), QStringLiteral("Recursive"), QStringLiteral("yes"));
    test::WriteProfileString(settings.Store(), QStringLiteral("Settings"), QStringLiteral("SortColumn"), QString());
    // A failed conversion in Qt gives 0. The defaults 1 and 7 are both different from that, so a 0
    // passed on by mistake shows up.
    EXPECT_EQ(test::GetProfileInt(settings.Store(), QStringLiteral("Settings"), QStringLiteral("Recursive"), 1), 1);
    EXPECT_EQ(test::GetProfileInt(settings.Store(), QStringLiteral("Settings"), QStringLiteral("SortColumn"), 7), 7);
}

TEST(SettingsStoreTest, ValuesSurviveReopeningTheStore)
{
    struct Text
    {
        const char* name;
        QString value;
    };
    // These texts hold characters that mean something in an INI file: a bare comma splits a value
    // into a list, a semicolon starts a comment, and outer spaces are lost without quotes.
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
    // The index makes the keys Text0, Text1 and so on. The reading loops below count again from 0
    // in the same order, so the rows must not be reordered between writing and reading.
    int index = 0;
    for (const Text& text : texts)
        test::WriteProfileString(
            settings.Store(), QStringLiteral("Settings"), QStringLiteral("Text%1").arg(index++), text.value);
    index = 0;
    for (const Number& number : numbers)
        test::WriteProfileInt(
            settings.Store(), QStringLiteral("Pos"), QStringLiteral("Number%1").arg(index++), number.value);
    // QSettings keeps changes in memory and writes them out at a time of its own choosing, so the
    // write is forced here.
    settings.Settings().sync();

    QSettings reopened(settings.FilePath(), QSettings::IniFormat);
    SettingsStore store(reopened);
    index = 0;
    for (const Text& text : texts) {
        SCOPED_TRACE(text.name);
        // The default is a text that no row holds. With an empty default, a lost value could not
        // be told from the row whose value is empty. The number 12345 below serves the same
        // purpose.
        EXPECT_EQ(
            test::GetProfileString(
                store, QStringLiteral("Settings"), QStringLiteral("Text%1").arg(index++), QStringLiteral("missing")),
            text.value);
    }
    index = 0;
    for (const Number& number : numbers) {
        SCOPED_TRACE(number.name);
        EXPECT_EQ(test::GetProfileInt(store, QStringLiteral("Pos"), QStringLiteral("Number%1").arg(index++), 12345),
                  number.value);
    }
}

TEST(SettingsStoreTest, SectionsKeepTheirOwnValues)
{
    test::TemporarySettings settings;
    // Both sections use the key Path, so a store that left the section out of the key would return
    // the later value, meld, for both.
    test::WriteProfileString(
        settings.Store(), QStringLiteral("Settings"), QStringLiteral("Path"), QStringLiteral("ssexp"));
    test::WriteProfileString(
        settings.Store(), QStringLiteral("DiffTool"), QStringLiteral("Path"), QStringLiteral("meld"));
    EXPECT_EQ(test::GetProfileString(settings.Store(), QStringLiteral("Settings"), QStringLiteral("Path"), QString()),
              QStringLiteral("ssexp"));
    EXPECT_EQ(test::GetProfileString(settings.Store(), QStringLiteral("DiffTool"), QStringLiteral("Path"), QString()),
              QStringLiteral("meld"));
    EXPECT_EQ(
        test::GetProfileString(settings.Store(), QStringLiteral("Pos"), QStringLiteral("Path"), QStringLiteral("none")),
        QStringLiteral("none"));
}

// A value longer than any the program writes (a damaged or hostile file) reads as the default,
// whichever way it is read, so that the window never has to lay out a megabyte of text; the
// store names each such value for the user.
TEST(SettingsStoreTest, AValueLongerThanAnyRealOneReadsAsTheDefault)
{
    test::TemporarySettings settings;
    // Exactly at the limit, and so still readable. One character more, as in Username below, is
    // too long.
    const QString longest(SettingsStore::MaxValueLength, QLatin1Char('x'));
    const SettingsStore& store = settings.Store();
    EXPECT_EQ(store.ReadProblem(), QString());
    settings.Settings().setValue(QStringLiteral("Settings/Database"), longest);
    settings.Settings().setValue(QStringLiteral("Settings/Username"), longest + QLatin1Char('x'));
    // A run of 1048576 digits would fail as an integer anyway. That it was refused for its length
    // shows in the problem text, which must name this key.
    settings.Settings().setValue(QStringLiteral("Settings/Recursive"), QString(1 << 20, QLatin1Char('1')));
    // An unquoted comma makes QSettings read a value as a list, so a list has to be measured too.
    // Its first item alone is exactly at the limit, and only together with the second is it over.
    // The key is the one that RememberedDatabase with number 3 reads.
    settings.Settings().setValue(QStringLiteral("Settings/Database03"), QStringList{longest, QStringLiteral("y")});
    EXPECT_EQ(store.GetString(Setting::Database), longest);
    // The Find calls tell a refused value from a real one by returning nothing, while the Get
    // calls put the setting's own default in its place: an empty text here and 1 for Recursive.
    EXPECT_EQ(store.FindString(Setting::Username), std::nullopt);
    EXPECT_EQ(store.GetString(Setting::Username), QString());
    EXPECT_EQ(store.FindInt(Setting::Recursive), std::nullopt);
    EXPECT_EQ(store.GetInt(Setting::Recursive), 1);
    EXPECT_EQ(store.FindString(Setting::RememberedDatabase, 3), std::nullopt);

    const QString problem = store.ReadProblem();
    EXPECT_TRUE(problem.contains(settings.FilePath())) << problem.toStdString();
    EXPECT_TRUE(problem.contains(QStringLiteral("Settings/Recursive"))) << problem.toStdString();
    EXPECT_TRUE(problem.contains(QStringLiteral("Settings/Username"))) << problem.toStdString();
    EXPECT_TRUE(problem.contains(QStringLiteral("Settings/Database03"))) << problem.toStdString();
    // The comma keeps this from matching Settings/Database03, which is rightly in the text.
    EXPECT_FALSE(problem.contains(QStringLiteral("Settings/Database,"))) << "a value of the limit is read";
    EXPECT_TRUE(problem.contains(QStringLiteral("defaults"))) << problem.toStdString();
}

// Settings files that must not be read: one that is no regular file would block the start-up
// (a FIFO without a writer) or cannot be a settings file (a folder, a device that never ends),
// one far too large would stall it. None of them is opened for long or read.
TEST(SettingsStoreTest, OnlyRegularFilesOfASettingsFileSizeAreRead)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString fifo = folder.filePath(QStringLiteral("fifo.conf"));
    // Opening a FIFO for reading waits until somebody opens it for writing. Nobody does here, so
    // code that opened it before checking its type would hang the test.
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString large = folder.filePath(QStringLiteral("large.conf"));
    {
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte over the limit. Resizing sets the length without any content being written, and
        // the length is all the check needs.
        ASSERT_TRUE(file.resize(UserSettings::MaxFileSize + 1));
    }
    const QString small = folder.filePath(QStringLiteral("small.conf"));
    {
        QFile file(small);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Settings]\nRecursive=0\n");
    }
    const QString zero = folder.filePath(QStringLiteral("zero.conf"));
    // A link to the device, so the check has to judge what the link leads to and not the link
    // itself.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    // A null Says means the path is not refused. A missing file is among those, since there is
    // none before the first write. A path below a regular file is different: the system reports
    // that it is not a directory, and this counts as a failure to read.
    const struct
    {
        const char* Name;
        QString Path;
        const char* Says;
    } rows[] = {
        {"missing", folder.filePath(QStringLiteral("none.conf")), nullptr},
        {"regular", small, nullptr},
        {"fifo", fifo, "is not a regular file"},
        {"folder", folder.path(), "is not a regular file"},
        {"device", zero, "is not a regular file"},
        {"too large", large, "is larger than any settings file (4194305 bytes)"},
        {"under a file", small + QStringLiteral("/x.conf"), "cannot be read: Not a directory"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        const QString refusal = UserSettings::RefusalOf(row.Path);
        if (row.Says == nullptr) {
            EXPECT_EQ(refusal, QString());
        } else {
            EXPECT_EQ(refusal, row.Path + QLatin1Char(' ') + QLatin1String(row.Says));
        }
    }

    // The user's store over such a file opens at once, reads the defaults and takes values.
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    // The folders are made first because mkfifo does not create the parents of its path.
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("config/Marrowfen")));
    const QString userFile = folder.filePath(QStringLiteral("config/Marrowfen/Quillmark.conf"));
    ASSERT_EQ(::mkfifo(userFile.toLocal8Bit().constData(), 0600), 0);
    // Qt looks for the user's settings under this variable on Linux. It points into the temporary
    // folder only while UserSettings is built and is put back before the checks, so that a failing
    // one cannot leave it changed for later tests.
    qputenv("XDG_CONFIG_HOME", folder.filePath(QStringLiteral("config")).toLocal8Bit());
    UserSettings user;
    qputenv("XDG_CONFIG_HOME", saved);
    SettingsStore& store = user.Store();
    // The store has to work on some other file. Writing to the FIFO would block just as reading it
    // would.
    EXPECT_NE(store.Settings().fileName(), userFile);
    EXPECT_TRUE(store.ReadProblem().contains(userFile + QStringLiteral(" is not a regular file")))
        << store.ReadProblem().toStdString();
    EXPECT_EQ(store.GetInt(Setting::Recursive), 1);
    // The default is 1, so reading 0 afterwards proves that the value was taken.
    store.WriteInt(Setting::Recursive, 0);
    EXPECT_EQ(store.GetInt(Setting::Recursive), 0);
    EXPECT_EQ(store.Sync(), QString());
}

// The files of a folder, by name, and their bytes.
std::map<QString, QByteArray> FilesIn(const QString& path)
{
    std::map<QString, QByteArray> files;
    // Hidden and System are needed to catch what a plain listing leaves out: a temporary file
    // whose name starts with a dot, or an entry that is no regular file.
    for (const QFileInfo& entry : QDir(path).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile file(entry.filePath());
        // A file that cannot be opened gets a marker instead of empty bytes, so it does not
        // compare equal to an empty file.
        files[entry.fileName()] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    }
    return files;
}

// The written file is read back and compared with what the store holds: texts of every shape
// compare equal after the round trip, so that a good write is never taken for a failed one.
TEST(SettingsStoreTest, ASyncOfTextsOfEveryShapeIsTakenAsWritten)
{
    // QSettings marks its own encoded values with a leading @, as in @Variant(...). A plain text
    // that starts the same way must be escaped, or it would come back as something else.
    const QString texts[] = {
        QString(),
        QStringLiteral("  bob  "),
        QStringLiteral("a, b"),
        QStringLiteral("c:\\a \"b\" 'c'"),
        QStringLiteral("x=y;#z [Pos]"),
        QStringLiteral("one\ttwo\r\nthree"),
        QString::fromUtf8("\xe5\x90\x8d\xe5\x89\x8d \xc3\xa9 \xc3\x9f"),
        QStringLiteral("@Variant(not one)"),
        QString(SettingsStore::MaxValueLength, QLatin1Char('x')),
    };
    test::TemporarySettings settings;
    SettingsStore& store = settings.Store();
    int number = 1;
    for (const QString& text : texts)
        store.WriteString(Setting::RememberedDatabase, text, number++);
    // The numbers start at 1 and the counter ends one past the last text: nine texts leave it at
    // 10, so the count written is 9.
    store.WriteInt(Setting::DatabaseCount, number - 1);
    store.WriteInt(Setting::TopLeft, INT_MIN);
    EXPECT_EQ(store.Sync(), QString());
    EXPECT_EQ(store.Sync(), QString()) << "nothing pending";
    // Only the settings file itself may remain, with no temporary or lock file next to it.
    EXPECT_EQ(FilesIn(QFileInfo(settings.FilePath()).path()).size(), 1u);
    QSettings reopened(settings.FilePath(), QSettings::IniFormat);
    const SettingsStore read(reopened);
    number = 1;
    for (const QString& text : texts)
        EXPECT_EQ(read.GetString(Setting::RememberedDatabase, number++), text);
}

// A file system that takes no more than a kilobyte in any file, as a full disk would, for as long
// as this lives.
class FileSizeLimit
{
public:
    // The limit holds for the whole process and for every file it writes, the test's own log
    // included, so an object of this class should live no longer than the write under test.
    FileSizeLimit()
    {
        ::getrlimit(RLIMIT_FSIZE, &m_Saved);
        // A write past the limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored the write fails with "File too large" instead. This has to come before
        // the limit is lowered.
        m_Signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = m_Saved;
        // Only the soft limit changes. A process without privileges may raise that again up to the
        // hard limit, but could never raise a lowered hard limit.
        small.rlim_cur = 1024;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_Saved);
        // The signal goes back to its old handling only after the limit is lifted, so no write in
        // between can end the process.
        std::signal(SIGXFSZ, m_Signal);
    }
    // A copy would lift the limit when it is destroyed, while the first object still relies on it.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_Saved{};
    void (*m_Signal)(int) = nullptr;
};

// A settings write that fails says why, with the system's reason, and leaves the folder as it
// was: the old file whole, nothing beside it.
TEST(SettingsStoreTest, AWriteThatFailsIsToldAndLeavesTheOldFile)
{
    enum class Fault
    {
        None,
        Full,
        ReadOnlyFile,
        ReadOnlyFolder,
    };
    // OldFile tells whether a settings file exists beforehand. Without one, a failed write must
    // leave the folder empty, not with a partial file.
    const struct
    {
        const char* Name;
        Fault Injected;
        bool OldFile;
        const char* Says;
    } rows[] = {
        {"written", Fault::None, true, nullptr},
        {"first written", Fault::None, false, nullptr},
        {"full", Fault::Full, true, "the file cannot be written (File too large)"},
        {"full, first write", Fault::Full, false, "the file cannot be written (File too large)"},
        {"read-only file", Fault::ReadOnlyFile, true, "the file cannot be written (Permission denied)"},
        {"read-only folder", Fault::ReadOnlyFolder, true, "the file cannot be written (Permission denied)"},
    };
    const QByteArray old = "[Settings]\nDatabase=/old/srcsafe.ini\nRecursive=0\n";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        // Declared before the QSettings, so it is destroyed after it, and the folder still exists
        // while the settings object closes.
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("Quillmark.conf"));
        if (row.OldFile) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        // Taken before the settings are opened, so anything that opening or writing adds to the
        // folder shows up in the comparison.
        const std::map<QString, QByteArray> before = FilesIn(folder.path());
        QSettings settings(path, QSettings::IniFormat);
        SettingsStore store(settings);
        // 4000 characters cannot fit in the 1024 bytes that FileSizeLimit allows, while the old
        // file is far smaller than that.
        store.WriteString(Setting::Database, QString(4000, QLatin1Char('n')));
        store.WriteInt(Setting::SortColumn, 3);
        if (row.Injected == Fault::ReadOnlyFile) {
            // The modes are changed only after the old file and the new values are in place, so
            // that the write in Sync is what meets them.
            ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner));
        }
        if (row.Injected == Fault::ReadOnlyFolder) {
            ASSERT_TRUE(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
        }
        QString failure;
        {
            const test::WriteOverrideDropped dropped;
            if (row.Injected == Fault::ReadOnlyFile || row.Injected == Fault::ReadOnlyFolder) {
                // A privileged process may write despite the modes, and then the expected failure
                // cannot occur. The probe tries the very thing the row forbids: opening the file
                // itself, or creating one in the folder. Append keeps it from emptying the file.
                QFile probe(row.Injected == Fault::ReadOnlyFile ? path : folder.filePath(QStringLiteral("probe")));
                if (probe.open(QIODevice::WriteOnly | QIODevice::Append)) {
                    probe.remove();
                    // Needed before leaving, as the temporary folder cannot delete its contents
                    // while it is read-only. The skip ends the whole test, not just this row.
                    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                    GTEST_SKIP() << "this process writes where the modes say it may not";
                }
            }
            // The limit starts only in the rows that ask for it and ends with this block, right
            // after Sync. The checks below can then write files and messages freely.
            std::optional<FileSizeLimit> full;
            if (row.Injected == Fault::Full)
                full.emplace();
            failure = store.Sync();
        }
        // The folder has to be writable again for its removal at the end of the row.
        QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (row.Says == nullptr) {
            EXPECT_EQ(failure, QString());
            EXPECT_FALSE(store.HasUnsavedValues());
            QSettings written(path, QSettings::IniFormat);
            EXPECT_EQ(written.value(QStringLiteral("Settings/Database")).toString().size(), 4000);
            EXPECT_EQ(FilesIn(folder.path()).size(), 1u) << "nothing is left beside the file";
            continue;
        }
        EXPECT_EQ(failure, QLatin1String(row.Says));
        EXPECT_TRUE(store.HasUnsavedValues());
        // Names and bytes are both compared, so a shortened old file and a leftover temporary file
        // would each be noticed.
        EXPECT_EQ(FilesIn(folder.path()), before);
        // The old file has no such key, so 3 can only come from the values held in memory.
        EXPECT_EQ(store.GetInt(Setting::SortColumn), 3) << "the values stay in effect for the run";
    }
}

// On a disk that really is full, the same: the system's reason, and the old file as it was.
TEST(SettingsStoreTest, AWriteToAFullDiskIsToldAndLeavesTheOldFile)
{
    const test::SmallDisk disk(64);
    // Without the mounted disk there is nothing to fill, so the test is skipped with the reason
    // the helper gives.
    if (!disk.IsMounted())
        GTEST_SKIP() << disk.SkipReason().toStdString();
    const QString path = disk.Path() + QStringLiteral("/Quillmark.conf");
    const QByteArray old = "[Settings]\nDatabase=/old/srcsafe.ini\n";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(old), old.size());
    }
    // The old file has to be on the disk before it is filled, and the listing is taken after, so
    // that whatever the filling leaves there counts as part of the state to be kept.
    disk.Fill();
    const std::map<QString, QByteArray> before = FilesIn(disk.Path());
    QSettings settings(path, QSettings::IniFormat);
    SettingsStore store(settings);
    store.WriteString(Setting::Database, QString(8000, QLatin1Char('n')));
    // The reason differs from the "File too large" of the size limit above, which shows that the
    // system's own error is passed on and not a fixed text.
    EXPECT_EQ(store.Sync(), QStringLiteral("the file cannot be written (No space left on device)"));
    EXPECT_EQ(FilesIn(disk.Path()), before);
    EXPECT_EQ(store.GetString(Setting::Database).size(), 8000) << "the value stays in effect for the run";
}

} // namespace
} // namespace qm
