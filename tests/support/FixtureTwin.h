// SPDX-License-Identifier: MIT
// The fixture of tests that run on a fixture database and on a database written from a history
// that stands for it (histories/), with the same names, versions and physical names, which is
// there where ../shared is absent. The parameter is the fixture's name or "written".
#pragma once

#include "tests/support/FixtureCopy.h"
#include "tests/support/FixturePaths.h"
#include "tests/support/WrittenDatabase.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace qm::test {

// A database that a test copies: a fixture's name, or a history of the source tree ("....history").
bool IsHistory(const std::string& database);
// A copy of it; a history is written first. A test skips an absent fixture before asking, with
// QM_REQUIRE_DATABASE.
std::unique_ptr<FixtureCopy> CopyOf(const std::string& database);

class FixtureTwinTest : public testing::TestWithParam<const char*>
{
protected:
    // history: a path in the source tree.
    explicit FixtureTwinTest(std::string history) : m_History(std::move(history)) {}

    void SetUp() override;

    QString DatabaseIni() const;
    // A copy of it, to be changed.
    std::unique_ptr<FixtureCopy> DatabaseCopy() const;

private:
    std::string m_History;
    std::optional<WrittenDatabase> m_Written;
};

// tiny's tree: $/esign-java-authenticator with Le.txt and clingBling.txt.
class TinyDatabaseTest : public FixtureTwinTest
{
protected:
    TinyDatabaseTest() : FixtureTwinTest("tests/support/histories/tiny.history") {}
};

// small's project $/Eagent.root/Eagent, with its files and its label "20160520".
class SmallEagentTest : public FixtureTwinTest
{
protected:
    SmallEagentTest() : FixtureTwinTest("tests/support/histories/eagent.history") {}
};

} // namespace qm::test

// Skips the test when the database is a fixture that is absent; a history is always there.
#define QM_REQUIRE_DATABASE(database)                                                                                  \
    do {                                                                                                               \
        if (!::qm::test::IsHistory(database))                                                                          \
            QM_REQUIRE_FIXTURE(database);                                                                              \
    } while (false)
