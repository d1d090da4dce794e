// SPDX-License-Identifier: MIT
#include "tools/LocalNames.h"

#include "common/Text.h"

#include <algorithm>

namespace qm::tools {

// Filters database names before they become local path parts: ProjectFolders splits a project path
// at its slashes and accepts it only when IsLocalName passes each level.
bool IsLocalName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QChar(0);
    });
}

std::optional<QStringList> ProjectFolders(const QString& projectPath)
{
    QString path = TrimEnd(projectPath);
    if (path == QLatin1String("$") || path == QLatin1String("$/"))
        return QStringList();
    if (!path.startsWith(QLatin1String("$/")))
        return std::nullopt;
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    // "$/a//b" splits into "a", "" and "b", and the empty level refuses the whole path; no level
    // is dropped or repaired.
    const QStringList folders = path.mid(2).split(QLatin1Char('/'));
    if (!std::all_of(folders.begin(), folders.end(), IsLocalName))
        return std::nullopt;
    return folders;
}

} // namespace qm::tools
