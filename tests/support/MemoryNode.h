// SPDX-License-Identifier: MIT
// MemoryNode: one project or file of an in-memory database, and the state its sessions share.
#pragma once

#include "sourcesafe/SourceSafeVersion.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

namespace qm::test {

// The history and contents of one file; the nodes of a shared file hold the same one.
struct MemoryFileData
{
    std::vector<sourcesafe::SourceSafeVersion> Versions;
    std::map<int, QByteArray> Contents;
};

struct MemoryNode
{
    QString Name;
    bool IsProject = false;
    bool Deleted = false;
    // Injected failures, so that a test can make one lookup or one read fail.
    bool FailLookup = false;
    bool FailType = false;
    bool FailChildren = false;
    bool FailVersions = false;
    QString LocalPath;
    QString PhysicalName;
    // For a project its own history (its labels), for a file its versions and contents.
    std::shared_ptr<MemoryFileData> Data = std::make_shared<MemoryFileData>();
    std::vector<std::shared_ptr<MemoryNode>> Children;
};

struct MemoryUser
{
    QString Name;
    QString Password;
};

// What a database and every session and item made from it share.
struct MemoryState
{
    std::shared_ptr<MemoryNode> Root;
    std::vector<MemoryUser> Users;
    QString IniPath;
    // Every GetItem call, "path" or "path (deleted)", so that tests can see the lookups.
    QStringList Lookups;
};

} // namespace qm::test
