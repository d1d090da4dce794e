// SPDX-License-Identifier: MIT
// DatabaseWriter: makes a new SourceSafe 6 database in an empty folder, one operation at a time,
// recording each the way SourceSafe does: entries in the logs of the item and of its project,
// the project lists, names.dat for long names, um.dat for the users, and each file's latest
// content with reverse deltas for its older versions. Texts are UTF-8 and are stored in the
// database's code page; paths are "$/" paths, matched without regard to ASCII case.
#pragma once

#include "sourcesafe/engine/CodePage.h"
#include "sourcesafe/writer/NameTable.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace qm::writer {

class ItemFile;
class RecordBuffer;

// Who did something, when (seconds since 1970 on the writer's wall clock) and the comment.
struct Stamp
{
    std::string User = "Admin";
    std::uint32_t Time = 0;
    std::string Comment;
};

using Content = std::vector<std::uint8_t>;

class DatabaseWriter
{
public:
    // Refuses a folder that holds a database or anything else; creates it when missing.
    explicit DatabaseWriter(const std::filesystem::path& root, const std::string& codePage = "cp1252");
    ~DatabaseWriter();
    DatabaseWriter(const DatabaseWriter&) = delete;
    DatabaseWriter& operator=(const DatabaseWriter&) = delete;

    // Admin with an empty password is added at the end unless it was added here.
    void AddUser(const std::string& name, const std::string& password);

    // "$/" creates the root, which must come first.
    void CreateProject(const std::string& path, const Stamp& stamp);
    void AddFile(const std::string& path, const Content& content, const Stamp& stamp, bool binary = false);
    void CheckIn(const std::string& path, const Content& content, const Stamp& stamp);
    // A label on a project or a file, in that item's own log.
    void Label(const std::string& path, const std::string& label, const std::string& labelComment, const Stamp& stamp);
    void Delete(const std::string& path, const Stamp& stamp);
    void Recover(const std::string& path, const Stamp& stamp);
    // Removes the entry; the item's files go when no project holds it any more.
    void Destroy(const std::string& path, const Stamp& stamp);
    // Shares a file into another project under the same name.
    void Share(const std::string& path, const std::string& toProject, const Stamp& stamp);
    void Pin(const std::string& path, unsigned version, const Stamp& stamp);
    void Unpin(const std::string& path, const Stamp& stamp);
    // Gives a shared file its own copy in the project of path, from its current version on.
    void Branch(const std::string& path, const Stamp& stamp);
    void Rename(const std::string& path, const std::string& newName, const Stamp& stamp);

    // The user's working folder for a project, on one machine or (machine "") on any; it goes
    // into the user's ss.ini, where the project's subprojects inherit it.
    void SetWorkingFolder(const std::string& user,
                          const std::string& projectPath,
                          const std::string& machine,
                          const std::string& folder);

    // Writes what is left: item headers, project lists, contents, users, names, settings.
    void Finish();

private:
    struct Entry
    {
        std::string Name; // code-page bytes
        std::size_t Item = 0;
        bool Deleted = false;
        bool Removed = false; // destroyed: no longer in the project's list
        std::int16_t Pinned = 0;
    };
    struct ParentLink
    {
        std::uint32_t Offset = 0;
        std::size_t Project = 0;
        bool Emptied = false;
    };
    struct Item
    {
        std::string Physical;
        bool IsProject = false;
        std::unique_ptr<ItemFile> File;
        std::string HeaderName;
        std::uint16_t LastVersion = 0;
        std::uint16_t FirstVersion = 1;
        std::uint32_t FirstLog = 0;
        std::uint32_t LastLog = 0;
        // Projects.
        std::vector<Entry> Children;
        std::size_t Listed = 0; // entries not destroyed: what the header counts
        std::unordered_map<std::string, std::vector<std::size_t>> ByName; // lower-case name
        std::string ParentPath;
        std::string ParentPhysical;
        // Files.
        bool Binary = false;
        std::string BranchedFrom;
        std::uint32_t LastBranch = 0;
        std::uint16_t BranchCount = 0;
        std::uint32_t LastParent = 0;
        std::vector<ParentLink> Parents;
        Content Latest;
        std::uint32_t Created = 0;
        std::uint32_t LastCheckIn = 0;
        int References = 0; // project entries naming it, deleted ones included
        bool Destroyed = false;
    };
    struct Place
    {
        std::size_t Project = 0;
        std::size_t Entry = 0;
    };
    enum class Want
    {
        Live,
        Deleted,
        Any
    };
    struct EntryTexts
    {
        std::string Label;
        std::optional<std::string> LabelComment;
        bool EmptyComment = false; // an empty comment record when there is no comment
        bool NoComment = false;    // the root's creation: no comment, not even its offset
    };
    struct WorkingFolder
    {
        std::string Project; // code-page bytes, as all three
        std::string Machine;
        std::string Folder;
    };
    struct User
    {
        std::string Name;
        std::uint16_t Hash = 0;
        std::vector<WorkingFolder> Folders;
    };

    std::string Encode(const std::string& text, std::size_t limit, const char* what) const;
    std::size_t NewItem(bool isProject, const std::string& name);
    Item& ItemAt(std::size_t index) { return *m_Items[index]; }
    Place Find(const std::string& path, Want want);
    std::size_t FindProject(const std::string& path);
    std::size_t ItemOf(const std::string& path);
    Entry& EntryOf(const Place& place) { return ItemAt(place.Project).Children[place.Entry]; }
    std::size_t AddEntry(std::size_t project, const std::string& name, std::size_t item);
    void PutSsName(RecordBuffer& buffer, const std::string& name, bool isProject);
    void PutCommonPart(RecordBuffer& part, const Entry& entry);
    void AppendEntry(std::size_t item,
                     engine::format::ActionCode code,
                     const Stamp& stamp,
                     const RecordBuffer& part,
                     const EntryTexts& texts);
    void AppendEntry(std::size_t item, engine::format::ActionCode code, const Stamp& stamp, const RecordBuffer& part);
    void AppendRecord(std::size_t item, engine::format::RecordType type, const RecordBuffer& payload);
    std::uint32_t
    AppendLink(std::size_t item, engine::format::RecordType type, std::uint32_t previous, const std::string& physical);
    // A new item's first entry, with an empty comment, and its project's entry that adds it.
    void AppendCreation(std::size_t item, std::size_t project, const Entry& entry, const Stamp& stamp);
    void StartFile(std::size_t file, std::size_t project);
    std::int16_t IndexInProject(std::size_t project, const std::string& name);
    void Release(std::size_t item);
    void FlushIfLarge();
    void WriteItem(Item& item);
    void WriteSettings();

    std::filesystem::path m_Root;
    std::filesystem::path m_Data;
    engine::CodePage m_CodePage;
    NameTable m_Names;
    std::vector<std::unique_ptr<Item>> m_Items;
    std::vector<User> m_Users;
    std::unordered_set<std::string> m_UserKeys; // lower-case names, to refuse one given twice
    std::size_t m_Pending = 0;
    bool m_Finished = false;
};

} // namespace qm::writer
