// SPDX-License-Identifier: MIT
// HandMadeDatabase: a small SourceSafe database laid out byte by byte from the format's layouts,
// for tests that need a shape no fixture has (a damaged name, a deep tree, a hostile delta).
// Items are added in memory and written to a folder at the end; every part can be spoiled first.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qm::test {

class HandMadeDatabase
{
public:
    // The root project "$/" (AAAAAAAA) and the user Admin with an empty password.
    HandMadeDatabase();

    static constexpr const char* RootPhysical = "AAAAAAAA";

    // A new project listed in parent under name; its physical name.
    std::string AddProject(const std::string& parent, const std::string& name);
    // A new file listed in project, one version per content, oldest first: version 1 creates
    // it, each later one is a check-in whose delta rebuilds the version before it.
    std::string AddFile(const std::string& project, const std::string& name, const std::vector<std::string>& contents);
    // Lists an existing item once more in project (a shared file, a damaged second path).
    void AddEntry(const std::string& project, const std::string& name, const std::string& physical);
    // The entry named name in project takes its name from names.dat instead; longName may be
    // empty, as a damaged names.dat has it.
    void GiveLongName(const std::string& project, const std::string& name, const std::string& longName);
    // A label entry on top of a file's history.
    void AddLabel(const std::string& file, const std::string& label);

    // Spoilers, applied when the database is written.
    // The check-in of that version stores this payload instead of its honest delta.
    void SetDelta(const std::string& file, unsigned version, std::vector<std::uint8_t> payload);
    // The count of log entries the item header gives.
    void SetLogEntryCount(const std::string& item, std::uint16_t count);
    // The chain of log entries ends after the newest kept ones (the older ones stay in the file).
    void CutHistory(const std::string& item, unsigned kept);
    // How one log entry is spoiled: its checksum no longer fits, it points back at an offset past
    // the end of the file, or its comment lies past the end.
    enum class EntrySpoil
    {
        Checksum,
        PreviousPastTheEnd,
        CommentPastTheEnd
    };
    // Spoils the log entry fromNewest entries below the newest (0: the newest itself).
    void SpoilLogEntry(const std::string& item, unsigned fromNewest, EntrySpoil spoil);
    // The item file's modification time, in seconds since 1970.
    void SetModificationTime(const std::string& item, std::int64_t seconds);
    // A user whose record in um.dat carries this type instead of "UU".
    void AddUserRecordOfType(const std::string& name, const char type[2]);

    // Writes srcsafe.ini and data/ into folder; the ini's path.
    std::filesystem::path Write(const std::filesystem::path& folder) const;

    // An FD payload of inserts and copies, for SetDelta.
    static std::vector<std::uint8_t> Insert(const std::string& bytes);
    static std::vector<std::uint8_t> Copy(std::uint32_t offset, std::uint32_t count);
    static std::vector<std::uint8_t> End();

private:
    struct Entry
    {
        std::string Name;
        std::string Physical;
        bool IsProject = false;
        std::optional<std::string> LongName;
    };
    struct Item
    {
        bool IsProject = false;
        std::string Name;
        std::vector<Entry> Entries;        // projects
        std::vector<std::string> Contents; // files, oldest first
        std::vector<std::string> Labels;   // files, applied after the newest version
        std::map<unsigned, std::vector<std::uint8_t>> Deltas;
        std::optional<std::uint16_t> LogEntryCount;
        std::optional<unsigned> KeptEntries;
        std::vector<std::pair<unsigned, EntrySpoil>> Spoils;
        std::optional<std::int64_t> ModificationTime;
    };
    struct UserRecord
    {
        std::string Name;
        std::string Type;
    };

    std::string NewPhysical();
    static std::vector<std::uint8_t> ItemFile(const std::string& physical, const Item& item);

    std::map<std::string, Item> m_Items;
    std::vector<UserRecord> m_Users;
    unsigned m_NextPhysical = 1;
};

} // namespace qm::test
