#include "tests/support/FixtureTwin.h"

#include "tests/support/FixturePaths.h"

namespace qm::test {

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
