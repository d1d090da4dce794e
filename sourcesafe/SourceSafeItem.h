// SPDX-License-Identifier: MIT
// SourceSafeItem: a project or a file of an open database, as reached by a "$/" path.
// Every failure is a SourceSafeError; nothing here shows anything.
#pragma once

#include "sourcesafe/SourceSafeVersion.h"
#include "sourcesafe/engine/SourceSafeError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qm::sourcesafe {

class SourceSafeItems;

// The versions of a history up to the first that cannot be read, and why it cannot (none when
// every version reads).
struct VersionHistory
{
    std::vector<SourceSafeVersion> Versions;
    std::optional<engine::SourceSafeError> Failure;
};

class SourceSafeItem
{
public:
    enum Type
    {
        Project = 0,
        File = 1
    };

    virtual ~SourceSafeItem() = default;

    // Full "$/" path; a project's path has no trailing "/" except the root's "$/".
    virtual QString ItemPath() const = 0;
    // Last element of the path ("$" for the root).
    virtual QString Name() const = 0;
    // 0 for a project, 1 for a file.
    virtual int ItemType() const = 0;
    // Whether the item, or a project above it on its path, is deleted.
    virtual bool IsDeleted() const = 0;
    // The item's local working path from the user's working folders; "" when none is set.
    virtual QString LocalPath() const = 0;
    // The 8-letter name of the item's physical file ("CAAAAAAA"); "" where there is none.
    virtual QString PhysicalName() const = 0;

    // The children of a project; a file has none.
    virtual std::unique_ptr<SourceSafeItems> GetChildren(bool includeDeleted) const = 0;
    // Every version, newest first, including the labels of the projects above the item.
    virtual std::vector<SourceSafeVersion> GetVersions() const = 0;
    // The same, where a history that fails part-way keeps the versions above the failure, as
    // they would have been read one at a time before it. A failure before the first version
    // is thrown as GetVersions throws it.
    virtual VersionHistory ReadVersions() const { return {GetVersions(), std::nullopt}; }
    // The file as of one of its versions; FetchFile and ReadContent then give that version.
    virtual std::unique_ptr<SourceSafeItem> GetItemAtVersion(int versionNumber) const = 0;
    // The content of the file (the newest version, or the version this item was taken at).
    virtual QByteArray ReadContent() const = 0;
    // The same bytes handed to sink in pieces, without a copy of the whole where the item can
    // avoid one, so that hashing or writing a large version holds it only once.
    virtual void StreamContent(const std::function<void(QByteArrayView)>& sink) const { sink(ReadContent()); }
    // What is known to be wrong with an item that still reads (a history shorter or longer than
    // its header counts, whose versions are listed all the same); empty when nothing is.
    virtual QString Damage() const { return {}; }
    // Writes ReadContent() to the local path, replacing any file there.
    virtual void FetchFile(const QString& localPath) const = 0;
};

} // namespace qm::sourcesafe
