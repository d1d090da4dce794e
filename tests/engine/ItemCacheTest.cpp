// SPDX-License-Identifier: MIT
// ItemCache alone, on tiny and its written twin: a kept item is handed out again while its file
// stays, read anew in the next call once the file changed, and what is kept stays under the
// limit.
#include "sourcesafe/engine/ItemCache.h"
#include "tests/engine/EngineParts.h"
#include "tests/support/FixtureTwin.h"
#include "tests/support/SourceSafeFailure.h"

#include <gtest/gtest.h>

#include <memory>

namespace qm::test {
namespace {

using engine::CachedItem;
using engine::ErrorCode;

// Checks when the cache hands out the same object, when it reads a file again, and what it counts
// as its cost. Each test builds its own EngineParts and holds a CacheCall around its calls to
// Items.Get; closing one CacheCall and opening another is what lets the cache notice a changed
// file. Sameness is tested by comparing shared pointers, size by comparing Cost with the items'
// Footprint. Tests that alter a file do so on a copy.
class ItemCacheTest : public TinyDatabaseTest
{
};

INSTANTIATE_TEST_SUITE_P(Databases, ItemCacheTest, testing::Values("tiny", "written"));

TEST_P(ItemCacheTest, HandsOutAKeptItemWhileItsFileStays)
{
    EngineParts parts(DatabaseIni().toStdString());
    std::shared_ptr<CachedItem> first;
    {
        const CacheCall call(parts.Items);
        first = parts.Items.Get("DAAAAAAA");
        EXPECT_EQ(parts.Items.Get("DAAAAAAA"), first);
    }
    // Counted after the first call has ended, so the comparison below covers only what the second
    // call reads.
    const std::size_t reads = parts.Files.DiskReads();
    const CacheCall call(parts.Items);
    EXPECT_EQ(parts.Items.Get("DAAAAAAA"), first) << "the file is as it was";
    EXPECT_EQ(parts.Files.DiskReads(), reads);
}

TEST_P(ItemCacheTest, ReadsAChangedFileAnewInTheNextCall)
{
    const std::unique_ptr<FixtureCopy> copied = DatabaseCopy();
    ASSERT_TRUE(copied->IsValid());
    EngineParts parts(copied->IniPath().toStdString());
    const QString path = copied->PhysicalFile(QStringLiteral("DAAAAAAA"));
    std::shared_ptr<CachedItem> before;
    {
        const CacheCall call(parts.Items);
        before = parts.Items.Get("DAAAAAAA");
        // The file grows by sixteen zero bytes while the call is still open, so the next Get must
        // ignore a change that is already on disk.
        ASSERT_TRUE(copied->Write(path, copied->Read(path) + QByteArray(16, '\0')));
        EXPECT_EQ(parts.Items.Get("DAAAAAAA"), before) << "a file is looked at once in a call";
    }
    const CacheCall call(parts.Items);
    const std::shared_ptr<CachedItem> after = parts.Items.Get("DAAAAAAA");
    EXPECT_NE(after, before);
    // The old item can still be compared because before shares its ownership, whatever the cache
    // now holds.
    EXPECT_EQ(after->File->size(), before->File->size() + 16);
}

TEST_P(ItemCacheTest, KeepsNoMoreThanItsLimitButTheItemUsedLast)
{
    EngineParts parts(DatabaseIni().toStdString());
    const CacheCall call(parts.Items);
    const std::shared_ptr<CachedItem> root = parts.Items.Get("AAAAAAAA");
    // The limit is exactly the root's size: the root just fits, and any further item has to push
    // it out.
    parts.Items.SetLimit(root->Footprint());
    EXPECT_EQ(parts.Items.Cost(), root->Footprint());
    const std::shared_ptr<CachedItem> file = parts.Items.Get("DAAAAAAA");
    EXPECT_EQ(parts.Items.Cost(), file->Footprint()) << "the older item went";
    // Reading the versions makes an already kept item larger, so Cost must follow the growth and
    // not stay at the size from Get.
    parts.History.Versions(file);
    EXPECT_EQ(parts.Items.Cost(), file->Footprint()) << "what it read since is counted";
    // The limit still equals the root's footprint, so this shows that the remaining item is over
    // the limit and is kept all the same.
    EXPECT_GT(file->Footprint(), root->Footprint());
}

// What a kept item is charged: itself, its bytes, and the numbers of its log, which take no room
// beyond the entries; the texts of its versions are decoded each time and never kept.
TEST_P(ItemCacheTest, ChargesTheNumbersOfTheLogButNoDecodedText)
{
    EngineParts parts(DatabaseIni().toStdString());
    const CacheCall call(parts.Items);
    const std::shared_ptr<CachedItem> file = parts.Items.Get("DAAAAAAA");
    const std::size_t unread = file->Footprint();
    EXPECT_EQ(parts.Items.Cost(), unread);
    EXPECT_GE(unread, sizeof(CachedItem) + file->File->size());
    EXPECT_LE(unread, sizeof(CachedItem) + file->File->size() + 512) << "little beside the bytes";

    const std::vector<engine::LogRecord>& log = parts.History.Log(*file);
    ASSERT_FALSE(log.empty());
    // The sum below counts size() records; spare capacity would be memory held but not charged.
    EXPECT_EQ(log.capacity(), log.size());
    const std::size_t withLog = unread + log.size() * sizeof(engine::LogRecord);
    EXPECT_EQ(file->Footprint(), withLog);
    EXPECT_EQ(parts.Items.Cost(), withLog);

    const engine::VersionList versions = parts.History.Versions(file);
    EXPECT_EQ(versions->size(), log.size());
    EXPECT_EQ(file->Footprint(), withLog) << "the versions handed out are not kept";
    EXPECT_EQ(parts.Items.Cost(), withLog);
}

TEST_P(ItemCacheTest, RefusesWhatIsNoItemFile)
{
    const std::unique_ptr<FixtureCopy> copied = DatabaseCopy();
    ASSERT_TRUE(copied->IsValid());
    const QString path = copied->PhysicalFile(QStringLiteral("DAAAAAAA"));
    // Only the first 100 bytes stay, so the file exists but cannot be read as an item, unlike the
    // name without a file below.
    ASSERT_TRUE(copied->Write(path, copied->Read(path).left(100)));
    EngineParts parts(copied->IniPath().toStdString());
    const CacheCall call(parts.Items);
    ExpectFailure([&] { parts.Items.Get("DAAAAAAA"); }, ErrorCode::Corrupt);
    ExpectFailure([&] { parts.Items.Get("ZAAAAAAA"); }, ErrorCode::MissingData, "ZAAAAAAA");
}

} // namespace
} // namespace qm::test
