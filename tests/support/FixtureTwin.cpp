// SPDX-License-Identifier: MIT
#include "tests/support/FixtureTwin.h"

#include "tests/support/FixturePaths.h"

namespace qm::test {

// Lets tests run on a fixture or on a database written from a history. SetUp decides once from the
// parameter: "written" fills m_Written, otherwise an absent fixture skips the test. DatabaseIni
// and DatabaseCopy look at m_Written, so they need SetUp to have run.
bool IsHistory(const std::string& database)
{
    return database.ends_with(".history");
}

std::unique_ptr<FixtureCopy> CopyOf(const std::string& database)
{
    if (!IsHistory(database))
        return std::make_unique<FixtureCopy>(database);
    const WrittenDatabase written = WrittenDatabase::FromHistory(database);
    // The files are copied while written is still in scope.
    return std::make_unique<FixtureCopy>(written.IniPath().toStdString(), "written");
}

void FixtureTwinTest::SetUp()
{
    if (std::string(GetParam()) == "written")
        m_Written.emplace(WrittenDatabase::FromHistory(m_History));
    else
        QM_REQUIRE_FIXTURE(GetParam());
}

QString FixtureTwinTest::DatabaseIni() const
{
    return m_Written ? m_Written->IniPath() : QString::fromStdString(FixtureIni(GetParam()).string());
}

std::unique_ptr<FixtureCopy> FixtureTwinTest::DatabaseCopy() const
{
    if (m_Written)
        return std::make_unique<FixtureCopy>(m_Written->IniPath().toStdString(), "written");
    return std::make_unique<FixtureCopy>(GetParam());
}

} // namespace qm::test
