// SPDX-License-Identifier: MIT
// MemoryItem: a project or file of an in-memory database as one lookup reached it.
#pragma once

#include "sourcesafe/SourceSafeItem.h"
#include "tests/support/MemoryNode.h"

#include <memory>

namespace qm::test {

class MemoryItem : public sourcesafe::SourceSafeItem
{
public:
    // versionNumber 0: the item as it stands now; otherwise the file as of that version.
    MemoryItem(std::shared_ptr<const MemoryNode> node, QString path, bool deleted, int versionNumber = 0);

    QString ItemPath() const override;
    QString Name() const override;
    int ItemType() const override;
    bool IsDeleted() const override;
    QString LocalPath() const override;
    QString PhysicalName() const override;

    std::unique_ptr<sourcesafe::SourceSafeItems> GetChildren(bool includeDeleted) const override;
    std::vector<sourcesafe::SourceSafeVersion> GetVersions() const override;
    std::unique_ptr<sourcesafe::SourceSafeItem> GetItemAtVersion(int versionNumber) const override;
    QByteArray ReadContent() const override;
    void FetchFile(const QString& localPath) const override;

private:
    std::shared_ptr<const MemoryNode> m_Node;
    QString m_Path;
    bool m_Deleted;
    int m_VersionNumber;
};

} // namespace qm::test
