// SPDX-License-Identifier: MIT
#include "sourcesafe/engine/Database.h"

#include "sourcesafe/engine/Ascii.h"
#include "sourcesafe/engine/CodePageGuess.h"
#include "sourcesafe/engine/Format.h"
#include "sourcesafe/engine/ProjectEntry.h"
#include "sourcesafe/engine/RecordReader.h"
#include "sourcesafe/engine/SourceSafeError.h"

#include <algorithm>
#include <new>
#include <optional>
#include <set>
#include <string_view>

namespace qm::engine {

namespace fs = std::filesystem;

Database::CallScope::CallScope(Database& database) : m_Database(database)
{
    m_Database.m_Items.EnterCall();
}

Database::CallScope::~CallScope()
{
    m_Database.m_Items.LeaveCall();
}

Database::Walk::Walk(Database& database, WalkReads reads) : m_Database(database), m_Call(database)
{
    // The code page guess goes through the projects breadth first; the other walks depth first.
    m_Database.m_Files.OpenMoment(reads != WalkReads::Projects);
    if (m_Database.m_Walks++ > 0)
        return;
    const unsigned threads = m_Database.m_ReadAheadThreads.value_or(
        m_Database.m_Files.ChangesReported(m_Database.m_Location.DataPath()) ? 0 : ReadAhead::DefaultThreads);
    if (threads > 0)
        m_Database.m_ReadAhead = std::make_unique<ReadAhead>(m_Database.m_Files, m_Database.m_Location, reads, threads);
}

Database::Walk::~Walk()
{
    if (--m_Database.m_Walks == 0)
        m_Database.m_ReadAhead.reset();
    m_Database.m_Files.CloseMoment();
}

void Database::SetCacheLimit(std::size_t bytes)
{
    const std::size_t ahead = bytes / 8;
    m_Items.SetLimit(bytes - ahead);
    m_Files.SetReadAheadLimit(ahead);
}

std::unique_ptr<Database> Database::Open(const fs::path& iniPath,
                                         const std::string& userName,
                                         const std::string& password,
                                         const std::string& codePage)
{
    try {
        return OpenOrThrow(iniPath, userName, password, codePage);
    } catch (const std::bad_alloc&) {
        // Reads name the file too large for them; whatever else runs out of memory says so.
        throw SourceSafeError(ErrorCode::Unsupported, "not enough memory to open the database", iniPath.string());
    }
}

std::unique_ptr<Database> Database::OpenOrThrow(const fs::path& iniPath,
                                                const std::string& userName,
                                                const std::string& password,
                                                const std::string& codePage)
{
    std::unique_ptr<Database> database(new Database());
    const bool guess = codePage == AutomaticCodePage;
    database->m_CodePage = CodePage(guess ? "cp1252" : codePage);
    database->m_Location.ReadIni(iniPath, database->m_CodePage);
    database->m_Location.FindDataFolder(iniPath);
    {
        // The guess reads the projects' child lists: read ahead, one moment like any walk.
        const Walk walk(*database, WalkReads::Projects);
        database->ReadAheadOfOpen();
        database->LoadNames();
        std::vector<FileBytes> kept; // um.dat and the projects' data files, until they are read again
        if (guess) {
            std::vector<std::string> projects;
            database->m_CodePage = CodePage(GuessCodePage(database->NameBytes(projects, kept)));
            database->m_Location.ReadIni(iniPath, database->m_CodePage);
            database->KeepChildLists(projects);
        }

        for (std::string& warning : database->m_LogIn.LogIn(userName, password))
            database->m_Warnings.push_back(std::move(warning));

        if (!database->IsProject(std::string(format::RootPhysicalName)))
            throw SourceSafeError(
                ErrorCode::Corrupt, "the root is not a project", std::string(format::RootPhysicalName));
        database->CheckNamedItems();
    }
    return database;
}

void Database::ReadAheadOfOpen()
{
    if (!m_ReadAhead)
        return;
    // The root heads the longest chain of reads (each project's data file names the projects
    // below); the two files beside it are read meanwhile.
    m_ReadAhead->Want(std::string(format::RootPhysicalName), true);
    m_ReadAhead->WantDataFile("names.dat");
    m_ReadAhead->WantDataFile("um.dat");
    m_ReadAhead->WantFolderNames();
}

void Database::LoadNames()
{
    // Copies of databases often lack names.dat, or hold a damaged one: every item still has its
    // short name, so the database opens with those.
    const std::optional<fs::path> names = m_Files.Find(m_Location.DataPath(), "names.dat");
    if (!names) {
        m_Warnings.push_back("names.dat is missing: items show their short names");
        return;
    }
    try {
        m_Names = NamesFile(m_Files.Read(*names), "names.dat");
    } catch (const SourceSafeError& failure) {
        m_Warnings.push_back("names.dat cannot be read, items show their short names: " + std::string(failure.what()));
    }
}

std::vector<std::string> Database::NameBytes(std::vector<std::string>& projects, std::vector<FileBytes>& kept)
{
    // Enough names to tell any code page, without reading all of a very large database.
    constexpr std::size_t MaxProjects = 4096;
    constexpr std::size_t MaxTexts = 20000;
    std::vector<std::string> texts;
    const FileBytes& iniBytes = m_Location.IniBytes();
    const std::string_view ini(reinterpret_cast<const char*>(iniBytes->data()), iniBytes->size());
    for (std::size_t start = 0; start < ini.size();) {
        const std::size_t end = std::min(ini.find('\n', start), ini.size());
        const std::string_view line = ini.substr(start, end - start);
        if (std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            texts.emplace_back(line);
        start = end + 1;
    }
    try {
        if (const std::optional<fs::path> users = m_Files.Find(m_Location.DataPath(), "um.dat")) {
            kept.push_back(m_Files.Read(*users));
            for (const UserEntry& user : ReadUserFile(*kept.back(), "um.dat").Users)
                texts.push_back(user.Name);
        }
    } catch (const SourceSafeError&) {
        // A damaged um.dat gives no names here; the log-in says what is wrong with it.
    }
    for (std::string& name : m_Names.AllNames())
        texts.push_back(std::move(name));

    VisitProjectEntries(
        MaxProjects,
        [&texts](const ProjectEntry& entry) {
            texts.push_back(entry.Name.ShortName);
            return texts.size() < MaxTexts;
        },
        projects,
        kept);
    return texts;
}

void Database::CheckNamedItems()
{
    // A sound names.dat that holds no name is also what a database without long names has: it
    // is worth a word only where items point into it, and are left with their short names.
    if (!m_Names.HoldsNoNames())
        return;
    constexpr std::size_t MaxProjects = 4096;
    bool named = false;
    std::vector<std::string> projects;
    std::vector<FileBytes> kept;
    VisitProjectEntries(
        MaxProjects,
        [&named](const ProjectEntry& entry) {
            named = named || entry.Name.NameOffset != 0;
            return !named;
        },
        projects,
        kept);
    if (named)
        m_Warnings.push_back("names.dat holds no names: items show their short names");
}

void Database::VisitProjectEntries(std::size_t maxProjects,
                                   const std::function<bool(const ProjectEntry&)>& visit,
                                   std::vector<std::string>& projects,
                                   std::vector<FileBytes>& kept)
{
    if (m_ReadAhead)
        m_ReadAhead->Want(std::string(format::RootPhysicalName), true);
    projects = {std::string(format::RootPhysicalName)};
    std::set<std::string> seen(projects.begin(), projects.end());
    bool goOn = true;
    for (std::size_t next = 0; goOn && next < projects.size() && next < maxProjects; ++next) {
        try {
            const std::shared_ptr<CachedItem> item = m_Items.Get(projects[next]);
            if (!item->Header.IsProject() || item->Header.DataExt.empty())
                continue;
            const FileBytes data = m_Files.Read(m_Location.PhysicalPath(item->Physical, item->Header.DataExt));
            kept.push_back(data);
            for (const ProjectEntry& entry : ProjectEntry::ReadAll(RecordReader(*data, item->Physical))) {
                if (entry.Damage)
                    continue;
                goOn = visit(entry);
                const std::string physical = AsciiUpper(entry.Physical);
                if (entry.IsProject() && IsPhysicalName(physical) && seen.insert(physical).second)
                    projects.push_back(physical);
            }
        } catch (const SourceSafeError& failure) {
            // A project that cannot be read has no entries to give; one too large to read at all
            // ends the open, which could not read it either.
            if (failure.Code() == ErrorCode::Unsupported)
                throw;
        }
    }
    projects.resize(std::min(projects.size(), maxProjects));
}

void Database::KeepChildLists(const std::vector<std::string>& projects)
{
    for (const std::string& project : projects) {
        try {
            m_ChildLists.Of(*m_Items.Get(project));
        } catch (const SourceSafeError&) {
            // Left for the walk that asks for it, which meets the failure again and reports it.
        }
    }
}

ChildList Database::Children(const std::string& projectPhysical)
{
    const CallScope call(*this);
    const std::shared_ptr<CachedItem> item = m_Items.Get(projectPhysical);
    ChildList children = m_ChildLists.Of(*item);
    if (m_ReadAhead)
        ReadAheadBelow(projectPhysical, children);
    return children;
}

void Database::ReadAheadBelow(const std::string& project, const ChildList& children)
{
    // The projects below whose child lists are kept from before are listed at once: their data
    // files are not read again, so nothing else would tell the read-ahead what they hold.
    std::vector<std::pair<std::string, ChildList>> lists{{project, children}};
    while (!lists.empty()) {
        const auto [physical, list] = std::move(lists.back());
        lists.pop_back();
        if (!m_ReadAhead->Listed(physical, *list))
            continue;
        for (auto child = list->rbegin(); child != list->rend(); ++child) {
            if (!child->IsProject || child->Damage)
                continue;
            const std::shared_ptr<const CachedItem> kept = m_Items.Kept(child->Physical);
            if (kept && kept->Children)
                lists.emplace_back(child->Physical, kept->Children);
        }
    }
}

bool Database::IsProject(const std::string& physical)
{
    const CallScope call(*this);
    return m_Items.Get(physical)->Header.IsProject();
}

FileStamp Database::ItemStamp(const std::string& physical)
{
    const CallScope call(*this);
    return m_Items.Get(physical)->Stamp;
}

VersionList Database::Versions(const std::string& physical)
{
    const CallScope call(*this);
    return m_History.Versions(m_Items.Get(physical));
}

ReadableVersions Database::VersionsBeforeFailure(const std::string& physical)
{
    const CallScope call(*this);
    return m_History.VersionsBeforeFailure(m_Items.Get(physical));
}

std::optional<SourceSafeError> Database::VisitVersions(const std::string& physical,
                                                       const ItemHistory::VersionVisitor& visit)
{
    const CallScope call(*this);
    return m_History.VisitVersions(m_Items.Get(physical), visit);
}

bool Database::HasVersion(const std::string& physical, unsigned version)
{
    const CallScope call(*this);
    return m_History.HolderOfVersion(m_Items.Get(physical), version) != nullptr;
}

unsigned Database::LatestVersion(const std::string& physical)
{
    const CallScope call(*this);
    return m_History.LatestVersion(m_Items.Get(physical));
}

std::string Database::HistoryDamage(const std::string& physical)
{
    const CallScope call(*this);
    return m_History.Damage(m_Items.Get(physical));
}

ContentBytes Database::Content(const std::string& physical, unsigned version)
{
    const CallScope call(*this);
    return m_Contents.Content(m_Items.Get(physical), version);
}

std::string Database::WorkingFolder(const std::string& projectPath, const std::string& machine)
{
    return m_WorkingFolders.Of(projectPath, machine);
}

} // namespace qm::engine
