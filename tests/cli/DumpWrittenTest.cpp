// SPDX-License-Identifier: MIT
// quillmark-dump on databases the project writes itself, so that its main paths are tested where
// ../shared is absent: what it lists, refused log-ins and unreadable databases, bad arguments,
// the password on standard input, and damaged items that are marked while the walk goes on.
#include "cli/ExitStatus.h"
#include "tests/cli/DumpRun.h"
#include "tests/support/FileBytes.h"
#include "tests/support/WrittenDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace qm::test {
namespace {

// The history the tests write their databases from. The users, paths, dates and counts expected
// below are those it gives, so a change to it changes them too.
const std::string SampleHistory = "sourcesafe/writer/sample/sample.history";

TEST(DumpWrittenTest, ListsEveryItemAndVersionWithItsContent)
{
    const WrittenDatabase sample = WrittenDatabase::FromHistory(SampleHistory);
    // With --password-stdin the password is the line written to the dump's standard input, here
    // Chen's "chen".
    const DumpRun run = RunDump({QStringLiteral("--user"),
                                 QStringLiteral("Chen"),
                                 QStringLiteral("--password-stdin"),
                                 QStringLiteral("--hashes"),
                                 sample.IniPath()},
                                "chen\n");
    ASSERT_TRUE(run.Finished && !run.Crashed) << run.Describe().toStdString();
    ASSERT_EQ(run.ExitCode, 0) << run.Describe().toStdString();
    QString error;
    const QJsonObject dump = ParseDump(run, &error);
    // ParseDump gives an empty object when it fails, so the reason is checked first. Otherwise the
    // checks below would only report empty lists and hide the cause.
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(dump.value(QStringLiteral("users")).toArray().size(), 4);
    QStringList paths;
    for (const QJsonValue& item : dump.value(QStringLiteral("items")).toArray())
        paths.append(item.toObject().value(QStringLiteral("path")).toString());
    // The lists are compared whole, so the order counts as well: a project comes before what it
    // holds, and the whole of $/Stockroom comes before $/Tools. The deleted notes.txt is listed
    // too, and dates.h appears once under each of its two projects.
    EXPECT_EQ(paths,
              (QStringList{"$/",
                           "$/Stockroom",
                           "$/Stockroom/docs",
                           "$/Stockroom/docs/notes.txt",
                           "$/Stockroom/docs/readme.txt",
                           "$/Stockroom/src",
                           "$/Stockroom/src/dates.h",
                           "$/Stockroom/src/main.cpp",
                           "$/Stockroom/src/report.cpp",
                           "$/Stockroom/src/stock.cpp",
                           "$/Stockroom/src/stock.h",
                           "$/Tools",
                           "$/Tools/dates.h"}));
    // toBool() gives false for a key that is absent, so this fails both when the flag is missing
    // and when the item itself is.
    EXPECT_TRUE(FindItem(dump, QStringLiteral("$/Stockroom/docs/notes.txt")).value(QStringLiteral("deleted")).toBool());

    const QJsonArray versions =
        FindItem(dump, QStringLiteral("$/Stockroom/src/main.cpp")).value(QStringLiteral("versions")).toArray();
    ASSERT_FALSE(versions.isEmpty());
    // Versions are listed newest first, so the last entry is the first version. The check above
    // keeps last() from being called on an empty array.
    const QJsonObject first = versions.last().toObject();
    EXPECT_EQ(first.value(QStringLiteral("user")).toString(), QStringLiteral("Ann"));
    EXPECT_EQ(first.value(QStringLiteral("date")).toString(), QStringLiteral("2023-01-09 09:00:00"));
    EXPECT_EQ(first.value(QStringLiteral("comment")).toString(), QStringLiteral("First version"));
    // The exact bytes of the first version, with CRLF line ends. The dump's hash is taken over the
    // content as stored, so a line end turned into a bare LF would already give another digest.
    const QByteArray content = "#include \"stock.h\"\r\n\r\nint main()\r\n{\r\n    Stock stock;\r\n"
                               "    return stock.Run();\r\n}\r\n";
    EXPECT_EQ(first.value(QStringLiteral("sha256")).toString(),
              QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex()));
}

TEST(DumpWrittenTest, ListsTheSubtreeOfTheProjectGiven)
{
    const WrittenDatabase sample = WrittenDatabase::FromHistory(SampleHistory);
    // One project is given with a slash at its end and one in the wrong letter case; both must be
    // found. The count includes the project itself: $/Stockroom/src and its five files make 6,
    // $/Tools and its one file make 2.
    for (const auto& [argument, project, count] :
         {std::tuple{"$/Stockroom/src/", "$/Stockroom/src", 6}, std::tuple{"$/tools", "$/Tools", 2}}) {
        SCOPED_TRACE(argument);
        // No --user is given, so the dump has to choose the user itself and log in with the empty
        // line as the password.
        const DumpRun run = RunDump({QStringLiteral("--project"),
                                     QLatin1String(argument),
                                     QStringLiteral("--password-stdin"),
                                     sample.IniPath()},
                                    "\n");
        QString error;
        const QJsonArray items = ParseDump(run, &error).value(QStringLiteral("items")).toArray();
        // A failed run or parse leaves no items. Stopping here shows its reason and keeps first()
        // below off an empty array.
        ASSERT_EQ(items.size(), count) << error.toStdString() << run.Describe().toStdString();
        // The path is told in the database's own spelling, not as typed: "$/tools" comes back as
        // "$/Tools".
        EXPECT_EQ(items.first().toObject().value(QStringLiteral("path")).toString(), QLatin1String(project));
    }
}

TEST(DumpWrittenTest, EachRefusalGivesItsOwnLineAndStatus2)
{
    using Damage = std::function<bool(const WrittenDatabase&)>;
    struct Row
    {
        const char* Name;
        const char* User;
        QByteArray Password;
        // Null where the database stays as written. A false result means the damage could not be
        // done, and ends the test before the dump runs.
        Damage Change;
        // A word the error line must hold, in either letter case, so that the refusal is known to
        // be for this row's reason.
        const char* Keyword;
    };
    // The first three rows are log-ins refused on an undamaged database. The other four break the
    // way to the data one step later each time: srcsafe.ini, its Data_Path, the folder and um.dat
    // within it.
    const Row rows[] = {
        {"wrong password", "Bob", "Sekrit-Pw-123\n", nullptr, "password"},
        {"empty password where one is set", "Chen", "\n", nullptr, "password"},
        {"unknown user", "Nobody", "\n", nullptr, "Nobody"},
        {"missing srcsafe.ini",
         "Ann",
         "\n",
         [](const WrittenDatabase& database) { return QFile::remove(database.IniPath()); },
         "srcsafe.ini"},
        {"srcsafe.ini without Data_Path",
         "Ann",
         "\n",
         [](const WrittenDatabase& database) {
             // The text must match the written line with its CRLF. If the writer spelled it
             // differently, nothing would be replaced, WriteFile would still succeed, and the row
             // would fail only later, because the dump is not refused.
             QByteArray ini = ReadFile(database.IniPath());
             return WriteFile(database.IniPath(), ini.replace("Data_Path = data\r\n", ""));
         },
         "Data_Path"},
        {"missing data folder",
         "Ann",
         "\n",
         [](const WrittenDatabase& database) {
             return QDir(database.Root() + QStringLiteral("/data")).removeRecursively();
         },
         "data"},
        {"data folder without um.dat",
         "Ann",
         "\n",
         [](const WrittenDatabase& database) {
             return QFile::remove(database.Root() + QStringLiteral("/data/um.dat"));
         },
         "um.dat"},
    };
    // Row names by the message they got, so rows that share a message fall under one key.
    std::map<QString, std::string> messages;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // A new database for each row, since the damage of one row would otherwise decide the
        // result of the next.
        const WrittenDatabase database = WrittenDatabase::FromHistory(SampleHistory);
        if (row.Change) {
            ASSERT_TRUE(row.Change(database));
        }
        const DumpRun run = RunDump(
            {QStringLiteral("--user"), QLatin1String(row.User), QStringLiteral("--password-stdin"), database.IniPath()},
            row.Password);
        ASSERT_TRUE(run.Finished && !run.Crashed) << run.Describe().toStdString();
        EXPECT_EQ(run.ExitCode, cli::ExitRefused) << run.Describe().toStdString();
        // A refused run leaves standard output empty, so its reader never gets part of a document.
        EXPECT_TRUE(run.Output.isEmpty());
        EXPECT_TRUE(run.HasOneErrorLine()) << run.Describe().toStdString();
        const QString message = QString::fromUtf8(run.Errors).trimmed();
        EXPECT_TRUE(message.contains(QLatin1String(row.Keyword), Qt::CaseInsensitive)) << message.toStdString();
        // Only the first row sends a password with this text, so that is the row where this check
        // can fail.
        EXPECT_FALSE(run.Errors.contains("Sekrit")) << "the password is never shown";
        // Each database has its own folder. Without the replacement, two equal messages would
        // count as different through their paths alone. The seven rows must leave six keys, one of
        // them holding two names.
        messages[QString(message).replace(database.Root(), QStringLiteral("DB"))] += row.Name;
    }
    // The two password cases may share their message; no other two do.
    EXPECT_EQ(messages.size(), std::size(rows) - 1);
}

TEST(DumpWrittenTest, BadArgumentsGiveOneLineAndStatus2AndThePasswordIsTheFirstLine)
{
    const WrittenDatabase sample = WrittenDatabase::FromHistory(SampleHistory);
    const QString ini = sample.IniPath();
    // In order: no database, an unknown option, a password given as an argument, an option without
    // its value, two databases, and an unknown encoding. Where the database is named it is a
    // readable one, so the refusal comes from the arguments.
    const std::vector<QStringList> bad{
        {},
        {QStringLiteral("--frobnicate"), ini},
        {QStringLiteral("--password"), QStringLiteral("x"), ini},
        {ini, QStringLiteral("--user")},
        {ini, ini},
        {QStringLiteral("--encoding"), QStringLiteral("cp99999"), ini},
    };
    for (const QStringList& arguments : bad) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const DumpRun run = RunDump(arguments, "\n");
        ASSERT_TRUE(run.Finished && !run.Crashed) << run.Describe().toStdString();
        EXPECT_EQ(run.ExitCode, 2) << run.Describe().toStdString();
        EXPECT_TRUE(run.HasOneErrorLine()) << run.Describe().toStdString();
        EXPECT_TRUE(run.Output.isEmpty());
    }
    // Bob's password is "bob". Were the second line or the line break taken as part of it, the
    // log-in would be refused.
    const DumpRun bob = RunDump(
        {QStringLiteral("--user"), QStringLiteral("Bob"), QStringLiteral("--password-stdin"), ini}, "bob\nnot this\n");
    EXPECT_EQ(bob.ExitCode, 0) << bob.Describe().toStdString();
    // Here --password-stdin is absent and the input is a pipe. Success shows that the text was not
    // taken as Ann's password.
    const DumpRun ann = RunDump({QStringLiteral("--user"), QStringLiteral("Ann"), ini}, "ignored without a terminal\n");
    EXPECT_EQ(ann.ExitCode, 0) << ann.Describe().toStdString();
}

TEST(DumpWrittenTest, MarksADamagedItemAndWalksOn)
{
    struct Row
    {
        const char* Name;
        const char* Damaged;
        const char* Survivor;
        std::function<bool(const WrittenDatabase&, const QString& physical)> Change;
        // True where the item file is untouched, so the versions must still be listed although
        // content is lost. False asks nothing about the versions.
        bool MetadataKept;
    };
    // Finds the physical name behind a "$/" path by dumping the database. It has to run before the
    // damage, while the item can still be read. A failed dump gives an empty name, which the
    // caller checks for.
    const auto physicalOf = [](const WrittenDatabase& database, const QString& path) {
        const DumpRun run = RunDump({QStringLiteral("--password-stdin"), database.IniPath()}, "\n");
        QString error;
        return FindItem(ParseDump(run, &error), path).value(QStringLiteral("physical")).toString();
    };
    // In all rows but the third the survivor is listed after the damaged item, so it is reached
    // only if the walk goes on. In the third it comes before, and must keep its versions despite
    // the later damage.
    const Row rows[] = {
        {"file's item file missing",
         "$/Stockroom/src/main.cpp",
         "$/Stockroom/src/stock.cpp",
         [](const WrittenDatabase& database, const QString& physical) {
             return QFile::remove(database.PhysicalFile(physical));
         },
         false},
        {"file's data file missing",
         "$/Stockroom/src/main.cpp",
         "$/Stockroom/src/stock.cpp",
         [](const WrittenDatabase& database, const QString& physical) {
             return QFile::remove(database.PhysicalFile(physical, QStringLiteral(".a")));
         },
         true},
        {"file's item file cut inside its log",
         "$/Stockroom/src/stock.cpp",
         "$/Stockroom/src/main.cpp",
         [](const WrittenDatabase& database, const QString& physical) {
             const QString path = database.PhysicalFile(physical);
             // Keeps the first 0x500 = 1280 bytes. A shorter file would be written back whole, and
             // the row would then fail for want of an error.
             return WriteFile(path, ReadFile(path).left(0x500));
         },
         false},
        {"project's data file missing",
         "$/Stockroom/docs",
         "$/Stockroom/src/main.cpp",
         [](const WrittenDatabase& database, const QString& physical) {
             return QFile::remove(database.PhysicalFile(physical, QStringLiteral(".a")));
         },
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const WrittenDatabase database = WrittenDatabase::FromHistory(SampleHistory);
        const QString physical = physicalOf(database, QLatin1String(row.Damaged));
        ASSERT_FALSE(physical.isEmpty());
        ASSERT_TRUE(row.Change(database, physical));
        // A hash needs the content of a version, so --hashes makes the dump read the contents and
        // not only list the versions.
        const DumpRun run =
            RunDump({QStringLiteral("--password-stdin"), QStringLiteral("--hashes"), database.IniPath()}, "\n");
        ASSERT_TRUE(run.Finished && !run.Crashed) << run.Describe().toStdString();
        // Damage has a status of its own: the walk was completed and the document is whole, but
        // some of its items carry errors.
        EXPECT_EQ(run.ExitCode, cli::ExitDamaged) << run.Describe().toStdString();
        QString error;
        const QJsonObject dump = ParseDump(run, &error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        const QJsonObject damaged = FindItem(dump, QLatin1String(row.Damaged));
        // The damaged item must stay in the list under its path, not drop out of it.
        ASSERT_FALSE(damaged.isEmpty());
        EXPECT_TRUE(HasError(damaged));
        if (row.MetadataKept) {
            EXPECT_FALSE(damaged.value(QStringLiteral("versions")).toArray().isEmpty());
        }
        const QJsonObject survivor = FindItem(dump, QLatin1String(row.Survivor));
        // An item absent from the dump has no error either, so the versions are checked as well to
        // show that the survivor was really read.
        EXPECT_FALSE(HasError(survivor));
        EXPECT_FALSE(survivor.value(QStringLiteral("versions")).toArray().isEmpty());
    }
}

} // namespace
} // namespace qm::test
