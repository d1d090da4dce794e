// SPDX-License-Identifier: MIT
// MemoryDatabase: an in-memory SourceSafe database built from a compact text, for tests of the
// logic above the SourceSafe API.
//
// One line per item, children indented below their project (any consistent indentation):
//
//     Web/                                   a project: the name ends with "/"
//       index.htm                            a file
//         3 | admin | 2006-03-10 14:02 | | fixed the header
//         2 | Admin | 2006-03-05 | Labeled 'Build 1' | | Build 1 | the first build
//         1 | admin | 2006-03-01 09:00:05 | Created | first version
//       old.txt [deleted] [fail-versions]    attributes at the end of the line
//       shared.txt -> $/Lib/shared.txt       shares the file at that path (same versions)
//     Old/ [deleted]
//
// A version line starts with its number and holds up to seven fields separated by "|":
// number | user | date | action | comment | label | label comment. Fields are trimmed unless
// written in double quotes ("" is an empty text, " admin" keeps its space). The date is
// YYYY-MM-DD with an optional HH:MM or HH:MM:SS, or a bare number of days (0, -1.5). An empty
// action is made up as the engine words it: "Labeled 'X'" when there is a label, "Created" for
// version 1, "Checked in <project>" otherwise. Versions are listed newest first, as GetVersions
// returns them; version lines directly under a project are that project's own history, those
// at the left margin the root's. Labels of the projects above a file are not copied into its
// history: write them where a test wants them.
//
// Attributes: [deleted]; [fail-lookup] (every GetItem of that item fails); [fail-type] (its
// ItemType fails); [fail-children] (GetChildren fails); [fail-versions] (GetVersions fails).
// Injected failures are Io errors.
// A malformed description throws std::invalid_argument naming its line.
#pragma once

#include "sourcesafe/SourceSafeSession.h"
#include "tests/support/MemoryNode.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace qm::test {

class MemoryDatabase
{
public:
    explicit MemoryDatabase(const QString& description);

    // Without users any name opens the database with any password; with users, the name must
    // be one of them (ignoring case) and the password must match (ignoring case, as SourceSafe).
    void AddUser(const QString& name, const QString& password = QString());
    // When set, OpenDatabase refuses every other srcsafe.ini path.
    void SetIniPath(const QString& iniPath);
    // The bytes of one version of a file, for ReadContent and FetchFile.
    void SetContent(const QString& path, int versionNumber, const QByteArray& content);
    void SetLocalPath(const QString& path, const QString& localPath);

    // A new, unopened session over this database; it stays usable after the database is gone.
    std::unique_ptr<sourcesafe::SourceSafeSession> CreateSession() const;
    sourcesafe::SessionFactory Factory() const;

    // Every GetItem of every session so far: "path", or "path (deleted)" for deleted = true.
    QStringList Lookups() const { return m_State->Lookups; }
    void ClearLookups() const { m_State->Lookups.clear(); }

private:
    std::shared_ptr<MemoryNode> NodeAt(const QString& path) const;

    std::shared_ptr<MemoryState> m_State = std::make_shared<MemoryState>();
};

} // namespace qm::test
