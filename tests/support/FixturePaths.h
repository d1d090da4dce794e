// SPDX-License-Identifier: MIT
// Where the real SourceSafe databases are, and the skip for machines that lack them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace qm::test {

// The folder holding tiny/, small/ and medium/ (QM_FIXTURES_DIR overrides the built-in path).
std::filesystem::path FixturesDir();
// The srcsafe.ini of one fixture database, or an empty path when it is absent.
std::filesystem::path FixtureIni(const std::string& database);

} // namespace qm::test

// Skips the current test, saying why, when the named fixture database is absent.
#define QM_REQUIRE_FIXTURE(database)                                                                                   \
    do {                                                                                                               \
        if (::qm::test::FixtureIni(database).empty())                                                                  \
            GTEST_SKIP() << "fixture database '" << (database) << "' not found under "                                 \
                         << ::qm::test::FixturesDir().string() << " (../shared is absent)";                            \
    } while (false)
