// SPDX-License-Identifier: MIT
// EngineItem: a project or file of an engine session, as reached by one "$/" path, optionally
// taken at one of its versions.
#pragma once

#include "sourcesafe/EnginePlace.h"
#include "sourcesafe/SourceSafeItem.h"
#include "sourcesafe/engine/SourceSafeError.h"

#include <memory>
#include <vector>

namespace qm::engine {
class Database;
}

namespace qm::sourcesafe {

class EngineProject;

class EngineItem : public SourceSafeItem
{
public:
    // project: what the session keeps of the project at place; null for a file.
    EngineItem(std::shared_ptr<engine::Database> database,
               EnginePlace place,
               std::shared_ptr<EngineProject> project,
               int atVersion = 0);

    QString ItemPath() const override;
    QString Name() const override;
    int ItemType() const override;
    bool IsDeleted() const override;
    QString LocalPath() const override;
    QString PhysicalName() const override;
    std::unique_ptr<SourceSafeItems> GetChildren(bool includeDeleted) const override;
    std::vector<SourceSafeVersion> GetVersions() const override;
    VersionHistory ReadVersions() const override;
    std::unique_ptr<SourceSafeItem> GetItemAtVersion(int versionNumber) const override;
    QByteArray ReadContent() const override;
    void StreamContent(const std::function<void(QByteArrayView)>& sink) const override;
    QString Damage() const override;
    void FetchFile(const QString& localPath) const override;

private:
    // The content of the file at the item's version, as the engine holds it.
    std::shared_ptr<const std::vector<std::uint8_t>> Content() const;
    // Corrupt with the entry's damage, for an item whose entry in its parent could not be read.
    void RequireSound() const;

    // The span of version numbers a full read of the history listed, each of them once at least.
    struct ListedVersions
    {
        int Lowest = 0;
        int Highest = 0;
        bool Gapless = false; // every number from Lowest to Highest is listed
        static ListedVersions Of(const std::vector<SourceSafeVersion>& versions);
    };

    std::shared_ptr<engine::Database> m_Database;
    EnginePlace m_Place;
    std::shared_ptr<EngineProject> m_Project;
    int m_AtVersion;                 // 0: the newest
    mutable ListedVersions m_Listed; // from the last read of the history that met no failure
};

} // namespace qm::sourcesafe
