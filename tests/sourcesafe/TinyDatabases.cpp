/*
 * Chooses the database once per test in SetUp, from the parameter, and hands out its path or a
 * copy to change. Where m_Written is empty, both accessors fall back to the fixture.
 */
#include "tests/sourcesafe/TinyDatabases.h"

#include "tests/support/FixturePaths.h"

namespace qm::test {

void TinyDatabaseTest::SetUp()
{
    if (std::string(GetParam()) == "written")
        m_Written.emplace(WrittenDatabase::FromHistory("tests/sourcesafe/histories/tiny.history"));
    else
        QM_REQUIRE_FIXTURE("tiny");
}

QString TinyDatabaseTest::TinyIni() const
{
    return m_Written ? m_Written->IniPath() : QString::fromStdString(FixtureIni("tiny").string());
}

std::unique_ptr<FixtureCopy> TinyDatabaseTest::TinyCopy() const
{
    if (m_Written)
        return std::make_unique<FixtureCopy>(m_Written->IniPath().toStdString(), "tiny");
    return std::make_unique<FixtureCopy>("tiny");
}

} // namespace qm::test
