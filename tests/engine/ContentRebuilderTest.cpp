// SPDX-License-Identifier: MIT
// ContentRebuilder alone, on tiny and its written twin: contents rebuilt version by version, the
// budget a rebuild may grow to, and that only the file rebuilt last keeps what it rebuilt.
#include "sourcesafe/engine/ContentRebuilder.h"
#include "sourcesafe/engine/DeltaApplier.h"
#include "tests/engine/EngineParts.h"
#include "tests/support/FixtureTwin.h"
#include "tests/support/SourceSafeFailure.h"

#include <gtest/gtest.h>

#include <string>

namespace qm::test {
namespace {

using engine::ContentRebuilder;
using engine::ErrorCode;

// Asks the rebuilder for versions of two files in turn, newest first, and looks at the cached
// fields of the items between requests. One CacheCall spans the item lookups and rebuilds of the
// database test, while the budget test needs no database, as the budget is worked out from a byte
// count alone.
std::string Text(const engine::ContentBytes& bytes)
{
    return std::string(bytes->begin(), bytes->end());
}

class ContentRebuilderTest : public TinyDatabaseTest
{
};

INSTANTIATE_TEST_SUITE_P(Databases, ContentRebuilderTest, testing::Values("tiny", "written"));

TEST_P(ContentRebuilderTest, RebuildsEachVersionAndKeepsOnlyTheLastFilesContent)
{
    EngineParts parts(DatabaseIni().toStdString());
    const CacheCall call(parts.Items);
    const auto cling = parts.Items.Get("DAAAAAAA");
    const auto le = parts.Items.Get("CAAAAAAA");
    EXPECT_EQ(parts.Contents.Content(cling, 3)->size(), 35U);
    EXPECT_EQ(Text(parts.Contents.Content(cling, 2)), "SingleMingel");
    // The version asked for last is the one kept: 2, though 3 was rebuilt just before it.
    EXPECT_EQ(cling->CachedVersion, 2U);
    EXPECT_EQ(Text(parts.Contents.Content(le, 1)), "");
    EXPECT_FALSE(cling->CachedContent) << "the contents of two files are never kept together";
    EXPECT_EQ(Text(parts.Contents.Content(cling, 1)), "");

    // Version 4 is one past the newest; the root project AAAAAAAA has no contents to rebuild.
    ExpectFailure([&] { parts.Contents.Content(cling, 4); }, ErrorCode::NotFound, "DAAAAAAA");
    ExpectFailure([&] { parts.Contents.Content(parts.Items.Get("AAAAAAAA"), 1); }, ErrorCode::NotFound);
}

TEST(ContentRebuilder, LetsARebuildGrowToTwiceItsStoredBytesAndSomeSlack)
{
    constexpr std::size_t Slack = std::size_t{16} << 20;
    const std::size_t ceiling = engine::DeltaLimits{}.MaxOutput;
    // 1000 stored bytes allow 2 * 1000 + 16777216 = 16779216; at the ceiling the doubled sum would
    // pass it, so the ceiling itself is the answer.
    const std::pair<std::size_t, std::size_t> rows[] = {
        {0, Slack},
        {1000, 2000 + Slack},
        {ceiling, ceiling},
    };
    for (const auto& [stored, budget] : rows) {
        SCOPED_TRACE(stored);
        EXPECT_EQ(ContentRebuilder::Budget(stored), budget);
    }
}

} // namespace
} // namespace qm::test
