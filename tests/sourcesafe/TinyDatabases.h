// The fixture of tests of tiny: they run on tiny and on a database written with its tree, users,
// versions, comments and physical names (histories/tiny.history), which is there where ../shared
// is absent. The parameter is "tiny" or "written".
#pragma once

#include "tests/support/FixtureCopy.h"
#include "tests/support/WrittenDatabase.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace qm::test {

class TinyDatabaseTest : public testing::TestWithParam<const char*>
{
protected:
    void SetUp() override;

    QString TinyIni() const;
    // A copy of it, to be changed.
    std::unique_ptr<FixtureCopy> TinyCopy() const;

private:
    std::optional<WrittenDatabase> m_Written;
};

} // namespace qm::test
