// SPDX-License-Identifier: MIT
// Database: one open SourceSafe database read from disk, the face of the engine. Parses lazily
// and keeps what it has read (item files, child lists, rebuilt contents) until the files change.
// A file is checked for change at most once per call (see CallScope). One thread at a time.
// The work is done by its parts: DatabaseLocation finds the files, UserLogIn checks the user,
// ItemCache keeps the items, ItemHistory, ChildLists and ContentRebuilder read them,
// WorkingFolders answers for the user's working folders, and ReadAhead reads ahead for a Walk.
#pragma once

#include "sourcesafe/engine/CachedItem.h"
#include "sourcesafe/engine/ChildLists.h"
#include "sourcesafe/engine/CodePage.h"
#include "sourcesafe/engine/ContentRebuilder.h"
#include "sourcesafe/engine/DatabaseLocation.h"
#include "sourcesafe/engine/FileStore.h"
#include "sourcesafe/engine/ItemCache.h"
#include "sourcesafe/engine/ItemHistory.h"
#include "sourcesafe/engine/NamesFile.h"
#include "sourcesafe/engine/ReadAhead.h"
#include "sourcesafe/engine/UserLogIn.h"
#include "sourcesafe/engine/WalkReads.h"
#include "sourcesafe/engine/WorkingFolders.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm::engine {

struct ProjectEntry;

class Database
{
public:
    // The code page that Open guesses from the database's names.
    static constexpr const char* AutomaticCodePage = "auto";

    // Opens the database of a srcsafe.ini and logs in; user name and password are UTF-8, the code
    // page one iconv knows or AutomaticCodePage. BadIni, MissingData, UnknownUser, WrongPassword,
    // BadEncoding or Corrupt when that fails; Unsupported for a database of an older format, a file
    // too large to read, or too little memory.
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
    // A walk over the tree (a report, a label search, a dump, the expansion of a project) reads
    // one moment of the database: while the outermost of these lives, it is one call, each file
    // is looked at once, and the files the walk will ask for are read ahead on the read-ahead
    // threads. Its end waits for the reads under way and lets go of what they kept.
    class Walk
    {
    public:
        Walk(Database& database, WalkReads reads);
        ~Walk();
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

    private:
        Database& m_Database;
        CallScope m_Call;
    };
    // How many files a walk reads ahead at once; 0 reads nothing ahead. Unless set, 32 where the
    // data folder's changes are not reported (a network share, a file system in user space,
    // where every look waits), none on a local disk, where a read costs less than a thread.
    void SetReadAheadThreads(unsigned threads) { m_ReadAheadThreads = threads; }
    const FileStore& Files() const { return m_Files; }
    // Tells one outermost CallScope from the next.
    std::uint64_t CurrentCall() const { return m_Items.CurrentCall(); }

    // What is kept of the items read (their files, parsed histories, child lists and rebuilt
    // contents) and of the files read ahead is held to about this many bytes; the least recently
    // used item goes first and is read again when it is needed again. An eighth is the room of
    // the files read ahead.
    static constexpr std::size_t DefaultCacheLimit = ItemCache::DefaultLimit;
    void SetCacheLimit(std::size_t bytes);
    std::size_t CachedBytes() const { return m_Items.Cost() + m_Files.ReadAheadBytes(); }

    const CodePage& Encoding() const { return m_CodePage; }
    // Users of um.dat, in its order.
    std::vector<std::string> UserNames() const { return m_LogIn.UserNames(); }
    // The logged-in user as um.dat writes the name.
    const std::string& UserName() const { return m_LogIn.UserName(); }
    // What was found damaged or missing at the open without keeping the database from opening.
    const std::vector<std::string>& Warnings() const { return m_Warnings; }

    // The children of a project, deleted ones included, in the order of its data file.
    ChildList Children(const std::string& projectPhysical);
    bool IsProject(const std::string& physical);
    // The state of an item's file: it changes when the file does, whatever was kept meanwhile.
    FileStamp ItemStamp(const std::string& physical);
    // The item's own versions, newest first (for a branched file, the versions it inherits too).
    VersionList Versions(const std::string& physical);
    // The same up to the first version that cannot be read, and why it cannot: a history that
    // fails part-way still gives the versions above the failure. The failure is empty when
    // Versions reads them all; an item whose file cannot be read at all fails as Versions does.
    ReadableVersions VersionsBeforeFailure(const std::string& physical);
    // The versions VersionsBeforeFailure lists, handed to visit one by one as they are decoded
    // (the version handed over is reused for the next), and the failure that ended them early.
    std::optional<SourceSafeError> VisitVersions(const std::string& physical, const ItemHistory::VersionVisitor& visit);
    // Whether Versions lists that version number, and the newest it lists (Corrupt when none),
    // found from the log alone: neither decodes a text.
    bool HasVersion(const std::string& physical, unsigned version);
    unsigned LatestVersion(const std::string& physical);
    // The content of a file at a version. ContentMismatch when the current data fails its CRC
    // even with its line ends restored; NotAvailable when the version's content is not kept.
    // A rebuilt version is refused as Corrupt when it grows past ContentRebuilder's budget for
    // the stored bytes behind it (the current data and the deltas applied), so that a delta
    // copying the same bytes over and over cannot take the machine's memory. Only the file rebuilt last
    // keeps its rebuilt content, so that the contents of many files never add up.
    ContentBytes Content(const std::string& physical, unsigned version);
    // What makes the item's history incomplete though it reads (a chain of log entries shorter
    // or longer than the header counts); empty when nothing does.
    std::string HistoryDamage(const std::string& physical);

    // The user's working folder for a "$/" project path (UTF-8) on that machine, from ss.ini with
    // inheritance down the tree; "" when none is set.
    std::string WorkingFolder(const std::string& projectPath, const std::string& machine);
    // The separator that continues a working folder: "/" after a path of a POSIX system
    // ("/home/ann/work"), "\\" after a Windows one.
    static char WorkingFolderSeparator(const std::string& folder) { return WorkingFolders::Separator(folder); }

private:
    Database() { SetCacheLimit(DefaultCacheLimit); }
    static std::unique_ptr<Database> OpenOrThrow(const std::filesystem::path& iniPath,
                                                 const std::string& userName,
                                                 const std::string& password,
                                                 const std::string& codePage);
    // Starts reading what the open reads first, in parallel where the read-ahead runs.
    void ReadAheadOfOpen();
    void LoadNames();
    // After the log-in: warns when items point into a names.dat that holds no name.
    void CheckNamedItems();
    // The entries of the projects from the root down, level by level, as far as maxProjects
    // projects; after a project whose last entry visit returned false for, no further project.
    // Projects that cannot be read are passed over.
    // projects: those it looked at; kept: their data files, for the child lists read after.
    void VisitProjectEntries(std::size_t maxProjects,
                             const std::function<bool(const ProjectEntry&)>& visit,
                             std::vector<std::string>& projects,
                             std::vector<FileBytes>& kept);
    // The database's names as bytes, for guessing its code page: srcsafe.ini lines beyond ASCII,
    // users, names.dat and the short names in the child lists of its projects (those it looked
    // at, in projects, their data files and um.dat in kept).
    std::vector<std::string> NameBytes(std::vector<std::string>& projects, std::vector<FileBytes>& kept);
    // Tells the read-ahead of the children of a project, and of those kept of the projects below.
    void ReadAheadBelow(const std::string& project, const ChildList& children);
    // Reads the child lists of these projects, in the code page now known, while their data
    // files are at hand: the walks that come after need them, and need not read them again.
    void KeepChildLists(const std::vector<std::string>& projects);

    FileStore m_Files;
    CodePage m_CodePage;
    NamesFile m_Names;
    std::vector<std::string> m_Warnings;
    DatabaseLocation m_Location{m_Files};
    UserLogIn m_LogIn{m_Files, m_Location, m_CodePage};
    ItemCache m_Items{m_Files, m_Location};
    ItemHistory m_History{m_Items, m_CodePage, m_Names};
    ChildLists m_ChildLists{m_Items, m_Files, m_Location, m_CodePage, m_Names};
    ContentRebuilder m_Contents{m_Items, m_History, m_Files, m_Location};
    WorkingFolders m_WorkingFolders{m_Files, m_Location, m_CodePage, m_LogIn};
    std::optional<unsigned> m_ReadAheadThreads;
    std::unique_ptr<ReadAhead> m_ReadAhead; // while the outermost walk lives
    int m_Walks = 0;
};

} // namespace qm::engine
