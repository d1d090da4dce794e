// SPDX-License-Identifier: MIT
// SourceSafeSession: one connection to a SourceSafe database, empty until OpenDatabase succeeds.
// Every failure is a SourceSafeError carrying its code; nothing here shows anything.
#pragma once

#include "sourcesafe/SourceSafeItem.h"
#include "sourcesafe/engine/SourceSafeError.h"
#include "sourcesafe/engine/WalkReads.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace qm::sourcesafe {

using engine::ErrorCode;
using engine::SourceSafeError;
using engine::WalkReads;

// Held by a walk over the tree for as long as it walks (see SourceSafeSession::BeginWalk).
class WalkScope
{
public:
    virtual ~WalkScope() = default;
};

class SourceSafeSession
{
public:
    virtual ~SourceSafeSession() = default;

    // The code page of the database's texts ("cp1252" unless set); takes effect at the next open.
    virtual void SetCodePage(const QString& codePage) = 0;
    virtual void OpenDatabase(const QString& iniPath, const QString& userName, const QString& password) = 0;
    virtual bool IsOpen() const = 0;
    // The users of the open database.
    virtual QStringList UserNames() const = 0;
    // The code page the open database's texts are read in, the guessed one where "auto" was set;
    // "" when that is not known.
    virtual QString CodePage() const { return {}; }
    // What the open found missing or damaged without refusing the database (a lost names.dat,
    // a damaged user record); one line each.
    virtual QStringList Warnings() const { return {}; }

    // The item at a "$/" path; a deleted item is found only with deleted true. A project path
    // followed by "/" names the same project, and "$//" the root.
    virtual std::unique_ptr<SourceSafeItem> GetItem(const QString& path, bool deleted) const = 0;
    // A walk over the tree (a report, a label search, a dump, the expansion of a project) holds
    // the scope this returns while it walks: the database is read as of one moment, each file
    // looked at once, and what the walk reads (reads) is read ahead. Null where nothing is gained.
    virtual std::unique_ptr<WalkScope> BeginWalk(WalkReads reads) const
    {
        static_cast<void>(reads);
        return nullptr;
    }
};

// Creates the component's database object: a new, unopened session.
using SessionFactory = std::function<std::unique_ptr<SourceSafeSession>()>;

} // namespace qm::sourcesafe
