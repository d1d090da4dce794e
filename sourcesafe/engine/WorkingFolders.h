// SPDX-License-Identifier: MIT
// WorkingFolders: the logged-in user's working folders, from the ss.ini that users.txt names for
// the user, read at the first question and kept.
#pragma once

#include "sourcesafe/engine/CodePage.h"
#include "sourcesafe/engine/DatabaseLocation.h"
#include "sourcesafe/engine/FileStore.h"
#include "sourcesafe/engine/IniFile.h"
#include "sourcesafe/engine/UserLogIn.h"

#include <optional>
#include <string>

namespace qm::engine {

class WorkingFolders
{
public:
    WorkingFolders(FileStore& files, const DatabaseLocation& location, const CodePage& codePage, const UserLogIn& logIn)
        : m_Files(files), m_Location(location), m_CodePage(codePage), m_LogIn(logIn)
    {
    }

    // The working folder for a "$/" project path (UTF-8) on that machine, with inheritance down
    // the tree; "" when none is set.
    std::string Of(const std::string& projectPath, const std::string& machine);
    // The separator that continues a working folder: "/" after a path of a POSIX system
    // ("/home/ann/work"), "\\" after a Windows one.
    static char Separator(const std::string& folder);

private:
    const IniFile* UserIni();

    FileStore& m_Files;
    const DatabaseLocation& m_Location;
    const CodePage& m_CodePage;
    const UserLogIn& m_LogIn;
    std::optional<std::optional<IniFile>> m_UserIni;
};

} // namespace qm::engine
