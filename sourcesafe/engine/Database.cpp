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
    database->LoadNames();
    if (guess) {
        database->m_CodePage = CodePage(GuessCodePage(database->NameBytes()));
        database->m_Location.ReadIni(iniPath, database->m_CodePage);
    }

    for (std::string& warning : database->m_LogIn.LogIn(userName, password))
        database->m_Warnings.push_back(std::move(warning));

    if (!database->IsProject(std::string(format::RootPhysicalName)))
        throw SourceSafeError(ErrorCode::Corrupt, "the root is not a project", std::string(format::RootPhysicalName));
    database->CheckNamedItems();
    return database;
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

std::vector<std::string> Database::NameBytes()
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
            for (const UserEntry& user : ReadUserFile(*m_Files.Read(*users), "um.dat").Users)
                texts.push_back(user.Name);
        }
    } catch (const SourceSafeError&) {
        // A damaged um.dat gives no names here; the log-in says what is wrong with it.
    }
    for (std::string& name : m_Names.AllNames())
        texts.push_back(std::move(name));

    VisitProjectEntries(MaxProjects, [&texts](const ProjectEntry& entry) {
        texts.push_back(entry.Name.ShortName);
        return texts.size() < MaxTexts;
    });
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
    VisitProjectEntries(MaxProjects, [&named](const ProjectEntry& entry) {
        named = named || entry.Name.NameOffset != 0;
        return !named;
    });
    if (named)
        m_Warnings.push_back("names.dat holds no names: items show their short names");
}

void Database::VisitProjectEntries(std::size_t maxProjects, const std::function<bool(const ProjectEntry&)>& visit)
{
    std::vector<std::string> projects{std::string(format::RootPhysicalName)};
    std::set<std::string> seen(projects.begin(), projects.end());
    bool goOn = true;
    for (std::size_t next = 0; goOn && next < projects.size() && next < maxProjects; ++next) {
        try {
            const std::shared_ptr<CachedItem> item = m_Items.Get(projects[next]);
            if (!item->Header.IsProject() || item->Header.DataExt.empty())
                continue;
            const FileBytes data = m_Files.Read(m_Location.PhysicalPath(item->Physical, item->Header.DataExt));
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
}

ChildList Database::Children(const std::string& projectPhysical)
{
    const CallScope call(*this);
    const std::shared_ptr<CachedItem> item = m_Items.Get(projectPhysical);
    return m_ChildLists.Of(*item);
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
