/*
 * Finds the files of a database on disk: the ini, the data folder, names.dat and the physical
 * files of items. LoadIni follows includes and sets m_Root, which ResolvePath uses as the base of
 * a relative data path; PhysicalPath and LoadNames in turn need m_DataPath, so the ini has to come
 * first. NameBytes walks the projects from the root to collect raw names for the code page guess.
 */
#include "sourcesafe/engine/Ascii.h"
#include "sourcesafe/engine/Database.h"
#include "sourcesafe/engine/ProjectEntry.h"

#include <algorithm>
#include <set>

namespace qm::engine {

namespace fs = std::filesystem;

// The first ini has depth 0, so four includes can be followed; a fifth file that again only
// includes another is refused.
static constexpr int MaxIncludeDepth = 4;

static std::string Slashes(std::string text)
{
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

// Expects a path that went through Slashes. Both "//server/share" and "D:/data" match, and so does
// "D:data".
static bool IsWindowsAbsolute(const std::string& path)
{
    return path.rfind("//", 0) == 0 || (path.size() >= 2 && path[1] == ':' &&
                                        ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')));
}

// Accepts capitals only, so a name read from disk has to go through AsciiUpper first.
static bool IsPhysicalName(const std::string& name)
{
    return name.size() == format::PhysicalNameSize &&
           std::all_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

void Database::LoadNames()
{
    // Copies of databases often lack names.dat, or hold a damaged one: every item still has its
    // short name, so the database opens with those.
    const std::optional<fs::path> names = m_Files.Find(m_DataPath, "names.dat");
    // With m_Names left empty, the open goes on and the warning is all the caller sees.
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

// Returns bytes as stored, not converted, since the code page is still unknown. A user file or
// project that cannot be read just adds no names.
std::vector<std::string> Database::NameBytes()
{
    // Enough names to tell any code page, without reading all of a very large database.
    constexpr std::size_t MaxProjects = 4096;
    constexpr std::size_t MaxTexts = 20000;
    std::vector<std::string> texts;
    const std::string_view ini(reinterpret_cast<const char*>(m_IniBytes->data()), m_IniBytes->size());
    for (std::size_t start = 0; start < ini.size();) {
        // A last line without a line feed ends at the size of the text: find gives npos, and min
        // cuts it down.
        const std::size_t end = std::min(ini.find('\n', start), ini.size());
        const std::string_view line = ini.substr(start, end - start);
        if (std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            texts.emplace_back(line);
        start = end + 1;
    }
    try {
        if (const std::optional<fs::path> users = m_Files.Find(m_DataPath, "um.dat")) {
            for (const UserEntry& user : ReadUserFile(*m_Files.Read(*users), "um.dat").Users)
                texts.push_back(user.Name);
        }
    } catch (const SourceSafeError&) {
    }
    for (std::string& name : m_Names.AllNames())
        texts.push_back(std::move(name));

    std::vector<std::string> projects{std::string(format::RootPhysicalName)};
    std::set<std::string> seen(projects.begin(), projects.end());
    // The vector is a queue that grows while it is read, hence the index instead of an iterator.
    // The set keeps a project that is listed twice, or below itself, from being read again.
    // MaxTexts is checked between projects, so the result can be somewhat longer.
    for (std::size_t next = 0; next < projects.size() && next < MaxProjects && texts.size() < MaxTexts; ++next) {
        try {
            const std::shared_ptr<Item> item = GetItem(projects[next]);
            if (!item->Header.IsProject() || item->Header.DataExt.empty())
                continue;
            const FileBytes data = m_Files.Read(PhysicalPath(item->Physical, item->Header.DataExt));
            for (const ProjectEntry& entry : ProjectEntry::ReadAll(RecordReader(*data, item->Physical))) {
                if (entry.Damage)
                    continue;
                texts.push_back(entry.Name.ShortName);
                const std::string physical = AsciiUpper(entry.Physical);
                if (entry.IsProject() && IsPhysicalName(physical) && seen.insert(physical).second)
                    projects.push_back(physical);
            }
        } catch (const SourceSafeError&) {
            // A project that cannot be read has no names to give.
        }
    }
    return texts;
}

void Database::LoadIni(const fs::path& iniPath, int depth)
{
    FileBytes bytes;
    try {
        bytes = m_Files.Read(iniPath);
    } catch (const SourceSafeError& failure) {
        throw SourceSafeError(ErrorCode::BadIni, "srcsafe.ini cannot be read: " + failure.Message(), iniPath.string());
    }
    // Each included file overwrites these members, so at the end they describe the last ini of the
    // chain, and a relative Data_Path counts from its folder.
    m_Root = iniPath.parent_path();
    m_Ini = IniFile::Parse(*bytes, m_CodePage);
    m_IniBytes = bytes;
    // A Data_Path ends the search even if the file has includes too; otherwise the first include
    // is the one followed.
    if (m_Ini.Value("", "Data_Path") || m_Ini.Includes().empty())
        return;
    // A client-side srcsafe.ini that only points at the real one.
    if (depth >= MaxIncludeDepth)
        throw SourceSafeError(ErrorCode::BadIni, "too many nested #include lines", iniPath.string());
    const std::string target = Slashes(m_Ini.Includes().front());
    if (target.empty())
        throw SourceSafeError(ErrorCode::BadIni, "#include without a path", iniPath.string());
    if (IsWindowsAbsolute(target))
        throw SourceSafeError(
            ErrorCode::BadIni, "#include names a Windows path that cannot be opened here", iniPath.string());
    // A relative target counts from the folder of the including file: "../db/srcsafe.ini" in
    // /srv/client becomes /srv/client/../db/srcsafe.ini.
    const fs::path included = target.front() == '/' ? fs::path(target) : m_Root / target;
    LoadIni(included, depth + 1);
}

// Looks up the path one component at a time through the file store and gives nothing as soon as
// one is not found.
std::optional<fs::path> Database::ResolvePath(const std::string& value)
{
    const std::string path = Slashes(value);
    if (path.empty())
        return std::nullopt;
    fs::path current = m_Root;
    std::vector<std::string> components;
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        // Empty components are dropped, so "a//b/" gives "a" and "b".
        if (end > start)
            components.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    if (IsWindowsAbsolute(path)) {
        // A drive or UNC path of the Windows machine: try its last folder beside srcsafe.ini.
        if (components.empty())
            return std::nullopt;
        // "D:\vss\data" is split into "D:", "vss" and "data", and only "data" is looked for, in
        // m_Root.
        components = {components.back()};
    } else if (path.front() == '/') {
        current = "/";
    }
    for (const std::string& component : components) {
        // These are steps rather than names of entries, so they are appended without a lookup.
        if (component == "." || component == "..") {
            current /= component;
            continue;
        }
        const std::optional<fs::path> found = m_Files.Find(current, component);
        if (!found)
            return std::nullopt;
        current = *found;
    }
    return current;
}

fs::path Database::PhysicalPath(const std::string& physical, const std::string& ext)
{
    const std::string fileName = ext.empty() ? physical : physical + "." + ext;
    // The check comes before any lookup because the name's first letter picks the folder. An
    // extension is at most one character.
    if (!IsPhysicalName(physical) || ext.size() > 1)
        throw SourceSafeError(ErrorCode::Corrupt, "invalid physical file name", fileName);
    // A name starting with B and the extension A lead to folder "b" and a lower-case file name
    // ending in ".a". A missing folder is reported like a missing file.
    const std::optional<fs::path> folder = m_Files.Find(m_DataPath, AsciiLower(physical.substr(0, 1)));
    const std::optional<fs::path> path = folder ? m_Files.Find(*folder, AsciiLower(fileName)) : std::nullopt;
    // The message names the file as it is looked for, so that a user can see which one went
    // missing from the copy of the database.
    if (!path)
        throw SourceSafeError(
            ErrorCode::MissingData,
            "physical file missing: " +
                (m_DataPath.filename() / AsciiLower(physical.substr(0, 1)) / AsciiLower(fileName)).generic_string(),
            fileName);
    return *path;
}

} // namespace qm::engine
