// SPDX-License-Identifier: MIT
// The report on a database on a share (through a file system that waits before every operation),
// where its walk reads ahead on threads of its own: Stop ends the run with none of them left, and
// a run after a file changed reads the file again.
#include "report/ReportRun.h"
#include "sourcesafe/EngineSession.h"
#include "sourcesafe/engine/Database.h"
#include "tests/report/FakeReportHost.h"
#include "tests/report/ReportQueries.h"
#include "tests/support/LatencyMount.h"
#include "tests/support/WrittenDatabase.h"

#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace qm::test {
namespace {

const MemoryDatabase& NoDatabase()
{
    static const MemoryDatabase none{QString()};
    return none;
}

// Reports with the engine on the database its path names, an "all versions" query from the root.
class EngineReportHost : public FakeReportHost
{
public:
    explicit EngineReportHost(const QString& ini) : FakeReportHost(NoDatabase())
    {
        DatabasePathField = ini;
        Query = DateQuery(query::FindKind::AllVersions, "1990-01-01", "");
    }

    std::unique_ptr<sourcesafe::SourceSafeSession> CreateSession() override
    {
        return sourcesafe::CreateEngineSession();
    }
};

class ReportOnAShareTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (const QString missing = LatencyMount::Unavailable(); !missing.isEmpty())
            GTEST_SKIP() << "no latency file system: " << missing.toStdString();
        writer::GeneratorOptions options;
        options.Projects = 20;
        options.Files = 300;
        options.Versions = 1200;
        m_Written.emplace(WrittenDatabase::Generated(options));
        m_Mount.emplace(m_Written->Root(), 1);
    }

    QString MountedIni() const { return m_Mount->Point() + QStringLiteral("/srcsafe.ini"); }

    static void RunReport(FakeReportHost& host) { report::ReportRun(host).RunReport(); }

    std::optional<WrittenDatabase> m_Written;
    std::optional<LatencyMount> m_Mount;
};

TEST_F(ReportOnAShareTest, StopLeavesNoThreadReading)
{
    EngineReportHost host(MountedIni());
    const std::size_t before = ProcessThreads();
    std::size_t during = 0;
    host.OnPump = [&](FakeReportHost& running, int pump) {
        if (pump == 40) {
            during = ProcessThreads();
            running.SetReporting(false);
        }
    };
    RunReport(host);
    EXPECT_GT(during, before) << "the report reads ahead";
    EXPECT_FALSE(host.Rows.empty());
    EXPECT_EQ(ProcessThreads(), before) << "the stopped report leaves no thread behind";
    EXPECT_FALSE(host.Reporting());
}

TEST_F(ReportOnAShareTest, AFileChangedBetweenTwoRunsIsReadAgain)
{
    EngineReportHost host(MountedIni());
    RunReport(host);
    const QStringList first = host.RowSummaries();
    ASSERT_FALSE(first.isEmpty());

    // The first file of the root goes from the database.
    const auto local = engine::Database::Open(m_Written->IniPath().toStdString(), "Admin", "");
    std::optional<engine::ChildItem> gone;
    for (const engine::ChildItem& child : *local->Children("AAAAAAAA")) {
        if (!child.IsProject && !child.Damage && !gone)
            gone = child;
    }
    ASSERT_TRUE(gone);
    ASSERT_TRUE(QFile::remove(m_Written->PhysicalFile(QString::fromStdString(gone->Physical))));
    // The kernel keeps what a file system in user space said of a file for a second.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));

    host.Rows.clear();
    RunReport(host);
    const QStringList second = host.RowSummaries();
    const QString prefix = QStringLiteral("$/") + QString::fromStdString(gone->Name) + QLatin1Char(' ');
    EXPECT_TRUE(first.filter(prefix).size() > 0);
    EXPECT_TRUE(second.filter(prefix).isEmpty()) << "the run after the change reads the database again";
    EXPECT_EQ(second.size(), first.size() - first.filter(prefix).size());
}

} // namespace
} // namespace qm::test
