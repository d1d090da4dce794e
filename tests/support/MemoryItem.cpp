// SPDX-License-Identifier: MIT
#include "tests/support/MemoryItem.h"

#include "sourcesafe/SourceSafeItems.h"
#include "sourcesafe/engine/SourceSafeError.h"

#include <QFile>

#include <algorithm>

namespace qm::test {

using engine::ErrorCode;
using engine::SourceSafeError;

// Serves one item of the in-memory tree from a shared, read-only node plus what the lookup
// settled: path, deleted state and version number. Children and items at a version are new objects
// over nodes of the same tree, so no call here changes that tree. Versions and bytes come from the
// node's Data, which makes them the same under each path that shares a file. A failure flag on the
// node throws before anything is gathered, and FetchFile passes on the errors of ReadContent.
static void ThrowInjected(const QString& path, const char* what)
{
    throw SourceSafeError(ErrorCode::Io, std::string("injected failure: ") + what + " of " + path.toStdString());
}

MemoryItem::MemoryItem(std::shared_ptr<const MemoryNode> node, QString path, bool deleted, int versionNumber)
    : m_Node(std::move(node)), m_Path(std::move(path)), m_Deleted(deleted), m_VersionNumber(versionNumber)
{
}

QString MemoryItem::ItemPath() const
{
    return m_Path;
}

QString MemoryItem::Name() const
{
    return m_Node->Name;
}

int MemoryItem::ItemType() const
{
    if (m_Node->FailType)
        ThrowInjected(m_Path, "type");
    return m_Node->IsProject ? Project : File;
}

bool MemoryItem::IsDeleted() const
{
    return m_Deleted;
}

QString MemoryItem::LocalPath() const
{
    return m_Node->LocalPath;
}

QString MemoryItem::PhysicalName() const
{
    return m_Node->PhysicalName;
}

std::unique_ptr<sourcesafe::SourceSafeItems> MemoryItem::GetChildren(bool includeDeleted) const
{
    if (m_Node->FailChildren)
        ThrowInjected(m_Path, "children");
    std::vector<std::unique_ptr<sourcesafe::SourceSafeItem>> children;
    for (const auto& child : m_Node->Children) {
        if (child->Deleted && !includeDeleted)
            continue;
        // The root's path already ends with a slash and other paths normally do not, so one is
        // added only where it is missing: "$/" gives "$/Web", and "$/Web" gives "$/Web/index.htm".
        const QString childPath =
            (m_Path.endsWith(QLatin1Char('/')) ? m_Path : m_Path + QLatin1Char('/')) + child->Name;
        // Deletion is inherited: a live child of a deleted project reports IsDeleted, although the
        // filter above looks only at the child's own flag.
        children.push_back(std::make_unique<MemoryItem>(child, childPath, m_Deleted || child->Deleted));
    }
    return std::make_unique<sourcesafe::SourceSafeItems>(std::move(children));
}

std::vector<sourcesafe::SourceSafeVersion> MemoryItem::GetVersions() const
{
    if (m_Node->FailVersions)
        ThrowInjected(m_Path, "versions");
    std::vector<sourcesafe::SourceSafeVersion> versions;
    for (const auto& version : m_Node->Data->Versions) {
        // With versions 3, 2, 1, an item at version 2 returns 2 and 1 in that order; number 0
        // returns them all.
        if (m_VersionNumber == 0 || version.VersionNumber <= m_VersionNumber)
            versions.push_back(version);
    }
    return versions;
}

std::unique_ptr<sourcesafe::SourceSafeItem> MemoryItem::GetItemAtVersion(int versionNumber) const
{
    const auto& versions = m_Node->Data->Versions;
    const bool known = std::any_of(versions.begin(), versions.end(), [versionNumber](const auto& version) {
        return version.VersionNumber == versionNumber;
    });
    // The number is checked against the full history, so an item at version 2 can still hand out
    // version 3. Projects are refused even for a number in their own history.
    if (m_Node->IsProject || !known)
        throw SourceSafeError(ErrorCode::NotFound,
                              "no version " + std::to_string(versionNumber) + " of " + m_Path.toStdString());
    return std::make_unique<MemoryItem>(m_Node, m_Path, m_Deleted, versionNumber);
}

QByteArray MemoryItem::ReadContent() const
{
    if (m_Node->IsProject)
        throw SourceSafeError(ErrorCode::NotFound, "a project has no content: " + m_Path.toStdString());
    int versionNumber = m_VersionNumber;
    // The current version is the highest number, wherever it stands in the list; without versions
    // it stays 0.
    if (versionNumber == 0) {
        for (const auto& version : m_Node->Data->Versions)
            versionNumber = std::max(versionNumber, version.VersionNumber);
    }
    const auto found = m_Node->Data->Contents.find(versionNumber);
    if (found == m_Node->Data->Contents.end())
        throw SourceSafeError(ErrorCode::NotAvailable,
                              "content of version " + std::to_string(versionNumber) + " is not kept");
    return found->second;
}

void MemoryItem::FetchFile(const QString& localPath) const
{
    // Reading comes before the truncating open, so that missing content leaves an existing local
    // file untouched.
    const QByteArray content = ReadContent();
    QFile file(localPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        throw SourceSafeError(ErrorCode::Io, "cannot write " + localPath.toStdString());
}

} // namespace qm::test
