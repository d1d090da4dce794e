// SPDX-License-Identifier: MIT
// Reads a whole database through the SourceSafe API, as the report walk and the fetches do: every
// item below the root (deleted ones included), every property, every version, and optionally the
// content of every version. Failures of the API are collected; anything else is thrown on.
#pragma once

#include "sourcesafe/SourceSafeSession.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace qm::test {

struct FullReadResult
{
    int Items = 0;
    int Versions = 0;
    int Contents = 0;
    qint64 ContentBytes = 0;
    qint64 TextBytes = 0; // of names, paths and version texts, so that every property is read
    // One line per SourceSafeError met: where, its code and message.
    QStringList Errors;
    // Projects met again below themselves (a damaged tree); each such branch is read once.
    QStringList Cycles;
};

// session: open. The walk has a cap on depth and items, so that even a tree that a damaged
// database makes endless ends.
FullReadResult ReadEverything(const sourcesafe::SourceSafeSession& session, bool withContents);

// A session over the engine, opened; throws what OpenDatabase throws.
std::unique_ptr<sourcesafe::SourceSafeSession> OpenEngine(const QString& iniPath,
                                                          const QString& user,
                                                          const QString& password = QString(),
                                                          const QString& codePage = QString());

} // namespace qm::test
