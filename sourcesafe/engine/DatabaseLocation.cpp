// SPDX-License-Identifier: MIT
#include "sourcesafe/engine/DatabaseLocation.h"

#include "sourcesafe/engine/Ascii.h"
#include "sourcesafe/engine/Format.h"
#include "sourcesafe/engine/SourceSafeError.h"

#include <algorithm>
#include <vector>

namespace qm::engine {

namespace fs = std::filesystem;

// Turns a srcsafe.ini into the paths the engine reads from. ReadIni follows includes to the ini
// that counts and keeps its folder, parsed values and raw bytes. FindDataFolder then resolves
// Data_Path from that folder, so it must run after ReadIni, and PhysicalPath looks up item files
// below the result. A later ReadIni, as after a code page guess, replaces the ini state but leaves
// the data folder as found.
static constexpr int MaxIncludeDepth = 4;

static std::string Slashes(std::string text)
{
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

// Expects slashes already turned by Slashes: a UNC path is known by its leading "//", and a drive
// letter with a colon is enough, so "C:work" counts too.
static bool IsWindowsAbsolute(const std::string& path)
{
    return path.rfind("//", 0) == 0 || (path.size() >= 2 && path[1] == ':' &&
                                        ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')));
}

// Upper case only, so callers with names in other case must convert them first.
bool IsPhysicalName(const std::string& name)
{
    return name.size() == format::PhysicalNameSize &&
           std::all_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

void DatabaseLocation::ReadIni(const fs::path& iniPath, const CodePage& codePage)
{
    LoadIni(iniPath, codePage, 0);
}

void DatabaseLocation::LoadIni(const fs::path& iniPath, const CodePage& codePage, int depth)
{
    FileBytes bytes;
    try {
        bytes = m_Files.Read(iniPath);
    } catch (const SourceSafeError& failure) {
        throw SourceSafeError(ErrorCode::BadIni, "srcsafe.ini cannot be read: " + failure.Message(), iniPath.string());
    }
    // Each level overwrites these members, so the last ini loaded wins. The root must be set
    // before the include below, which is resolved against it.
    m_Root = iniPath.parent_path();
    m_Ini = IniFile::Parse(*bytes, codePage);
    m_IniBytes = bytes;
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
    const fs::path included = target.front() == '/' ? fs::path(target) : m_Root / target;
    LoadIni(included, codePage, depth + 1);
}

void DatabaseLocation::FindDataFolder(const fs::path& iniPath)
{
    const std::optional<std::string> dataPath = m_Ini.Value("", "Data_Path");
    if (!dataPath || dataPath->empty())
        throw SourceSafeError(ErrorCode::BadIni, "srcsafe.ini names no Data_Path", iniPath.string());
    const std::optional<fs::path> data = ResolvePath(*dataPath);
    std::error_code error;
    // With the error_code overload a failed look counts as not found instead of throwing a
    // filesystem exception.
    if (!data || !fs::is_directory(*data, error))
        throw SourceSafeError(ErrorCode::MissingData, "data folder not found", *dataPath);
    m_DataPath = *data;
}

std::optional<fs::path> DatabaseLocation::ResolvePath(const std::string& value) const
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
        // Skips empty parts: "//srv/vss/" gives "srv" and "vss".
        if (end > start)
            components.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    if (IsWindowsAbsolute(path)) {
        // A drive or UNC path of the Windows machine: try its last folder beside srcsafe.ini.
        if (components.empty())
            return std::nullopt;
        // "C:\VSS\data" becomes just "data", looked up in the ini's folder.
        components = {components.back()};
    } else if (path.front() == '/') {
        current = "/";
    }
    for (const std::string& component : components) {
        // Appended as they are, since they are steps and not names to look up in a folder.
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

fs::path DatabaseLocation::PhysicalPath(const std::string& physical, const std::string& ext) const
{
    const std::string fileName = ext.empty() ? physical : physical + "." + ext;
    // Checked before the name is used: substr needs a first letter, and a valid name cannot hold a
    // separator leading out of the data folder.
    if (!IsPhysicalName(physical) || ext.size() > 1)
        throw SourceSafeError(ErrorCode::Corrupt, "invalid physical file name", fileName);
    // Items lie in subfolders named by their first letter: a name starting with B and extension
    // "A" is sought in "b", in lower case, ending in ".a".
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
