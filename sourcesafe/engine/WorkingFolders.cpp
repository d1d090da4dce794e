// SPDX-License-Identifier: MIT
#include "sourcesafe/engine/WorkingFolders.h"

#include "sourcesafe/engine/Ascii.h"
#include "sourcesafe/engine/SourceSafeError.h"

#include <algorithm>
#include <vector>

namespace qm::engine {

namespace fs = std::filesystem;

// Finds and caches the settings that Of() searches. The cache has three states: the outer optional
// empty means not looked yet, the inner one empty means looked and found nothing, and both set
// means the ini is there. A failed search is therefore not repeated.
const IniFile* WorkingFolders::UserIni()
{
    if (m_UserIni)
        return *m_UserIni ? &**m_UserIni : nullptr;
    // Set before the reading starts, so that each early return and a caught error leave the state
    // "nothing found".
    m_UserIni.emplace();
    // Without users.txt or the user's ss.ini there are simply no working folders.
    try {
        const std::optional<fs::path> usersTxt =
            m_Location.ResolvePath(m_Location.Ini().Value("", "Users_Txt").value_or("users.txt"));
        if (!usersTxt)
            return nullptr;
        const IniFile users = IniFile::Parse(*m_Files.Read(*usersTxt), m_CodePage);
        const std::string userName = m_CodePage.ToUtf8(m_LogIn.UserName());
        const auto entry =
            std::find_if(users.Settings().begin(), users.Settings().end(), [&](const IniFile::Setting& s) {
                // Entries under a section heading do not name users.
                return s.Section.empty() && EqualsNoCase(s.Key, userName);
            });
        if (entry == users.Settings().end())
            return nullptr;
        const std::optional<fs::path> ssIni = m_Location.ResolvePath(entry->Value);
        if (!ssIni)
            return nullptr;
        m_UserIni->emplace(IniFile::Parse(*m_Files.Read(*ssIni), m_CodePage));
    } catch (const SourceSafeError&) {
        return nullptr;
    }
    return &**m_UserIni;
}

char WorkingFolders::Separator(const std::string& folder)
{
    return !folder.empty() && folder.front() == '/' ? '/' : '\\';
}

std::string WorkingFolders::Of(const std::string& projectPath, const std::string& machine)
{
    const IniFile* ini = UserIni();
    if (!ini)
        return {};
    std::string project = projectPath;
    std::vector<std::string> below; // components of projectPath under project, innermost first
    // Climbs from the project towards the root until a folder is set. For "$/A/B/C" with
    // "C:\work\" set on "$/A", below holds "C", "B" and the result is "C:\work\B\C".
    for (;;) {
        // The machine's own setting wins over the general one, but only on the same level: a
        // general setting on a nearer project beats a machine's setting further up.
        std::optional<std::string> value = ini->Value(project, "Dir", machine);
        if (!value)
            value = ini->Value(project, "Dir");
        if (value) {
            std::string folder = *value;
            const char separator = Separator(folder);
            // A trailing separator would be doubled when the components are joined on.
            while (folder.size() > 1 && folder.back() == separator)
                folder.pop_back();
            for (auto component = below.rbegin(); component != below.rend(); ++component)
                folder += separator + *component;
            return folder;
        }
        if (project == "$/" || project.size() < 2)
            return {};
        const std::size_t slash = project.rfind('/');
        below.push_back(project.substr(slash + 1));
        project = slash <= 1 ? "$/" : project.substr(0, slash);
    }
}

} // namespace qm::engine
