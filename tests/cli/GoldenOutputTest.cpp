// SPDX-License-Identifier: MIT
// Every rendering of quillmark-report and both forms of quillmark-dump, byte for byte against a
// golden copy, so that a change to how the rows or the dump are held or written shows any byte it
// changes. Each database has an index in tests/cli/golden/<database>/index.txt: for each output
// its exit status and the SHA-256 of its standard output and standard error. The databases the
// project writes itself also keep their small outputs beside the index, so that a failure shows
// the first line that differs; the real fixtures, which are third-party data, keep digests only.
//
// QM_GOLDEN_UPDATE=1 writes the index and the outputs anew, from the code as it is.
#include "tests/cli/DumpRun.h"
#include "tests/support/FixturePaths.h"
#include "tests/support/WrittenDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

namespace qm::test {
namespace {

enum class DatabaseSource
{
    History,
    Generated,
    Fixture
};

struct GoldenDatabase
{
    const char* Name;
    DatabaseSource Source;
    std::string History; // the history's source path, or the fixture's name
    writer::GeneratorOptions Options;
    bool KeepOutputs;           // the outputs themselves are kept beside the index
    const char* User = "Admin"; // one whose password is empty
    bool Damaged = false;       // with the damage of Damage() done to it
};

// What one run of a tool gave.
struct Outcome
{
    int ExitCode = -1;
    QByteArray Output;
    QByteArray Errors;
};

// The run-dependent bit of an output: where the database lies. It is told as <DATABASE>.
QByteArray Placed(QByteArray bytes, const QString& root)
{
    return bytes.replace(QDir(root).absolutePath().toUtf8(), "<DATABASE>");
}

Outcome RunTool(const char* executable, const QStringList& arguments, const QString& root)
{
    QTemporaryDir config;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The locale and zone that the tests run in, so that a run outside the test driver gives the
    // same bytes; and a private settings folder, so that no stored query or sort of the user's
    // counts.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
    environment.insert(QStringLiteral("TZ"), QStringLiteral("America/New_York"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    process.setProcessEnvironment(environment);
    process.start(QLatin1String(executable), arguments);
    Outcome outcome;
    if (!process.waitForStarted())
        return outcome;
    process.write("\n"); // the user's empty password
    process.closeWriteChannel();
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        return outcome;
    }
    outcome.ExitCode = process.exitCode();
    outcome.Output = Placed(process.readAllStandardOutput(), root);
    outcome.Errors = Placed(process.readAllStandardError(), root);
    return outcome;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
}

// Damage of every kind the dump marks, done to the sample database: a file without its item
// file, a file without its data file (versions listed, contents unreadable), a file whose log is
// cut short and a project without its data file.
void Damage(const WrittenDatabase& database)
{
    const DumpRun run = RunDump({"--password-stdin", database.IniPath()}, "\n");
    QString error;
    const QJsonObject dump = ParseDump(run, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const auto physical = [&](const char* path) {
        return FindItem(dump, QLatin1String(path)).value(QStringLiteral("physical")).toString();
    };
    ASSERT_TRUE(QFile::remove(database.PhysicalFile(physical("$/Stockroom/src/main.cpp"))));
    ASSERT_TRUE(QFile::remove(database.PhysicalFile(physical("$/Stockroom/src/stock.cpp"), QStringLiteral(".a"))));
    ASSERT_TRUE(QFile::remove(database.PhysicalFile(physical("$/Stockroom/docs"), QStringLiteral(".a"))));
    const QString cut = database.PhysicalFile(physical("$/Stockroom/src/report.cpp"));
    const QByteArray bytes = ReadAll(cut);
    WriteAll(cut, bytes.left(0x500));
}

// The queries each rendering is made of: every kind of search, both bounds, a user, both ways of
// treating deleted items and a sort by most columns in both directions.
const std::vector<std::pair<const char*, QStringList>>& ReportQueries()
{
    static const std::vector<std::pair<const char*, QStringList>> queries{
        {"all", {"--find", "all", "--after", "1980-01-01", "--recursive", "--include-deleted", "--sort", "date"}},
        {"last", {"--find", "last", "--before", "2030-01-01", "--recursive", "--ignore-deleted", "--sort", "name"}},
        {"label", {"--find", "label", "--match", "e", "--recursive", "--include-deleted", "--sort", "label:desc"}},
        {"comment", {"--find", "comment", "--match", "a", "--recursive", "--ignore-deleted", "--sort", "user"}},
        {"by-admin",
         {"--find", "all", "--by", "Admin", "--before", "2030-01-01", "--recursive", "--sort", "path:desc"}},
    };
    return queries;
}

const char* const Formats[] = {"tab", "formatted", "xml", "csv", "json", "html"};

// Every output of the tools on the database, by a name that is also its golden file's.
std::map<std::string, Outcome> Outputs(const QString& ini, const QString& root, const QString& user)
{
    std::map<std::string, Outcome> outputs;
    for (const auto& [query, arguments] : ReportQueries()) {
        for (const char* format : Formats) {
            const QStringList common{
                "--database", ini, "--user", user, "--password-stdin", "--format", QLatin1String(format)};
            outputs[std::string("report-") + query + "." + format] =
                RunTool(QM_REPORT_EXECUTABLE, common + arguments, root);
        }
    }
    // The Date column in ISO 8601, in each form that writes it as text.
    for (const char* format : {"tab", "formatted", "csv", "xml"}) {
        const QStringList arguments{"--database",
                                    ini,
                                    "--user",
                                    user,
                                    "--password-stdin",
                                    "--format",
                                    QLatin1String(format),
                                    "--date-format",
                                    "iso"};
        outputs[std::string("report-all-iso.") + format] =
            RunTool(QM_REPORT_EXECUTABLE, arguments + ReportQueries().front().second, root);
    }
    outputs["dump.json"] = RunTool(QM_DUMP_EXECUTABLE, {"--user", user, "--password-stdin", ini}, root);
    outputs["dump-hashes.json"] =
        RunTool(QM_DUMP_EXECUTABLE, {"--user", user, "--password-stdin", "--hashes", ini}, root);
    return outputs;
}

QString HexDigest(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QString IndexLine(const std::string& name, const Outcome& outcome)
{
    return QStringLiteral("%1 %2 %3 %4\n")
        .arg(QString::fromStdString(name))
        .arg(outcome.ExitCode)
        .arg(HexDigest(outcome.Output), HexDigest(outcome.Errors));
}

QString GoldenFolder(const GoldenDatabase& database)
{
    return QStringLiteral(QM_GOLDEN_DIR "/") + QLatin1String(database.Name);
}

// The first line where the two texts part, for a failure message.
std::string FirstDifference(const QByteArray& expected, const QByteArray& actual)
{
    const QList<QByteArray> want = expected.split('\n');
    const QList<QByteArray> got = actual.split('\n');
    for (qsizetype line = 0; line < std::max(want.size(), got.size()); ++line) {
        const QByteArray a = line < want.size() ? want[line] : QByteArray("(end)");
        const QByteArray b = line < got.size() ? got[line] : QByteArray("(end)");
        if (a != b)
            return "line " + std::to_string(line + 1) + ":\n  golden: " + a.left(400).toStdString() +
                   "\n  now:    " + b.left(400).toStdString();
    }
    return "no line differs";
}

void Update(const GoldenDatabase& database, const std::map<std::string, Outcome>& outputs)
{
    const QString folder = GoldenFolder(database);
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& old : QDir(folder).entryList(QDir::Files))
        QFile::remove(folder + QLatin1Char('/') + old);
    QString index;
    for (const auto& [name, outcome] : outputs) {
        index += IndexLine(name, outcome);
        if (database.KeepOutputs)
            WriteAll(folder + QLatin1Char('/') + QString::fromStdString(name), outcome.Output);
    }
    WriteAll(folder + QStringLiteral("/index.txt"), index.toUtf8());
}

void Compare(const GoldenDatabase& database, const std::map<std::string, Outcome>& outputs)
{
    const QString folder = GoldenFolder(database);
    const QByteArray index = ReadAll(folder + QStringLiteral("/index.txt"));
    ASSERT_FALSE(index.isEmpty()) << "no golden index in " << folder.toStdString()
                                  << " (QM_GOLDEN_UPDATE=1 writes one)";
    std::map<std::string, QString> golden;
    for (const QByteArray& line : index.split('\n')) {
        if (!line.isEmpty())
            golden[line.left(line.indexOf(' ')).toStdString()] = QString::fromUtf8(line) + QLatin1Char('\n');
    }
    for (const auto& [name, outcome] : outputs) {
        SCOPED_TRACE(name);
        const auto found = golden.find(name);
        ASSERT_NE(found, golden.end()) << "the golden index has no " << name;
        if (found->second == IndexLine(name, outcome))
            continue;
        std::string detail;
        const QString kept = folder + QLatin1Char('/') + QString::fromStdString(name);
        if (database.KeepOutputs && QFileInfo::exists(kept))
            detail = FirstDifference(ReadAll(kept), outcome.Output);
        ADD_FAILURE() << "golden: " << found->second.toStdString()
                      << "now:    " << IndexLine(name, outcome).toStdString() << detail
                      << "\nstderr: " << outcome.Errors.left(2000).toStdString();
    }
    EXPECT_EQ(golden.size(), outputs.size()) << "the golden index lists outputs that are no longer made";
}

void PrintTo(const GoldenDatabase& database, std::ostream* out)
{
    *out << database.Name;
}

class GoldenOutputTest : public testing::TestWithParam<GoldenDatabase>
{
};

TEST_P(GoldenOutputTest, EveryRenderingAndDumpIsByteForByteTheGoldenCopy)
{
    const GoldenDatabase& database = GetParam();
    std::optional<WrittenDatabase> written;
    QString ini;
    switch (database.Source) {
    case DatabaseSource::History:
        written.emplace(WrittenDatabase::FromHistory(database.History));
        break;
    case DatabaseSource::Generated:
        written.emplace(WrittenDatabase::Generated(database.Options));
        break;
    case DatabaseSource::Fixture:
        QM_REQUIRE_FIXTURE(database.History);
        ini = FixtureIniArgument(database.History);
        break;
    }
    if (written)
        ini = written->IniPath();
    if (database.Damaged) {
        ASSERT_NO_FATAL_FAILURE(Damage(*written));
    }
    const std::map<std::string, Outcome> outputs =
        Outputs(ini, QFileInfo(ini).absolutePath(), QLatin1String(database.User));
    for (const auto& [name, outcome] : outputs) {
        SCOPED_TRACE(name);
        ASSERT_NE(outcome.ExitCode, -1) << "the tool did not finish";
    }
    const char* update = std::getenv("QM_GOLDEN_UPDATE");
    if (update != nullptr && std::string(update) == "1")
        Update(database, outputs);
    else
        Compare(database, outputs);
}

writer::GeneratorOptions Generated(unsigned projects, unsigned files, unsigned versions, unsigned labels)
{
    writer::GeneratorOptions options;
    options.Projects = projects;
    options.Files = files;
    options.Versions = versions;
    options.Labels = labels;
    options.Seed = 22;
    return options;
}

INSTANTIATE_TEST_SUITE_P(
    Databases,
    GoldenOutputTest,
    testing::Values(
        GoldenDatabase{"sample", DatabaseSource::History, "sourcesafe/writer/sample/sample.history", {}, true},
        GoldenDatabase{
            "damaged", DatabaseSource::History, "sourcesafe/writer/sample/sample.history", {}, true, "Admin", true},
        GoldenDatabase{
            "every-feature", DatabaseSource::History, "tests/writer/histories/every-feature.history", {}, true},
        GoldenDatabase{"generated", DatabaseSource::Generated, "", Generated(3, 12, 45, 3), true},
        GoldenDatabase{"generated-large", DatabaseSource::Generated, "", Generated(30, 400, 3000, 20), false},
        GoldenDatabase{"tiny", DatabaseSource::Fixture, "tiny", {}, false},
        GoldenDatabase{"small", DatabaseSource::Fixture, "small", {}, false, "Guest"},
        GoldenDatabase{"medium", DatabaseSource::Fixture, "medium", {}, false}),
    [](const testing::TestParamInfo<GoldenDatabase>& parameter) {
        std::string name = parameter.param.Name;
        std::erase(name, '-');
        return name;
    });

} // namespace
} // namespace qm::test
