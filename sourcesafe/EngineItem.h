// EngineItem: a project or file of an engine session, as reached by one "$/" path, optionally
// taken at one of its versions.
#pragma once

#include "sourcesafe/SourceSafeItem.h"
#include "sourcesafe/engine/SourceSafeError.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm::engine {
class Database;
}

namespace qm::sourcesafe {

class EngineLabels;

struct EnginePlace
{
    QString Path;
    QString Name;
    std::string Physical;
    bool IsProject = false;
    bool Deleted = false;      // the item or a project above it on this path
    bool EntryDeleted = false; // the item itself, in its parent's list
    // The labels of the projects above the item on this path; null for the root.
    std::shared_ptr<EngineLabels> Above;
    // Why the item's entry in its parent cannot be read; every read of the item fails with it.
    std::optional<engine::SourceSafeError> Damage;
};

class EngineItem : public SourceSafeItem
{
public:
    EngineItem(std::shared_ptr<engine::Database> database, EnginePlace place, int atVersion = 0);

    QString ItemPath() const override;
    QString Name() const override;
    int ItemType() const override;
    bool IsDeleted() const override;
    QString LocalPath() const override;
    QString PhysicalName() const override;
    std::unique_ptr<SourceSafeItems> GetChildren(bool includeDeleted) const override;
    std::vector<SourceSafeVersion> GetVersions() const override;
    std::unique_ptr<SourceSafeItem> GetItemAtVersion(int versionNumber) const override;
    QByteArray ReadContent() const override;
    void FetchFile(const QString& localPath) const override;

    const EnginePlace& Place() const { return m_Place; }
    // The places of a project's children, deleted ones included, in the database's order.
    std::vector<EnginePlace> ChildPlaces() const;

private:
    // Corrupt with the entry's damage, for an item whose entry in its parent could not be read.
    void RequireSound() const;

    std::shared_ptr<engine::Database> m_Database;
    EnginePlace m_Place;
    int m_AtVersion; // 0: the newest
};

} // namespace qm::sourcesafe
