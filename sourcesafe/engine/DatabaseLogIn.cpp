/*
 * Checks a user name and password against um.dat and remembers the matching user. LogIn stores the
 * whole user list in m_Users before it checks anything, and UserNames later converts that stored
 * list to UTF-8 without going back to the disk.
 */
#include "sourcesafe/engine/Ascii.h"
#include "sourcesafe/engine/Database.h"

#include <algorithm>

namespace qm::engine {

namespace fs = std::filesystem;

void Database::LogIn(const std::string& userName, const std::string& password)
{
    const std::optional<fs::path> path = m_Files.Find(m_DataPath, "um.dat");
    if (!path)
        throw SourceSafeError(ErrorCode::MissingData, "file not found", "um.dat");
    UserList users = ReadUserFile(*m_Files.Read(*path), "um.dat");
    m_Users = std::move(users.Users);
    // Damage the reader could get past becomes warnings and does not stop the log-in.
    for (const std::string& damage : users.Damage)
        m_Warnings.push_back("um.dat: " + damage);
    const std::string name = m_CodePage.FromUtf8(userName);
    const auto user = std::find_if(
        m_Users.begin(), m_Users.end(), [&](const UserEntry& entry) { return EqualsNoCase(entry.Name, name); });
    if (user == m_Users.end())
        throw SourceSafeError(ErrorCode::UnknownUser, "unknown user '" + userName + "'");
    if (PasswordHash(m_CodePage.FromUtf8(password)) != user->PasswordHash)
        throw SourceSafeError(ErrorCode::WrongPassword, "wrong password");
    // Set only after the hash matched, and in the spelling of um.dat rather than the one typed.
    m_UserName = user->Name;
}

std::vector<std::string> Database::UserNames() const
{
    std::vector<std::string> names;
    for (const UserEntry& user : m_Users)
        names.push_back(m_CodePage.ToUtf8(user.Name));
    return names;
}

} // namespace qm::engine
