// SPDX-License-Identifier: MIT
// Databases the tools cannot read, and what they say: one of SourceSafe's older format, named as
// such, and a file too large for the memory the process may take, named by its path. Beside
// them, that every tool which may hold a password leaves no core file.
#include "cli/ExitStatus.h"
#include "cli/InMemoryRun.h"
#include "sourcesafe/EngineSession.h"
#include "tests/support/HandMadeDatabase.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/resource.h>

namespace qm::test {
namespace {

namespace fs = std::filesystem;

const QString Refused = QStringLiteral("quillmark-report: Unable to open SourceSafe database: ");
const QString Older = QStringLiteral("an older SourceSafe database format; SourceSafe 6's ddconv converts it");

void Overwrite(const fs::path& file, qint64 offset, const QByteArray& bytes)
{
    QFile out(QString::fromStdString(file.string()));
    ASSERT_TRUE(out.open(QIODevice::ReadWrite));
    ASSERT_TRUE(out.seek(offset));
    ASSERT_EQ(out.write(bytes), bytes.size());
}

// A signature field of 32 bytes, NUL-padded.
QByteArray Signature(const char* text)
{
    QByteArray field(text);
    field.resize(32, '\0');
    return field;
}

// What the real ones show: both signatures, format 5 in the item header, every item file in
// data/ itself and no names.dat.
void MakeVersionFive(const fs::path& data)
{
    Overwrite(data / "um.dat", 0, Signature("UserManagement@Icarus"));
    for (const char* item : {"a/aaaaaaaa", "b/baaaaaaa"}) {
        Overwrite(data / item, 0, Signature("SourceSafe@Icarus"));
        Overwrite(data / item, 0x22, QByteArray("\x05\x00", 2));
        fs::rename(data / item, data / fs::path(item).filename());
    }
    fs::remove(data / "names.dat");
}

QString ReportError(const QString& ini)
{
    cli::ReportCommandContext context;
    context.CreateSession = sourcesafe::CreateEngineSession;
    const cli::InMemoryRun run = cli::RunReportInMemory(
        {"--database", ini, "--password-stdin", "--find", "all", "--after", "1990-01-01"}, context, "\n");
    EXPECT_EQ(run.Status, cli::ExitRefused);
    return QString::fromUtf8(run.Errors);
}

TEST(RefusedDatabaseTest, AnOlderFormatIsNamedAsSuch)
{
    const struct
    {
        const char* Name;
        std::function<void(const fs::path& data)> Spoil;
        const char* File; // named after the message
    } rows[] = {
        {"as SourceSafe 5 left it", MakeVersionFive, "um.dat"},
        {"an item header of format 5",
         [](const fs::path& data) { Overwrite(data / "a/aaaaaaaa", 0x22, QByteArray("\x05\x00", 2)); },
         "AAAAAAAA"},
        {"an item file signed as SourceSafe 5 signs it",
         [](const fs::path& data) { Overwrite(data / "a/aaaaaaaa", 0, Signature("SourceSafe@Icarus")); },
         "AAAAAAAA"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        HandMadeDatabase database;
        database.AddFile(database.AddProject(HandMadeDatabase::RootPhysical, "p"), "a.txt", {"a\r\n"});
        const fs::path ini = database.Write(folder.path().toStdString());
        row.Spoil(ini.parent_path() / "data");
        EXPECT_EQ(ReportError(QString::fromStdString(ini.string())),
                  Refused + Older + QStringLiteral(" (%1)\n").arg(QLatin1String(row.File)));
    }
}

// The sanitizers reserve terabytes of address space for their shadow memory, so no limit of
// address space can be set under them.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool CanLimitAddressSpace = false;
#else
constexpr bool CanLimitAddressSpace = true;
#endif

TEST(RefusedDatabaseTest, AFileTooLargeForTheMemoryLimitIsNamed)
{
    if (!CanLimitAddressSpace)
        GTEST_SKIP() << "no limit of address space under the sanitizers";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    HandMadeDatabase database;
    database.AddProject(HandMadeDatabase::RootPhysical, "p");
    const fs::path ini = database.Write(folder.path().toStdString());
    // The root's list of children, 512 MB of holes that cost no disk.
    const fs::path list = ini.parent_path() / "data/a/aaaaaaaa.a";
    fs::resize_file(list, std::uintmax_t{512} << 20);

    for (const char* program : {QM_REPORT_EXECUTABLE, QM_DUMP_EXECUTABLE}) {
        SCOPED_TRACE(program);
        QProcess process;
        process.setChildProcessModifier([] {
            const rlimit memory{rlim_t{384} << 20, rlim_t{384} << 20};
            ::setrlimit(RLIMIT_AS, &memory);
        });
        const QString name = QString::fromUtf8(program);
        process.start(name,
                      name.endsWith(QLatin1String("report"))
                          ? QStringList{"--database",
                                        QString::fromStdString(ini.string()),
                                        "--password-stdin",
                                        "--find",
                                        "all",
                                        "--after",
                                        "1990-01-01"}
                          : QStringList{"--password-stdin", QString::fromStdString(ini.string())});
        ASSERT_TRUE(process.waitForStarted());
        process.write("\n");
        process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        const QString errors = QString::fromUtf8(process.readAllStandardError());
        EXPECT_TRUE(errors.contains(QStringLiteral("file too large for the memory available (536870912 bytes) (%1)")
                                        .arg(QString::fromStdString(list.string()))))
            << errors.toStdString();
        EXPECT_FALSE(errors.contains(QLatin1String("bad_alloc"))) << errors.toStdString();
    }
}

// The limits of a running process as the kernel shows them.
QString LimitsOf(qint64 pid)
{
    QFile limits(QStringLiteral("/proc/%1/limits").arg(pid));
    return limits.open(QIODevice::ReadOnly) ? QString::fromUtf8(limits.readAll()) : QString();
}

TEST(RefusedDatabaseTest, ToolsThatMayHoldAPasswordLeaveNoCoreFile)
{
    rlimit allowed{};
    ASSERT_EQ(::getrlimit(RLIMIT_CORE, &allowed), 0);
    if (allowed.rlim_max == 0)
        GTEST_SKIP() << "core files are forbidden here already, so nothing would tell";
    const QString none = QStringLiteral("Max core file size 0 0 bytes");
    const struct
    {
        const char* Program;
        QStringList Arguments;
    } runs[] = {
        {QM_REPORT_EXECUTABLE,
         {"--database", "/nowhere/srcsafe.ini", "--password-stdin", "--find", "all", "--after", "1990-01-01"}},
        {QM_DUMP_EXECUTABLE, {"--password-stdin", "/nowhere/srcsafe.ini"}},
#ifdef QM_ANNOTATE_EXECUTABLE
        {QM_ANNOTATE_EXECUTABLE, {"--database", "/nowhere/srcsafe.ini", "--password-stdin", "$/main.c"}},
#endif
#ifdef QM_WINDOW_EXECUTABLE
        {QM_WINDOW_EXECUTABLE, {}},
#endif
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.Program);
        QProcess process;
        // Started with core files allowed as far as they may be, so that only the program can
        // forbid them.
        process.setChildProcessModifier([] {
            rlimit most{};
            ::getrlimit(RLIMIT_CORE, &most);
            most.rlim_cur = most.rlim_max;
            ::setrlimit(RLIMIT_CORE, &most);
        });
        // Waiting for the password on its input, as it would while one is typed.
        process.start(QString::fromUtf8(run.Program), run.Arguments);
        ASSERT_TRUE(process.waitForStarted());
        QString core;
        for (int attempt = 0; attempt < 300 && core != none; ++attempt) {
            const QStringList lines =
                LimitsOf(process.processId()).split(QLatin1Char('\n')).filter(QLatin1String("Max core file size"));
            core = lines.isEmpty() ? QString() : lines[0].simplified();
            QThread::msleep(10);
        }
        EXPECT_EQ(process.state(), QProcess::Running) << "it waits for the password or the user";
        process.kill();
        process.waitForFinished();
        EXPECT_EQ(core, none);
    }
}

} // namespace
} // namespace qm::test
