// SPDX-License-Identifier: MIT
// quillmark-report in-process over the engine with a cache far smaller than the database: items
// dropped from the cache are read again when needed, and the rows are those of a report that
// keeps everything. It runs on medium and on a generated database of about the same shape, which
// is there where ../shared is absent.
#include "cli/InMemoryRun.h"
#include "sourcesafe/EngineSession.h"
#include "tests/support/FixturePaths.h"
#include "tests/support/WrittenDatabase.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace qm::test {
namespace {

QByteArray AllVersionsReport(const QString& ini, std::size_t cacheLimit)
{
    const QStringList arguments{QStringLiteral("--database"),
                                ini,
                                QStringLiteral("--user"),
                                QStringLiteral("Admin"),
                                QStringLiteral("--project"),
                                QStringLiteral("$/"),
                                QStringLiteral("--recursive"),
                                QStringLiteral("--include-deleted"),
                                QStringLiteral("--find"),
                                QStringLiteral("all"),
                                QStringLiteral("--after"),
                                QStringLiteral("1990-01-01")};
    cli::ReportCommandContext context;
    context.CreateSession = [cacheLimit] {
        auto session = std::make_unique<sourcesafe::EngineSession>();
        session->SetCacheLimit(cacheLimit);
        return std::unique_ptr<sourcesafe::SourceSafeSession>(std::move(session));
    };
    const cli::InMemoryRun run = cli::RunReportInMemory(arguments, context);
    EXPECT_EQ(run.Status, cli::ExitDone) << run.Errors.constData();
    return run.Output;
}

class ReportCacheLimitTest : public testing::TestWithParam<const char*>
{
};

TEST_P(ReportCacheLimitTest, AReportOverMoreThanTheCacheHoldsGivesTheSameRows)
{
    std::optional<WrittenDatabase> generated;
    QString ini;
    if (std::string(GetParam()) == "generated") {
        generated.emplace(WrittenDatabase::Generated({15, 300, 1200, 8, 11}));
        ini = generated->IniPath();
    } else {
        QM_REQUIRE_FIXTURE(GetParam());
        ini = QString::fromStdString(FixtureIni(GetParam()).string());
    }
    const QByteArray unlimited = AllVersionsReport(ini, std::numeric_limits<std::size_t>::max());
    EXPECT_GT(unlimited.count('\n'), 600);
    // medium holds about 10 MB and the generated database 3 MB; this keeps a few of their items
    // at a time.
    EXPECT_EQ(AllVersionsReport(ini, 64 * 1024), unlimited);
}

INSTANTIATE_TEST_SUITE_P(Databases, ReportCacheLimitTest, testing::Values("medium", "generated"));

} // namespace
} // namespace qm::test
