// SPDX-License-Identifier: MIT
// UserLogIn alone, on tiny and its written twin: who may log in, what refuses whom, and the
// users as um.dat lists them.
#include "sourcesafe/engine/UserLogIn.h"
#include "tests/engine/EngineParts.h"
#include "tests/support/FixtureTwin.h"
#include "tests/support/SourceSafeFailure.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace qm::test {
namespace {

using engine::ErrorCode;

// Each TEST_P runs once for each database named below. The base fixture supplies the path of its
// srcsafe.ini and, for tests that damage files, a copy of it.
class UserLogInTest : public TinyDatabaseTest
{
};

INSTANTIATE_TEST_SUITE_P(Databases, UserLogInTest, testing::Values("tiny", "written"));

TEST_P(UserLogInTest, LogsInAUserOfUmDatByNameInAnyCase)
{
    struct Row
    {
        const char* User;
        const char* Password;
        std::optional<ErrorCode> Failure;
        const char* LoggedIn;
    };
    // JOHNS must come back as johns, the spelling in um.dat, and must not be taken for the
    // neighbouring Johnson.
    const Row rows[] = {
        {"Admin", "", std::nullopt, "Admin"},
        {"JOHNS", "", std::nullopt, "johns"},
        {"admin", "", std::nullopt, "Admin"},
        {"nobody", "", ErrorCode::UnknownUser, ""},
        {"Admin", "guess", ErrorCode::WrongPassword, ""},
    };
    EngineParts parts(DatabaseIni().toStdString());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.User);
        // A new object for each row keeps one row's log-in from showing up in the next.
        engine::UserLogIn logIn(parts.Files, parts.Location, parts.Encoding);
        // Rows that succeed and rows that fail share this path: a failing row that does not throw
        // is caught by the check after LogIn.
        try {
            EXPECT_TRUE(logIn.LogIn(row.User, row.Password).empty()) << "um.dat is sound";
            EXPECT_FALSE(row.Failure.has_value()) << "logged in although it should not";
            EXPECT_EQ(logIn.UserName(), row.LoggedIn);
        } catch (const engine::SourceSafeError& failure) {
            EXPECT_EQ(failure.Code(), row.Failure.value_or(ErrorCode::Io)) << failure.what();
        }
        // Asked after the try block, so the list has to be there after a refused log-in too. Plain
        // byte order would put Johnson before johns.
        EXPECT_EQ(logIn.UserNames(), (std::vector<std::string>{"Admin", "Guest", "johns", "Johnson"}));
    }
}

TEST_P(UserLogInTest, NeedsUmDat)
{
    // The test deletes a file, so it works on a copy.
    const std::unique_ptr<FixtureCopy> copied = DatabaseCopy();
    ASSERT_TRUE(copied->IsValid());
    ASSERT_TRUE(copied->Remove(QStringLiteral("data/um.dat")));
    EngineParts parts(copied->IniPath().toStdString());
    // Built outside the lambda: a missing um.dat must surface in LogIn, not in the constructor.
    engine::UserLogIn logIn(parts.Files, parts.Location, parts.Encoding);
    ExpectFailure([&] { logIn.LogIn("Admin", ""); }, ErrorCode::MissingData, "um.dat");
}

} // namespace
} // namespace qm::test
