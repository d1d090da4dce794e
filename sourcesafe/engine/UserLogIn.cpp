// SPDX-License-Identifier: MIT
#include "sourcesafe/engine/UserLogIn.h"

#include "sourcesafe/engine/Ascii.h"
#include "sourcesafe/engine/SourceSafeError.h"

#include <algorithm>
#include <optional>

namespace qm::engine {

namespace fs = std::filesystem;

// Checks a login against um.dat. The user list is read afresh on each call and kept before the
// name and password are checked, so UserNames() can answer even after UnknownUser or
// WrongPassword, while UserName() changes only once both checks have passed.
std::vector<std::string> UserLogIn::LogIn(const std::string& userName, const std::string& password)
{
    const std::optional<fs::path> path = m_Files.Find(m_Location.DataPath(), "um.dat");
    if (!path)
        throw SourceSafeError(ErrorCode::MissingData, "file not found", "um.dat");
    UserList users = ReadUserFile(*m_Files.Read(*path), "um.dat");
    m_Users = std::move(users.Users);
    std::vector<std::string> warnings;
    for (const std::string& damage : users.Damage)
        warnings.push_back("um.dat: " + damage);
    const std::string name = m_CodePage.FromUtf8(userName);
    const auto user = std::find_if(
        m_Users.begin(), m_Users.end(), [&](const UserEntry& entry) { return EqualsNoCase(entry.Name, name); });
    if (user == m_Users.end())
        throw SourceSafeError(ErrorCode::UnknownUser, "unknown user '" + userName + "'");
    // The stored hash was made over code-page bytes, so the UTF-8 password is converted before it
    // is hashed.
    if (PasswordHash(m_CodePage.FromUtf8(password)) != user->PasswordHash)
        throw SourceSafeError(ErrorCode::WrongPassword, "wrong password");
    // Takes um.dat's spelling, not the typed one: a login as "ann" becomes "Ann". It stays in
    // code-page bytes.
    m_UserName = user->Name;
    return warnings;
}

std::vector<std::string> UserLogIn::UserNames() const
{
    std::vector<std::string> names;
    for (const UserEntry& user : m_Users)
        names.push_back(m_CodePage.ToUtf8(user.Name));
    return names;
}

} // namespace qm::engine
