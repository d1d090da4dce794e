// SPDX-License-Identifier: MIT
// quillmark-dump on bad arguments, refused log-ins, unreadable and damaged databases: the
// database-wide failures end the run with one clear line and status 2, a damaged item is marked
// and the walk goes on.
#include "cli/ExitStatus.h"
#include "tests/cli/DumpRun.h"
#include "tests/support/FixtureCopy.h"
#include "tests/support/FixturePaths.h"
#include "tests/support/FixtureTwin.h"
#include "tests/support/WrittenDatabase.h"

#include <QDir>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace qm::test {
namespace {

using Damage = std::function<bool(const FixtureCopy&)>;

// Everything before the first line that starts with prefix, and everything after the next line.
bool DropIniLine(const FixtureCopy& copy, const QByteArray& prefix)
{
    // Splitting on '\n' alone leaves a '\r' at the end of its line, so the join below gives the
    // kept lines back with the line ends they had.
    QByteArrayList lines = copy.Read(QStringLiteral("srcsafe.ini")).split('\n');
    const qsizetype before = lines.size();
    // Drops each line that matches, not just the first. Case and surrounding blanks do not count:
    // with the prefix "Data_Path" a line "  DATA_PATH = data" goes too.
    lines.removeIf([&](const QByteArray& line) { return line.trimmed().toLower().startsWith(prefix.toLower()); });
    // False when no line matched, and then nothing is written. The caller asserts on this result,
    // so a row cannot pass against an ini that was never changed.
    return lines.size() < before && copy.Write(QStringLiteral("srcsafe.ini"), lines.join('\n'));
}

// One way for a run to be refused before it lists anything. The rows are filled by position, so a
// new field belongs at the end with a default, as IniMissing has, or the existing rows shift.
struct RefusalCase
{
    const char* Name;
    const char* Kind; // cases of one kind may share a message, cases of different kinds may not
    const char* Database;
    const char* User;
    // The bytes sent to standard input, line end included.
    QByteArray Password;
    // May be null, and then the copy is used as it is.
    Damage Change;       // applied to a copy of the database
    const char* Keyword; // what the message must name, whatever its wording
    // The run is given a path that does not exist, and the copy itself stays whole.
    bool IniMissing = false;
};

// Each row gets a fresh copy, so one row's damage cannot reach the next. Beside status and output,
// the messages are compared across rows: two kinds of failure with the same wording are an error
// even when each row looks right on its own.
TEST(DumpRefusalTest, EachFailureGivesItsOwnLineAndStatus2)
{
    QM_REQUIRE_FIXTURE("tiny");
    QM_REQUIRE_FIXTURE("small");
    const RefusalCase rows[] = {
        {"wrong password", "password", "small", "Admin", "Sekrit-Pw-123\n", nullptr, "password"},
        {"empty password where one is set", "password", "small", "Admin", "\n", nullptr, "password"},
        {"unknown user", "user", "tiny", "Nobody", "\n", nullptr, "Nobody"},
        {"missing srcsafe.ini", "ini", "tiny", "Admin", "\n", nullptr, "srcsafe.ini", true},
        {"srcsafe.ini without Data_Path",
         "malformed ini",
         "tiny",
         "Admin",
         "\n",
         [](const FixtureCopy& copy) { return DropIniLine(copy, "Data_Path"); },
         "Data_Path"},
        {"srcsafe.ini of binary junk",
         "malformed ini",
         "tiny",
         "Admin",
         "\n",
         [](const FixtureCopy& copy) {
             QByteArray junk(700, '\0');
             // The step 37 is odd, so 256 indices in a row give 256 different bytes: 11, 48, 85
             // and so on, wrapping at i = 7 to 270 % 256 = 14. The 700 bytes thus hold all byte
             // values, NUL and line ends among them, and are the same on each run.
             for (qsizetype i = 0; i < junk.size(); ++i)
                 junk[i] = static_cast<char>((i * 37 + 11) % 256);
             return copy.Write(QStringLiteral("srcsafe.ini"), junk);
         },
         "srcsafe.ini"},
        {"missing data folder",
         "data",
         "tiny",
         "Admin",
         "\n",
         [](const FixtureCopy& copy) { return QDir(copy.FilePath(QStringLiteral("data"))).removeRecursively(); },
         "data"},
        {"data folder without um.dat",
         "users",
         "tiny",
         "Admin",
         "\n",
         [](const FixtureCopy& copy) { return copy.Remove(QStringLiteral("data/um.dat")); },
         "um.dat"},
    };
    // Lives outside the loop because the check spans all rows.
    std::map<QString, std::string> kinds; // message without the copy's folder -> kind
    for (const RefusalCase& row : rows) {
        SCOPED_TRACE(row.Name);
        FixtureCopy copy(row.Database);
        ASSERT_TRUE(copy.IsValid());
        // A null Change is an empty std::function. Calling it would throw, so it is tested first.
        if (row.Change) {
            ASSERT_TRUE(row.Change(copy)) << "could not damage the copy";
        }
        const QString ini = row.IniMissing ? copy.FilePath(QStringLiteral("nowhere/srcsafe.ini")) : copy.IniPath();
        const DumpRun run = RunDump(
            {QStringLiteral("--user"), QLatin1String(row.User), QStringLiteral("--password-stdin"), ini}, row.Password);
        // An ASSERT leaves the whole test, so the rows after a hung or crashed run are not tried.
        // The EXPECT checks below let the other rows go on.
        ASSERT_TRUE(run.Finished && !run.Crashed) << run.Describe().toStdString();
        EXPECT_EQ(run.ExitCode, cli::ExitRefused) << run.Describe().toStdString();
        // A refused run must not leave part of a document behind for a reader of standard output.
        EXPECT_TRUE(run.Output.isEmpty()) << run.Output.left(300).toStdString();
        EXPECT_TRUE(run.HasOneErrorLine()) << run.Describe().toStdString();
        const QString message = QString::fromUtf8(run.Errors).trimmed();
        EXPECT_TRUE(message.contains(QLatin1String(row.Keyword), Qt::CaseInsensitive))
            << "the message should name " << row.Keyword << ": " << message.toStdString();
        // Looks for the start of the password used in the first row, in the raw error bytes. The
        // check runs for all rows, though only that one sends such a password.
        EXPECT_FALSE(run.Errors.contains("Sekrit")) << "the password is never shown";
        // The copy's folder becomes "DB", since otherwise the folder alone could make two equal
        // messages look different. emplace keeps an entry that is already there and returns it, so
        // known is the kind that used this wording first. The two password rows may share a line;
        // if the row without um.dat repeated the line of the missing data folder, known would say
        // "data" against "users" and the next check would fail.
        const auto known = kinds.emplace(QString(message).replace(copy.Root(), QStringLiteral("DB")), row.Kind).first;
        EXPECT_EQ(known->second, row.Kind) << "the same message as for another failure: " << message.toStdString();
    }
}

// One damage inside a database that still opens, with one item that must show it and one that must
// not be touched by it.
struct DamagedItemCase
{
    const char* Name;
    const char* Database;
    const char* User;
    Damage Change;
    const char* Damaged;  // the item that must carry an "error" member
    const char* Survivor; // an item elsewhere that must still be listed whole, without error
    // When false, nothing is checked about the versions; they need not be absent.
    bool MetadataKept;    // the damaged item still lists its versions
};

// The opposite of the refusals above: the document must be complete JSON, with the fault marked at
// its place. Looking at a survivor as well catches a walk that stops at the damage or spreads the
// error to other items.
TEST(DumpDamagedItemTest, MarksTheItemAndWalksOn)
{
    QM_REQUIRE_FIXTURE("tiny");
    QM_REQUIRE_FIXTURE("small");
    // Builds the damage now and runs it later, on the copy made for the row. The pointers are
    // captured by value and point to string literals, so they are still good when the row is run.
    // An empty suffix names the item file; the data file has a letter that differs between items,
    // ".b" in one row and ".a" in another.
    const auto remove = [](const char* physical, const char* suffix) {
        return Damage([=](const FixtureCopy& copy) {
            return copy.Remove(copy.PhysicalFile(QLatin1String(physical), QLatin1String(suffix)));
        });
    };
    // Keeps the first size bytes. left() returns the whole file when size is not below its length,
    // so a new row needs a size smaller than the file or nothing is damaged.
    const auto truncate = [](const char* physical, qsizetype size) {
        return Damage([=](const FixtureCopy& copy) {
            const QString path = copy.PhysicalFile(QLatin1String(physical));
            return copy.Write(path, copy.Read(path).left(size));
        });
    };
    const DamagedItemCase rows[] = {
        {"file's item file missing",
         "tiny",
         "Admin",
         remove("DAAAAAAA", ""),
         "$/esign-java-authenticator/clingBling.txt",
         "$/esign-java-authenticator/Le.txt",
         false},
        {"file's data file missing",
         "tiny",
         "Admin",
         remove("CAAAAAAA", ".b"),
         "$/esign-java-authenticator/Le.txt",
         "$/esign-java-authenticator/clingBling.txt",
         true},
        {"file's item file cut inside its log",
         "tiny",
         "Admin",
         truncate("DAAAAAAA", 0x500),
         "$/esign-java-authenticator/clingBling.txt",
         "$/esign-java-authenticator/Le.txt",
         false},
        {"project's data file missing",
         "small",
         "Guest",
         remove("CAAAAAAA", ".a"),
         "$/Eagent.root/Eagent",
         "$/imgproc.root/imgproc/imgproc.cpp",
         true},
        {"project's item file missing",
         "small",
         "Guest",
         remove("TAAAAAAA", ""),
         "$/imgproc.root",
         "$/Eagent.root/Eagent/Agent.cpp",
         false},
        {"project's child list cut short",
         "tiny",
         "Admin",
         [](const FixtureCopy& copy) {
             // The project's data file is its list of children. Half of it is kept, so the first
             // entry still leads to the survivor, while the lost one is expected under a
             // placeholder path that counts entries from 1.
             const QString path = copy.PhysicalFile(QStringLiteral("BAAAAAAA"), QStringLiteral(".a"));
             return copy.Write(path, copy.Read(path).left(64)); // one of its two entries
         },
         "$/esign-java-authenticator/(damaged entry 2)",
         "$/esign-java-authenticator/clingBling.txt",
         false},
    };
    for (const DamagedItemCase& row : rows) {
        SCOPED_TRACE(row.Name);
        FixtureCopy copy(row.Database);
        ASSERT_TRUE(copy.IsValid());
        ASSERT_TRUE(row.Change(copy)) << "could not damage the copy";
        // With --hashes the content has to be read as well, so the loss of a file's data file
        // shows up in this run.
        const DumpRun run = RunDump({QStringLiteral("--user"),
                                     QLatin1String(row.User),
                                     QStringLiteral("--password-stdin"),
                                     QStringLiteral("--hashes"),
                                     copy.IniPath()},
                                    "\n");
        ASSERT_TRUE(run.Finished && !run.Crashed) << run.Describe().toStdString();
        // Neither 0 nor the refusal status: a caller can tell a dump with marked items from a
        // whole one and from none at all.
        EXPECT_EQ(run.ExitCode, cli::ExitDamaged)
            << "a damaged item is marked and does not end the walk: " << run.Describe().toStdString();
        QString error;
        const QJsonObject dump = ParseDump(run, &error);
        // ParseDump writes to error only when it fails, so an empty string means that a JSON
        // object was read.
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();

        // FindItem returns an empty object for a path that is not listed, so the check below tells
        // a missing item from one listed with an error.
        const QJsonObject damaged = FindItem(dump, QLatin1String(row.Damaged));
        ASSERT_FALSE(damaged.isEmpty()) << row.Damaged << " is still listed";
        // HasError looks at the item and at its versions, so the row passes wherever the dump puts
        // the error.
        EXPECT_TRUE(HasError(damaged)) << row.Damaged << " carries an error";
        if (row.MetadataKept) {
            EXPECT_FALSE(damaged.value(QStringLiteral("versions")).toArray().isEmpty())
                << "the history is still read when only the content is lost";
        }

        const QJsonObject survivor = FindItem(dump, QLatin1String(row.Survivor));
        ASSERT_FALSE(survivor.isEmpty()) << row.Survivor << " is still listed";
        EXPECT_FALSE(HasError(survivor));
        // Freedom from errors is not enough: an item listed without its history would also have
        // none.
        EXPECT_FALSE(survivor.value(QStringLiteral("versions")).toArray().isEmpty());
    }
}

// One database to open without its long names, and what the dump of it must then end with.
struct NamelessCase
{
    const char* Name;
    const char* Database;  // a fixture, or a history of the source tree
    const char* ShortPath; // an item found by its short name
    int ExitCode;
};

// Adds nothing to the base; it gives the TEST_P below its name and parameter type.
class DumpWithoutNamesTest : public testing::TestWithParam<NamelessCase>
{
};

// A copy without names.dat opens with short names: the dump says so once, in "warnings", and
// lists every item. Projects of medium whose only name was in names.dat are left with an empty
// one, which cannot be part of a path: those carry an error, so the status is 3. The database the
// project writes gives every item a short name, so there the status is 0.
TEST_P(DumpWithoutNamesTest, ACopyWithoutNamesDatIsReadWithShortNamesAndOneWarning)
{
    const NamelessCase& row = GetParam();
    QM_REQUIRE_DATABASE(row.Database);
    // The copy is owned here to the end of the test; the reference below only saves writing the
    // arrow.
    const std::unique_ptr<FixtureCopy> copied = CopyOf(row.Database);
    const FixtureCopy& copy = *copied;
    ASSERT_TRUE(copy.IsValid());
    // Must come before names.dat is removed. This run on the same copy is the measure for the item
    // count and for the absence of warnings at the end of the test.
    const DumpRun intact = RunDump({QStringLiteral("--password-stdin"), copy.IniPath()}, "\n");
    ASSERT_TRUE(copy.Remove(QStringLiteral("data/names.dat")));
    const DumpRun run = RunDump({QStringLiteral("--password-stdin"), copy.IniPath()}, "\n");
    ASSERT_TRUE(run.Finished && !run.Crashed) << run.Describe().toStdString();
    EXPECT_EQ(run.ExitCode, row.ExitCode) << run.Describe().toStdString();
    QString error;
    const QJsonObject dump = ParseDump(run, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // Allows one sort of error only, an empty name. Other errors would give the same status 3 and
    // so slip past the check of the exit status.
    for (const QJsonValue& value : dump.value(QStringLiteral("items")).toArray()) {
        const QJsonObject item = value.toObject();
        if (item.contains(QStringLiteral("error"))) {
            EXPECT_TRUE(
                item.value(QStringLiteral("error")).toString().contains(QLatin1String("cannot be part of a path")))
                << item.value(QStringLiteral("path")).toString().toStdString();
        }
    }
    const QJsonArray warnings = dump.value(QStringLiteral("warnings")).toArray();
    // An ASSERT because the next line reads element 0. Exactly one: the missing file is reported
    // once for the database, not once for each item.
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.at(0).toString().contains(QLatin1String("names.dat is missing")));
    EXPECT_FALSE(FindItem(dump, QLatin1String(row.ShortPath)).isEmpty());
    // Items left without a usable name must still be listed, with their error, so both runs have
    // to give the same number.
    EXPECT_EQ(dump.value(QStringLiteral("items")).toArray().size(),
              ParseDump(intact, &error).value(QStringLiteral("items")).toArray().size());
    EXPECT_TRUE(ParseDump(intact, &error).value(QStringLiteral("warnings")).toArray().isEmpty());
}

// The row's Name serves as test name because googletest takes no slashes or dots there, which the
// path of the history has. In the second row the last part of ShortPath breaks off inside a word:
// it is the short form of a longer name.
INSTANTIATE_TEST_SUITE_P(Databases,
                         DumpWithoutNamesTest,
                         testing::Values(NamelessCase{"medium", "medium", "$/Invetory_Shaili", cli::ExitDamaged},
                                         NamelessCase{"written",
                                                      "tests/writer/histories/every-feature.history",
                                                      "$/Shared_Library/A_project_name_longer_than_the_th",
                                                      0}),
                         [](const testing::TestParamInfo<NamelessCase>& row) { return std::string(row.param.Name); });

// Covers the command line itself. The runs use the fixture directly instead of a copy, since no
// row changes it.
TEST(DumpArgumentsTest, BadArgumentsGiveOneLineAndStatus2AndAMissingProject1)
{
    QM_REQUIRE_FIXTURE("tiny");
    const QString ini = FixtureIniArgument("tiny");
    struct Row
    {
        const char* Name;
        QStringList Arguments;
        // The empty default is contained in any error text, so rows without it check only the
        // status, the single line and the empty output.
        const char* Says = ""; // part of the error line
        // Only the last row differs: its arguments are well formed, and the project is found
        // missing after the database was opened.
        int Status = cli::ExitUsage;
    };
    // In "option without its value" the database comes first so that --user ends the line. The
    // other way round the ini path would be taken as the user's name and the row would test
    // something else.
    const Row rows[] = {
        {"nothing", {}},
        {"unknown option", {QStringLiteral("--frobnicate"), ini}},
        {"a password as an argument", {QStringLiteral("--password"), QStringLiteral("x"), ini}},
        {"option without its value", {ini, QStringLiteral("--user")}},
        {"two databases", {ini, ini}},
        {"unknown code page",
         {QStringLiteral("--encoding"), QStringLiteral("cp99999"), ini},
         "unknown encoding: cp99999"},
        {"project that does not exist",
         {QStringLiteral("--project"), QStringLiteral("$/No such project"), ini},
         "project not found: $/No such project",
         cli::ExitRefused},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // No row has --password-stdin, so the row that gets as far as opening tiny relies on the
        // empty password used when there is no terminal.
        const DumpRun run = RunDump(row.Arguments, "\n");
        ASSERT_TRUE(run.Finished && !run.Crashed) << run.Describe().toStdString();
        EXPECT_EQ(run.ExitCode, row.Status) << run.Describe().toStdString();
        EXPECT_TRUE(run.HasOneErrorLine()) << run.Describe().toStdString();
        EXPECT_TRUE(run.Errors.contains(row.Says)) << run.Describe().toStdString();
        EXPECT_TRUE(run.Output.isEmpty()) << run.Output.left(300).toStdString();
    }
}

// The options themselves are checked against the parser's table (HelpTextTest).
TEST(DumpArgumentsTest, HelpNamesTheDocumentAndTheExitStatus)
{
    const DumpRun run = RunDump({QStringLiteral("--help")});
    ASSERT_TRUE(run.Finished && !run.Crashed) << run.Describe().toStdString();
    EXPECT_EQ(run.ExitCode, 0);
    const QString help = QString::fromUtf8(run.Output);
    // The quotes are part of the words: the help must show the members as they stand in the JSON,
    // and a plain "users" in a sentence does not count.
    for (const char* word : {"SRCSAFE_INI", "\"users\"", "\"items\"", "\"error\"", "Exit status"})
        EXPECT_TRUE(help.contains(QLatin1String(word))) << "--help should mention " << word << ":\n"
                                                        << help.toStdString();
}

// One line, "program (package) version", which is what man page generators read.
TEST(DumpArgumentsTest, VersionIsOneLineNamingProgramAndPackage)
{
    const DumpRun run = RunDump({QStringLiteral("--version")});
    ASSERT_TRUE(run.Finished && !run.Crashed) << run.Describe().toStdString();
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_TRUE(run.Errors.isEmpty());
    // Matches the whole output. A version of two numbers passes, as in 1.12; 1.2.3 or a missing
    // line end does not.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^quillmark-dump \\(Quillmark\\) \\d+\\.\\d+\n$"))
                    .match(QString::fromUtf8(run.Output))
                    .hasMatch())
        << run.Output.toStdString();
}

class DumpPasswordTest : public testing::TestWithParam<const char*>
{
};

// The password is the first line of standard input with --password-stdin; without it and
// without a terminal it is empty. On tiny, and on the sample database the build writes, in both
// of which Admin has none.
TEST_P(DumpPasswordTest, ReadsThePasswordFromTheFirstLineOnly)
{
    // Made a std::string to compare the text; == on two char pointers would compare addresses.
    const bool sample = std::string(GetParam()) == "sample";
    // The sample is written by the build, so only the other parameter needs a fixture to be there.
    if (!sample)
        QM_REQUIRE_FIXTURE(GetParam());
    const QString ini = sample ? SampleDatabaseIni() : FixtureIniArgument(GetParam());
    struct Row
    {
        const char* Name;
        QStringList Arguments;
        QByteArray Input;
    };
    // Admin has no password here, so each row must end up with an empty one. In the first, text
    // after the line end must not join the password; in the second, input ends at once without a
    // line; in the third, "ignored" stands on standard input but was not asked for, and using it
    // would send a wrong password.
    const Row rows[] = {
        {"empty first line", {QStringLiteral("--password-stdin"), ini}, "\nnot the password\n"},
        {"no line end", {QStringLiteral("--password-stdin"), ini}, ""},
        {"no --password-stdin, no terminal", {ini}, "ignored\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const DumpRun run = RunDump(row.Arguments, row.Input);
        ASSERT_TRUE(run.Finished && !run.Crashed) << run.Describe().toStdString();
        EXPECT_EQ(run.ExitCode, 0) << run.Describe().toStdString();
        QString error;
        // Status 0 alone would not show that the log-in led to a listing.
        EXPECT_FALSE(ParseDump(run, &error).value(QStringLiteral("items")).toArray().isEmpty()) << error.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Databases, DumpPasswordTest, testing::Values("tiny", "sample"));

} // namespace
} // namespace qm::test
