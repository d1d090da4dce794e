// SPDX-License-Identifier: MIT
// EngineSession: the SourceSafe API over the engine that reads the database files directly.
#pragma once

#include "sourcesafe/SourceSafeSession.h"

#include <cstddef>
#include <memory>

namespace qm::engine {
class Database;
}

namespace qm::sourcesafe {

class EngineProject;

class EngineSession : public SourceSafeSession
{
public:
    EngineSession();
    ~EngineSession() override;

    void SetCodePage(const QString& codePage) override;
    void OpenDatabase(const QString& iniPath, const QString& userName, const QString& password) override;
    bool IsOpen() const override;
    QStringList UserNames() const override;
    QStringList Warnings() const override;
    QString CodePage() const override;
    std::unique_ptr<SourceSafeItem> GetItem(const QString& path, bool deleted) const override;
    std::unique_ptr<WalkScope> BeginWalk(WalkReads reads) const override;

    // How many bytes of the items it has read the engine keeps for later calls (64 MB unless
    // set); at once and for the databases opened later.
    void SetCacheLimit(std::size_t bytes);

private:
    QString m_CodePage;
    std::size_t m_CacheLimit;
    std::shared_ptr<engine::Database> m_Database;
    // What the session has read of the tree, from the root down, for the lookups to come.
    std::shared_ptr<EngineProject> m_Root;
};

// The factory the rest of the system uses: a new, unopened session over the engine.
std::unique_ptr<SourceSafeSession> CreateEngineSession();

} // namespace qm::sourcesafe
