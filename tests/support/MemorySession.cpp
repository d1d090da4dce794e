// SPDX-License-Identifier: MIT
#include "tests/support/MemorySession.h"

#include "tests/support/MemoryItem.h"

namespace qm::test {

using engine::ErrorCode;
using engine::SourceSafeError;

// Checks the user against the shared state, then resolves "$/" paths by walking the tree down from
// Root. OpenDatabase must succeed before GetItem can return an item. GetItem hands the node it
// reached to a MemoryItem, together with the path and the deleted state gathered on the way. The
// log of lookups lies in the shared state and therefore spans all its sessions.
MemorySession::MemorySession(std::shared_ptr<MemoryState> state) : m_State(std::move(state)) {}

void MemorySession::SetCodePage(const QString& codePage)
{
    m_CodePage = codePage;
}

void MemorySession::OpenDatabase(const QString& iniPath, const QString& userName, const QString& password)
{
    // A refused attempt leaves the session closed even if it was open before, while m_UserName
    // keeps the name of the last success.
    m_Open = false;
    if (!m_State->IniPath.isEmpty() && iniPath != m_State->IniPath)
        throw SourceSafeError(ErrorCode::BadIni, "no database at " + iniPath.toStdString());
    if (!m_State->Users.empty()) {
        const MemoryUser* user = nullptr;
        for (const auto& candidate : m_State->Users) {
            if (candidate.Name.compare(userName, Qt::CaseInsensitive) == 0)
                user = &candidate;
        }
        if (user == nullptr)
            throw SourceSafeError(ErrorCode::UnknownUser, "unknown user " + userName.toStdString());
        // SourceSafe upper-cases passwords before hashing them.
        if (user->Password.compare(password, Qt::CaseInsensitive) != 0)
            throw SourceSafeError(ErrorCode::WrongPassword, "wrong password");
    }
    // The name is kept as the caller spelled it, not as the user list has it.
    m_UserName = userName;
    m_Open = true;
}

bool MemorySession::IsOpen() const
{
    return m_Open;
}

QStringList MemorySession::UserNames() const
{
    QStringList names;
    for (const auto& user : m_State->Users)
        names.append(user.Name);
    return names;
}

// Among a project's children of one name, a live one is taken before a deleted one.
static std::shared_ptr<const MemoryNode> FindChild(const MemoryNode& project, const QString& name, bool deleted)
{
    std::shared_ptr<const MemoryNode> deletedMatch;
    for (const auto& child : project.Children) {
        if (child->Name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (!child->Deleted)
            return child;
        // A deleted match is only remembered, because a live child of the same name may still
        // follow.
        if (deleted && !deletedMatch)
            deletedMatch = child;
    }
    return deletedMatch;
}

std::unique_ptr<sourcesafe::SourceSafeItem> MemorySession::GetItem(const QString& path, bool deleted) const
{
    // Logged ahead of every check, so lookups that fail are seen too.
    m_State->Lookups.append(deleted ? path + QStringLiteral(" (deleted)") : path);
    if (!m_Open)
        throw SourceSafeError(ErrorCode::NotOpen, "no database is open");
    const auto notFound = [&path]() {
        return SourceSafeError(ErrorCode::NotFound, "no item at " + path.toStdString());
    };
    if (!path.startsWith(QStringLiteral("$/")))
        throw notFound();
    QString rest = path.mid(2);
    // "$/Web/" means "$/Web", and "$/" leaves nothing, which selects the root. Only one slash is
    // dropped: "$/Web//" leaves an empty name and is not found.
    if (rest.endsWith(QLatin1Char('/')))
        rest.chop(1);

    std::shared_ptr<const MemoryNode> node = m_State->Root;
    QString itemPath = QStringLiteral("$/");
    bool itemDeleted = false;
    if (!rest.isEmpty()) {
        for (const QString& name : rest.split(QLatin1Char('/'))) {
            if (name.isEmpty() || !node->IsProject)
                throw notFound();
            node = FindChild(*node, name, deleted);
            if (!node)
                throw notFound();
            if (!itemPath.endsWith(QLatin1Char('/')))
                itemPath += QLatin1Char('/');
            // The path takes the tree's spelling, so "$/WEB/INDEX.HTM" becomes "$/Web/index.htm".
            itemPath += node->Name;
            // One deleted project on the way makes everything below it deleted.
            itemDeleted = itemDeleted || node->Deleted;
        }
    }
    // Only the item asked for is checked; a project with this flag can still be walked through.
    if (node->FailLookup)
        throw SourceSafeError(ErrorCode::Io, "injected failure: lookup of " + path.toStdString());
    return std::make_unique<MemoryItem>(node, itemPath, itemDeleted);
}

} // namespace qm::test
