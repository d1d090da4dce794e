// SPDX-License-Identifier: MIT
// LocalNames: which names and project paths from a database can become local file and folder
// names. Names come from the database and can be crafted; one that could climb out of its
// folder, or name another place, never becomes part of a local path.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace qm::tools {

// A name that is one ordinary name here: not empty, not "." or "..", without "/", "\" or NUL.
bool IsLocalName(const QString& name);

// The folders of a project path as the Path column shows it: none for "$" (or "$/"), "app" and
// "src" for "$/app/src". Trailing white space and one trailing "/" are ignored. Nothing when the
// path does not start at "$" or a level of it is no local name ("$/a//b", "$/a/..").
std::optional<QStringList> ProjectFolders(const QString& projectPath);

} // namespace qm::tools
