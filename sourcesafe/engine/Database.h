// Database: one open SourceSafe database read from disk. Parses lazily and keeps what it has
// read (item files, child lists, rebuilt contents) until the files change. A file is checked for
// change at most once per call (see CallScope). One thread at a time.
#pragma once

#include "sourcesafe/engine/ChildItem.h"
#include "sourcesafe/engine/CodePage.h"
#include "sourcesafe/engine/FileStore.h"
#include "sourcesafe/engine/IniFile.h"
#include "sourcesafe/engine/ItemHeader.h"
#include "sourcesafe/engine/ItemVersion.h"
#include "sourcesafe/engine/LogEntry.h"
#include "sourcesafe/engine/LruCache.h"
#include "sourcesafe/engine/NamesFile.h"
#include "sourcesafe/engine/UserFile.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm::engine {

using VersionList = std::shared_ptr<const std::vector<ItemVersion>>;
using ChildList = std::shared_ptr<const std::vector<ChildItem>>;
using ContentBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

class Database
{
public:
    // The code page that Open guesses from the database's names.
    static constexpr const char* AutomaticCodePage = "auto";

    // Opens the database of a srcsafe.ini and logs in; user name and password are UTF-8, the code
    // page one iconv knows or AutomaticCodePage. BadIni, MissingData, UnknownUser, WrongPassword,
    // BadEncoding or Corrupt when that fails.
    static std::unique_ptr<Database> Open(const std::filesystem::path& iniPath,
                                          const std::string& userName,
                                          const std::string& password,
                                          const std::string& codePage = "cp1252");

    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // While the outermost of these lives, each item file is checked for change once, at its first
    // use: a caller that makes many calls for one answer (a lookup down a long path) opens one
    // around them, so that the projects on the way are not looked at again for each step. Every
    // call below opens one of its own too.
    class CallScope
    {
    public:
        explicit CallScope(Database& database);
        ~CallScope();
        CallScope(const CallScope&) = delete;
        CallScope& operator=(const CallScope&) = delete;

    private:
        Database& m_Database;
    };
    // Tells one outermost CallScope from the next.
    std::uint64_t CurrentCall() const { return m_Call; }

    // What is kept of the items read (their files, parsed histories, child lists and rebuilt
    // contents) is held to about this many bytes; the least recently used item goes first and is
    // read again when it is needed again.
    static constexpr std::size_t DefaultCacheLimit = std::size_t{64} << 20;
    void SetCacheLimit(std::size_t bytes) { m_Items.SetLimit(bytes); }
    std::size_t CachedBytes() const { return m_Items.Cost(); }

    const CodePage& Encoding() const { return m_CodePage; }
    // Users of um.dat, in its order.
    std::vector<std::string> UserNames() const;
    // The logged-in user as um.dat writes the name.
    const std::string& UserName() const { return m_UserName; }
    // What was found damaged or missing at the open without keeping the database from opening.
    const std::vector<std::string>& Warnings() const { return m_Warnings; }

    // The children of a project, deleted ones included, in the order of its data file.
    ChildList Children(const std::string& projectPhysical);
    bool IsProject(const std::string& physical);
    // The state of an item's file: it changes when the file does, whatever was kept meanwhile.
    FileStamp ItemStamp(const std::string& physical);
    // The item's own versions, newest first (for a branched file, the versions it inherits too).
    VersionList Versions(const std::string& physical);
    // Whether Versions lists that version number, and the newest it lists (Corrupt when none),
    // found from the log alone: neither decodes a text.
    bool HasVersion(const std::string& physical, unsigned version);
    unsigned LatestVersion(const std::string& physical);
    // The content of a file at a version. ContentMismatch when the current data fails its CRC
    // even with its line ends restored; NotAvailable when the version's content is not kept.
    // A rebuilt version is refused as Corrupt when it grows past RebuildBudget of the stored
    // bytes behind it (the current data and the deltas applied), so that a delta copying the
    // same bytes over and over cannot take the machine's memory. Only the file rebuilt last
    // keeps its rebuilt content, so that the contents of many files never add up.
    ContentBytes Content(const std::string& physical, unsigned version);
    static std::size_t RebuildBudget(std::size_t storedBytes);
    // What makes the item's history incomplete though it reads (a chain of log entries shorter
    // or longer than the header counts); empty when nothing does.
    std::string HistoryDamage(const std::string& physical);

    // The user's working folder for a "$/" project path (UTF-8) on that machine, from ss.ini with
    // inheritance down the tree; "" when none is set.
    std::string WorkingFolder(const std::string& projectPath, const std::string& machine);
    // The separator that continues a working folder: "/" after a path of a POSIX system
    // ("/home/ann/work"), "\\" after a Windows one.
    static char WorkingFolderSeparator(const std::string& folder);

    const FileStore& Files() const { return m_Files; }

private:
    struct Item
    {
        std::string Physical;
        std::filesystem::path Path;
        FileBytes File; // compared with what the file store holds now, to see a changed file
        FileStamp Stamp;
        std::uint64_t CheckedCall = 0; // the call in which File was last compared
        std::uint64_t Seen = 0;        // the file store's generation File is current at; 0: none
        ItemHeader Header;
        std::optional<std::vector<LogEntry>> Entries; // newest first, own entries only
        std::vector<std::uint16_t> Numbers;           // the version of each entry, to search them fast
        bool NumbersFall = true;                      // from newest to oldest, as in an intact log
        VersionList OwnVersions;
        VersionList Versions; // own and inherited from a branch parent
        ChildList Children;
        FileBytes CurrentData; // checked against the header's CRC, line ends restored if needed
        // The last content rebuilt, so that walking versions downwards reuses it.
        unsigned CachedVersion = 0;
        ContentBytes CachedContent;
        std::size_t CachedStoredBytes = 0; // behind it: the current data and the deltas applied

        std::size_t VersionBytes = 0; // what OwnVersions and Versions hold, counted once each
        // The bytes this holds, roughly: what the cache limit counts.
        std::size_t Footprint() const;
        // Once Entries are read: the first entry whose version is at most version, and whether
        // one is that version; by halves where the numbers fall, so that reading a long history
        // version by version does not scan it each time.
        std::size_t FirstEntryAtMost(unsigned version) const;
        bool HasEntryFor(unsigned version) const;
    };

    Database() = default;
    void LoadIni(const std::filesystem::path& iniPath, int depth);
    void LogIn(const std::string& userName, const std::string& password);
    void LoadNames();
    // The database's names as bytes, for guessing its code page: srcsafe.ini lines beyond ASCII,
    // users, names.dat and the short names in the child lists of its projects.
    std::vector<std::string> NameBytes();

    // The parsed item file, parsed again when the file has changed since.
    std::shared_ptr<Item> GetItem(const std::string& physical);
    // Counts what a kept item holds after it has read more.
    void Charge(const Item& item) { m_Items.Charge(item.Physical, &item, item.Footprint()); }
    std::filesystem::path PhysicalPath(const std::string& physical, const std::string& ext);
    const std::vector<LogEntry>& Entries(Item& item);
    VersionList OwnVersions(Item& item);
    VersionList VersionsOf(const std::shared_ptr<Item>& item);
    // The items that hold a file's history, the file first: each holds the versions below the
    // Below of the one before it (a branch parent, those older than the branch point). A parent
    // that cannot be read, or one met twice, ends the chain: its versions are not listed.
    struct HistoryPart
    {
        std::shared_ptr<Item> Holder;
        unsigned Below;
    };
    std::vector<HistoryPart> HistoryChain(const std::shared_ptr<Item>& item);
    // The part of the chain whose log holds the version; null when none does.
    std::shared_ptr<Item> HolderOfVersion(const std::shared_ptr<Item>& item, unsigned version);
    FileBytes CurrentData(Item& item);
    const IniFile* UserIni();
    std::optional<std::filesystem::path> ResolvePath(const std::string& value);

    FileStore m_Files;
    CodePage m_CodePage;
    std::filesystem::path m_Root; // the folder of srcsafe.ini
    IniFile m_Ini;
    FileBytes m_IniBytes; // of the srcsafe.ini that names the data folder
    std::filesystem::path m_DataPath;
    std::vector<UserEntry> m_Users;
    std::string m_UserName;
    NamesFile m_Names;
    std::vector<std::string> m_Warnings;
    LruCache<Item> m_Items{DefaultCacheLimit};
    std::weak_ptr<Item> m_LastRebuilt; // the one item that keeps a rebuilt content
    std::optional<std::optional<IniFile>> m_UserIni;
    std::uint64_t m_Call = 0;
    int m_OpenCalls = 0;
};

} // namespace qm::engine
