// SPDX-License-Identifier: MIT
// Histories and contents of copies of the fixtures with one record changed (its CRC kept right):
// a label moved in time covers only the files that existed then, an action code the engine does
// not know is shown as such instead of failing the history, a latest-only file keeps only its
// newest content. Each also runs on a written database with the fixture's names, versions and
// physical names.
#include "sourcesafe/EngineSession.h"
#include "sourcesafe/SourceSafeItems.h"
#include "tests/sourcesafe/FullRead.h"
#include "tests/support/FixtureCopy.h"
#include "tests/support/FixturePaths.h"
#include "tests/support/FixtureTwin.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/SourceSafeFailure.h"

#include <gtest/gtest.h>

#include <memory>

namespace qm::test {
namespace {

using sourcesafe::SourceSafeVersion;

// Rewrites one field of the log entry with that version number in an item file of the copy.
bool ChangeLogEntry(
    const FixtureCopy& copy, const char* physical, int version, qsizetype field, std::uint32_t value, int size)
{
    const QString path = copy.PhysicalFile(QLatin1String(physical));
    QByteArray bytes = copy.Read(path);
    const qsizetype record = FindLogEntry(bytes, version);
    if (record < 0)
        return false;
    if (size == 4)
        WriteU32(bytes, record + 8 + field, value);
    else
        WriteU16(bytes, record + 8 + field, static_cast<std::uint16_t>(value));
    FixCrc(bytes, record);
    return copy.Write(path, bytes);
}

int LabelCount(const std::vector<SourceSafeVersion>& versions)
{
    int labels = 0;
    for (const SourceSafeVersion& version : versions)
        labels += version.Label.isEmpty() ? 0 : 1;
    return labels;
}

// small's label "20160520" moved back to 2017-07-11 23:20:12: the files created in that second
// are covered (a label covers a file's newest version not after it), those created a second
// later are not: a label older than a file's first version is not in its collection.
class EngineHistoryOnSmallTest : public SmallEagentTest
{
};

INSTANTIATE_TEST_SUITE_P(Databases, EngineHistoryOnSmallTest, testing::Values("small", "written"));

TEST_P(EngineHistoryOnSmallTest, ALabelCoversOnlyTheFilesThatExistedWhenItWasMade)
{
    const std::unique_ptr<FixtureCopy> copied = DatabaseCopy();
    const FixtureCopy& copy = *copied;
    ASSERT_TRUE(copy.IsValid());
    constexpr std::uint32_t at = 1499815212;                        // 2017-07-11 23:20:12 on the writer's wall clock
    ASSERT_TRUE(ChangeLogEntry(copy, "CAAAAAAA", 18, 0x08, at, 4)); // EL +08: the time
    const auto session = OpenEngine(copy.IniPath(), QStringLiteral("Guest"));
    const auto project = session->GetItem(QStringLiteral("$/Eagent.root/Eagent"), false);
    const auto children = project->GetChildren(false);
    int covered = 0, created = 0;
    for (int n = 1; n <= children->Count(); ++n) {
        const auto& file = children->ChildAt(n);
        SCOPED_TRACE(file.ItemPath().toStdString());
        const std::vector<SourceSafeVersion> versions = file.GetVersions();
        ASSERT_FALSE(versions.empty());
        const SourceSafeVersion& first = versions.back();
        const bool before = first.Date.ToWallClockSeconds() > at;
        EXPECT_EQ(LabelCount(versions), before ? 0 : 1);
        if (!before) {
            EXPECT_EQ(versions.front().Label, QStringLiteral("20160520"));
            EXPECT_EQ(versions.front().VersionNumber, 1);
            EXPECT_EQ(versions.front().Date.ToWallClockSeconds(), at);
        }
        (before ? created : covered) += 1;
    }
    // Both kinds are there, or the test would show nothing.
    EXPECT_EQ(covered, 10);
    EXPECT_EQ(created, 6);
}

// tiny's project $/esign-java-authenticator with the code of its version 2 (AddFile) changed to
// one no SourceSafe writes: the history still reads, every version is there, and the unknown one
// says what it is without passing for a creation, check-in or label.
class EngineHistoryOnTinyTest : public TinyDatabaseTest
{
};

INSTANTIATE_TEST_SUITE_P(Databases, EngineHistoryOnTinyTest, testing::Values("tiny", "written"));

TEST_P(EngineHistoryOnTinyTest, UnknownActionCodeIsShownAndNotFatal)
{
    const std::unique_ptr<FixtureCopy> copied = DatabaseCopy();
    const FixtureCopy& copy = *copied;
    ASSERT_TRUE(copy.IsValid());
    ASSERT_TRUE(ChangeLogEntry(copy, "BAAAAAAA", 2, 0x04, 99, 2)); // EL +04: the action code
    const auto session = OpenEngine(copy.IniPath(), QStringLiteral("Admin"));
    std::vector<SourceSafeVersion> versions;
    try {
        versions = session->GetItem(QStringLiteral("$/esign-java-authenticator"), false)->GetVersions();
    } catch (const sourcesafe::SourceSafeError& error) {
        FAIL() << "an unknown action code fails the history: " << error.what();
    }
    ASSERT_EQ(versions.size(), 3u);
    const SourceSafeVersion& unknown = versions[1];
    EXPECT_EQ(unknown.VersionNumber, 2);
    EXPECT_TRUE(unknown.Action.contains(QStringLiteral("99"))) << unknown.Action.toStdString();
    for (const char* word : {"CREATED", "CHECKED IN", "LABELED"})
        EXPECT_FALSE(unknown.Action.toUpper().contains(QLatin1String(word))) << unknown.Action.toStdString();
    EXPECT_EQ(unknown.User, QStringLiteral("johns"));
    const FullReadResult all = ReadEverything(*session, true);
    EXPECT_TRUE(all.Errors.isEmpty()) << all.Errors.join(QLatin1Char('\n')).toStdString();
}

// A file marked "store only latest version" (item header flag 0x04): its history stays whole,
// its newest content reads, and older contents are not available rather than empty or wrong.
TEST_P(EngineHistoryOnTinyTest, LatestOnlyFileGivesOnlyItsNewestContent)
{
    const std::unique_ptr<FixtureCopy> copied = DatabaseCopy();
    const FixtureCopy& copy = *copied;
    ASSERT_TRUE(copy.IsValid());
    const QString path = copy.PhysicalFile(QStringLiteral("DAAAAAAA"));
    QByteArray bytes = copy.Read(path);
    constexpr qsizetype flags = ItemFileRecords + 8 + 0x50; // DH payload +50: the file flags
    WriteU16(bytes, flags, static_cast<std::uint16_t>(ReadU16(bytes, flags) | 0x04));
    FixCrc(bytes, ItemFileRecords);
    ASSERT_TRUE(copy.Write(path, bytes));

    const auto session = OpenEngine(copy.IniPath(), QStringLiteral("Admin"));
    const auto file = session->GetItem(QStringLiteral("$/esign-java-authenticator/clingBling.txt"), false);
    EXPECT_EQ(file->GetVersions().size(), 3u);
    EXPECT_EQ(file->GetItemAtVersion(3)->ReadContent().size(), 35);
    for (const int version : {2, 1}) {
        SCOPED_TRACE(version);
        ExpectFailure([&] { file->GetItemAtVersion(version)->ReadContent(); }, engine::ErrorCode::NotAvailable);
    }
}

// small's project $/Eagent.root with the entry of its subproject Eagent pointed at itself or at
// the root: the tree would have no end, so that entry is damaged, and a full read still ends.
TEST_P(EngineHistoryOnSmallTest, AProjectListingAProjectAboveItIsCorrupt)
{
    for (const char* target : {"BAAAAAAA", "AAAAAAAA"}) {
        SCOPED_TRACE(target);
        const std::unique_ptr<FixtureCopy> copied = DatabaseCopy();
        const FixtureCopy& copy = *copied;
        ASSERT_TRUE(copy.IsValid());
        const QString path = copy.DataFile(QStringLiteral("BAAAAAAA")); // its child list
        QByteArray bytes = copy.Read(path);
        const qsizetype physical = bytes.indexOf("CAAAAAAA");
        ASSERT_GT(physical, 0) << "the entry of Eagent";
        bytes.replace(physical, 8, target);
        FixCrc(bytes, RecordOffsets(bytes, 0).front());
        ASSERT_TRUE(copy.Write(path, bytes));

        const auto session = OpenEngine(copy.IniPath(), QStringLiteral("Guest"));
        const auto project = session->GetItem(QStringLiteral("$/Eagent.root"), false);
        ExpectFailure(
            [&] {
                const auto children = project->GetChildren(true);
                ASSERT_EQ(children->Count(), 1);
                children->ChildAt(1).GetVersions();
            },
            engine::ErrorCode::Corrupt);
        const FullReadResult all = ReadEverything(*session, false);
        EXPECT_TRUE(all.Cycles.isEmpty()) << all.Cycles.join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(all.Errors.isEmpty());
    }
}

} // namespace
} // namespace qm::test
