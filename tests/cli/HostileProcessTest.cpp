// SPDX-License-Identifier: MIT
// The hostile databases through the real programs, each run as a process under a 512 MB limit
// of address space and a 10 s limit of time: quillmark-dump with content hashes and an
// all-versions report must end with one of their exit statuses, never by a signal.
#include "tests/cli/HostileDatabases.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace qm::test {
namespace {

constexpr rlim_t AddressSpaceLimit = rlim_t{512} << 20;
constexpr int TimeLimitSeconds = 10;

// The sanitizers reserve terabytes of address space for their shadow memory, so under them only
// the time is limited.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool LimitAddressSpace = false;
#else
constexpr bool LimitAddressSpace = true;
#endif

struct Ending
{
    bool Started = false;
    bool InTime = false;
    bool Signalled = false;
    int ExitCode = -1;
    QByteArray Errors;
};

Ending RunLimited(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setChildProcessModifier([] {
        if (LimitAddressSpace) {
            const rlimit memory{AddressSpaceLimit, AddressSpaceLimit};
            ::setrlimit(RLIMIT_AS, &memory);
        }
        const rlimit time{TimeLimitSeconds, TimeLimitSeconds};
        ::setrlimit(RLIMIT_CPU, &time);
    });
    process.start(program, arguments);
    Ending ending;
    ending.Started = process.waitForStarted();
    if (!ending.Started)
        return ending;
    process.write("\n");
    process.closeWriteChannel();
    ending.InTime = process.waitForFinished(TimeLimitSeconds * 1000);
    if (!ending.InTime) {
        process.kill();
        process.waitForFinished();
    }
    ending.Signalled = process.exitStatus() == QProcess::CrashExit;
    ending.ExitCode = process.exitCode();
    ending.Errors = process.readAllStandardError().left(300);
    return ending;
}

class HostileProcessTest : public testing::TestWithParam<HostileCase>
{
};

TEST_P(HostileProcessTest, EndsWithAStatusWithinTheLimits)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString ini = QString::fromStdString(WriteHostileDatabase(GetParam(), folder.path().toStdString()).string());
    const struct
    {
        const char* Program;
        QStringList Arguments;
    } runs[] = {
        {QM_DUMP_EXECUTABLE, {QStringLiteral("--password-stdin"), QStringLiteral("--hashes"), ini}},
        {QM_REPORT_EXECUTABLE,
         {QStringLiteral("--database"),
          ini,
          QStringLiteral("--password-stdin"),
          QStringLiteral("--find"),
          QStringLiteral("all"),
          QStringLiteral("--after"),
          QStringLiteral("1990-01-01")}},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.Program);
        const Ending ending = RunLimited(QString::fromUtf8(run.Program), run.Arguments);
        ASSERT_TRUE(ending.Started);
        EXPECT_TRUE(ending.InTime) << "still running after " << TimeLimitSeconds << " s";
        EXPECT_FALSE(ending.Signalled) << "ended by a signal; " << ending.Errors.toStdString();
        EXPECT_TRUE(ending.ExitCode >= 0 && ending.ExitCode <= 4)
            << "exit status " << ending.ExitCode << "; " << ending.Errors.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileProcessTest, testing::ValuesIn(HostileCases()), HostileCaseName);

} // namespace
} // namespace qm::test
