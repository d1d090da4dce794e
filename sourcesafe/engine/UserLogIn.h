// SPDX-License-Identifier: MIT
// UserLogIn: the users of a database (um.dat) and the one logged in. The name is matched
// ignoring case and the password by its hash, both in the database's code page.
#pragma once

#include "sourcesafe/engine/CodePage.h"
#include "sourcesafe/engine/DatabaseLocation.h"
#include "sourcesafe/engine/FileStore.h"
#include "sourcesafe/engine/UserFile.h"

#include <string>
#include <vector>

namespace qm::engine {

class UserLogIn
{
public:
    UserLogIn(FileStore& files, const DatabaseLocation& location, const CodePage& codePage)
        : m_Files(files), m_Location(location), m_CodePage(codePage)
    {
    }

    // Reads um.dat and logs in; user name and password are UTF-8. MissingData without um.dat,
    // UnknownUser or WrongPassword when it refuses. What it finds damaged in um.dat without
    // refusing, one text each.
    std::vector<std::string> LogIn(const std::string& userName, const std::string& password);
    // Users of um.dat, in its order, in UTF-8.
    std::vector<std::string> UserNames() const;
    // The logged-in user as um.dat writes the name.
    const std::string& UserName() const { return m_UserName; }

private:
    FileStore& m_Files;
    const DatabaseLocation& m_Location;
    const CodePage& m_CodePage;
    std::vector<UserEntry> m_Users;
    std::string m_UserName;
};

} // namespace qm::engine
