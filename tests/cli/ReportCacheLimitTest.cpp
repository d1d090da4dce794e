// quillmark-report in-process over the engine with a cache far smaller than the database: items
// dropped from the cache are read again when needed, and the rows are those of a report that
// keeps everything.
#include "cli/InMemoryRun.h"
#include "sourcesafe/EngineSession.h"
#include "tests/support/FixturePaths.h"

#include <gtest/gtest.h>

#include <limits>

namespace qm::test {
namespace {

QByteArray AllVersionsReport(const std::string& database, std::size_t cacheLimit)
{
    const QStringList arguments{QStringLiteral("--database"),
                                QString::fromStdString(FixtureIni(database).string()),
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
    EXPECT_EQ(run.Status, cli::ReportOk) << run.Errors.constData();
    return run.Output;
}

TEST(ReportCacheLimitTest, AReportOverMoreThanTheCacheHoldsGivesTheSameRows)
{
    QM_REQUIRE_FIXTURE("medium");
    const QByteArray unlimited = AllVersionsReport("medium", std::numeric_limits<std::size_t>::max());
    EXPECT_GT(unlimited.count('\n'), 600);
    // medium holds about 10 MB; this keeps a few of its items at a time.
    EXPECT_EQ(AllVersionsReport("medium", 64 * 1024), unlimited);
}

} // namespace
} // namespace qm::test
