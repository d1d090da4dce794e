// SPDX-License-Identifier: MIT
// The log the item cache keeps, against a full read of every entry of every item file of tiny
// and its written twin: each number a LogRecord keeps is the entry's own, and each field of the
// versions decoded from the records is what the entry's own fields give, as the reader decoded
// them when it kept every entry whole.
#include "sourcesafe/engine/ActionText.h"
#include "sourcesafe/engine/Ascii.h"
#include "sourcesafe/engine/CommentRecord.h"
#include "sourcesafe/engine/DatabaseLocation.h"
#include "sourcesafe/engine/LogEntry.h"
#include "sourcesafe/engine/LogRecord.h"
#include "sourcesafe/engine/RecordReader.h"
#include "tests/engine/EngineParts.h"
#include "tests/support/FixtureTwin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qm::test {
namespace {

using engine::ItemVersion;
using engine::LogEntry;
using engine::LogRecord;

// Reads the log of each item file in two ways and compares them entry by entry. One way goes
// through the cache and History, which give the kept records and the versions decoded from them;
// the other follows the chain of entries in the file's bytes with LogEntry::Read. Two tables pair
// a getter for each side, one for the numbers and one for the version fields, so a new field needs
// only a new row. Both sides list the newest entry first, which lets one index address the same
// entry in each.
class LogRecordTest : public TinyDatabaseTest
{
};

INSTANTIATE_TEST_SUITE_P(Databases, LogRecordTest, testing::Values("tiny", "written"));

// The physical names of the item files in the data folder.
std::vector<std::string> ItemFiles(const std::filesystem::path& data)
{
    std::vector<std::string> names;
    for (const auto& folder : std::filesystem::directory_iterator(data)) {
        // Item files are looked for only in subfolders with a one-character name; other folders
        // and loose files are passed over.
        if (!folder.is_directory() || folder.path().filename().string().size() != 1)
            continue;
        for (const auto& file : std::filesystem::directory_iterator(folder.path())) {
            // Upper-cased before the check, so a file stored under a lower-case name is found too
            // and is asked for by its upper-case name.
            const std::string name = engine::AsciiUpper(file.path().filename().string());
            if (engine::IsPhysicalName(name))
                names.push_back(name);
        }
    }
    return names;
}

// An item's entries read whole, newest first, following the chain from the header's last entry.
std::vector<LogEntry> WholeEntries(const engine::RecordReader& reader, std::uint32_t last)
{
    std::vector<LogEntry> entries;
    // Offset 0 ends the chain, so a last of 0 gives an empty list. The step may use back() because
    // the body has just added an entry: with last 900, whose previous offset is 500, whose
    // previous is 0, the list holds the entries at 900 and 500.
    for (std::uint32_t offset = last; offset != 0; offset = entries.back().PreviousOffset)
        entries.push_back(LogEntry::Read(reader, offset));
    return entries;
}

TEST_P(LogRecordTest, RecordsAndTheirTextsAreWhatTheWholeEntriesHold)
{
    EngineParts parts(DatabaseIni().toStdString());
    const CacheCall call(parts.Items);
    const engine::CodePage& page = parts.Encoding;

    struct Number
    {
        const char* Name;
        // The widest unsigned type serves both getters, so numbers of different widths fit one
        // table and compare without loss.
        std::function<std::uint64_t(const LogRecord&)> Kept;
        std::function<std::uint64_t(const LogEntry&)> Whole;
    };
    const Number numbers[] = {
        {"offset", [](const LogRecord& r) { return r.Offset; }, [](const LogEntry& e) { return e.Offset; }},
        {"time", [](const LogRecord& r) { return r.Time; }, [](const LogEntry& e) { return e.Time; }},
        {"action", [](const LogRecord& r) { return r.Action; }, [](const LogEntry& e) { return e.Action; }},
        {"version", [](const LogRecord& r) { return r.Version; }, [](const LogEntry& e) { return e.Version; }},
        {"delta", [](const LogRecord& r) { return r.DeltaOffset; }, [](const LogEntry& e) { return e.DeltaOffset; }},
    };

    // Each field of a version, as the version gives it and as the whole entry gives it.
    struct Field
    {
        const char* Name;
        std::function<std::string(const ItemVersion&)> Decoded;
        // The reader is passed because an entry holds only the offset and length of its comments,
        // and the flag because the action text depends on whether the item is branched. Rows that
        // need neither ignore them.
        std::function<std::string(const LogEntry&, const engine::RecordReader&, bool)> Whole;
    };
    // Some getters capture page and parts by reference, so the table must not outlive either.
    const Field fields[] = {
        {"version number",
         [](const ItemVersion& v) { return std::to_string(v.VersionNumber); },
         [](const LogEntry& e, const engine::RecordReader&, bool) { return std::to_string(e.Version); }},
        {"action code",
         [](const ItemVersion& v) { return std::to_string(v.ActionCode); },
         [](const LogEntry& e, const engine::RecordReader&, bool) { return std::to_string(e.Action); }},
        {"time",
         [](const ItemVersion& v) { return std::to_string(v.Time); },
         [](const LogEntry& e, const engine::RecordReader&, bool) { return std::to_string(e.Time); }},
        {"user",
         [](const ItemVersion& v) { return v.User; },
         [&](const LogEntry& e, const engine::RecordReader&, bool) { return page.ToUtf8(e.User); }},
        {"label",
         [](const ItemVersion& v) { return v.Label; },
         [&](const LogEntry& e, const engine::RecordReader&, bool) { return page.ToUtf8(e.Label); }},
        {"comment",
         [](const ItemVersion& v) { return v.Comment; },
         [&](const LogEntry& e, const engine::RecordReader& r, bool) {
             return page.ToUtf8(engine::ReadComment(r, e.CommentOffset, e.CommentLength));
         }},
        {"label comment",
         [](const ItemVersion& v) { return v.LabelComment; },
         [&](const LogEntry& e, const engine::RecordReader& r, bool) {
             return page.ToUtf8(engine::ReadComment(r, e.LabelCommentOffset, e.LabelCommentLength));
         }},
        {"action",
         [](const ItemVersion& v) { return v.Action; },
         [&](const LogEntry& e, const engine::RecordReader&, bool branched) {
             // The action text is put together from parts already converted to UTF-8, with both
             // names resolved through the names table first, so the comparison covers name lookup
             // and conversion as well as the wording.
             engine::ActionParts action;
             action.Name = page.ToUtf8(parts.Names.Resolve(e.Name, e.Name.IsProject()));
             action.OldName = page.ToUtf8(parts.Names.Resolve(e.OldName, e.OldName.IsProject()));
             action.Label = page.ToUtf8(e.Label);
             action.ProjectPath = page.ToUtf8(e.ProjectPath);
             action.Branched = branched;
             return engine::ActionText(e, action);
         }},
    };

    // Counts the entries compared, so that the test cannot pass by finding no item files or only
    // empty logs.
    std::size_t compared = 0;
    for (const std::string& physical : ItemFiles(parts.Location.DataPath())) {
        SCOPED_TRACE(physical);
        const std::shared_ptr<engine::CachedItem> item = parts.Items.Get(physical);
        // The reader is bounded by the end offset from the item's own header, and item keeps the
        // bytes alive for the whole pass.
        const engine::RecordReader reader(*item->File, physical, item->Header.EndOffset);
        const std::vector<LogEntry> whole = WholeEntries(reader, item->Header.LastLogOffset);
        const std::vector<LogRecord>& kept = parts.History.Log(*item);
        // Must stop the test on a mismatch, since the loop below indexes kept by the size of
        // whole.
        ASSERT_EQ(kept.size(), whole.size());
        const engine::VersionList versions = parts.History.Versions(item);
        // The item's own versions come first, so the index stays valid for a longer list: with 2
        // own entries and 3 inherited versions, only positions 0 and 1 of the 5 are compared.
        ASSERT_GE(versions->size(), whole.size()) << "a branched file lists the versions it inherits after its own";
        const bool branched = !item->Header.BranchedFrom.empty();
        for (std::size_t at = 0; at < whole.size(); ++at) {
            SCOPED_TRACE("entry " + std::to_string(at));
            for (const Number& number : numbers)
                EXPECT_EQ(number.Kept(kept[at]), number.Whole(whole[at])) << number.Name;
            // Every field is checked even after one differs, and its name is printed, so one run
            // shows all the differences of an entry.
            for (const Field& field : fields)
                EXPECT_EQ(field.Decoded((*versions)[at]), field.Whole(whole[at], reader, branched)) << field.Name;
            ++compared;
        }
    }
    EXPECT_GE(compared, 10u) << "tiny holds ten entries";
}

} // namespace
} // namespace qm::test
