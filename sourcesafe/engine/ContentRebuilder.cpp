// SPDX-License-Identifier: MIT
#include "sourcesafe/engine/ContentRebuilder.h"

#include "sourcesafe/engine/Crc.h"
#include "sourcesafe/engine/DeltaApplier.h"
#include "sourcesafe/engine/Format.h"
#include "sourcesafe/engine/LineEnds.h"
#include "sourcesafe/engine/RecordReader.h"
#include "sourcesafe/engine/SourceSafeError.h"

#include <algorithm>

namespace qm::engine {

FileBytes ContentRebuilder::CurrentData(CachedItem& item)
{
    if (item.CurrentData)
        return item.CurrentData;
    if (item.Header.DataExt.empty())
        throw SourceSafeError(
            ErrorCode::Corrupt, "item header names no data file", item.Physical, format::ItemFileHeaderSize);
    const std::string fileName = item.Physical + "." + item.Header.DataExt;
    const FileBytes stored = m_Files.Read(m_Location.PhysicalPath(item.Physical, item.Header.DataExt));
    // Most data files that went through a text-mode copy have no CR left at all; for those the
    // restored form is tried first, so that the usual case costs one checksum.
    const bool likelyStripped = std::find(stored->begin(), stored->end(), std::uint8_t{'\r'}) == stored->end() &&
                                std::find(stored->begin(), stored->end(), std::uint8_t{'\n'}) != stored->end();
    FileBytes bytes;
    if (!likelyStripped && Crc32(*stored) == item.Header.ContentCrc) {
        bytes = stored;
    } else {
        auto restored = std::make_shared<const std::vector<std::uint8_t>>(RestoreCrLf(*stored));
        if (Crc32(*restored) == item.Header.ContentCrc)
            bytes = std::move(restored);
        else if (likelyStripped && Crc32(*stored) == item.Header.ContentCrc)
            bytes = stored;
        else
            throw SourceSafeError(ErrorCode::ContentMismatch, "content CRC mismatch", fileName);
    }
    item.CurrentData = bytes;
    m_Items.Charge(item);
    return bytes;
}

std::size_t ContentRebuilder::Budget(std::size_t storedBytes)
{
    // Twice the stored bytes leaves room for a version that repeats what the next one holds
    // once; the slack, for small files whose deltas copy a few lines more than once.
    constexpr std::size_t Slack = std::size_t{16} << 20;
    return std::min(DeltaLimits{}.MaxOutput, 2 * storedBytes + Slack);
}

ContentBytes ContentRebuilder::Content(const std::shared_ptr<CachedItem>& file, unsigned version)
{
    if (file->Header.IsProject())
        throw SourceSafeError(ErrorCode::NotFound, "a project has no content", file->Physical);
    const std::shared_ptr<CachedItem> owner = m_History.HolderOfVersion(file, version);
    if (!owner)
        throw SourceSafeError(ErrorCode::NotFound, "no version " + std::to_string(version), file->Physical);
    CachedItem& item = *owner;
    const std::vector<LogRecord>& entries = m_History.Log(item);
    std::shared_ptr<const std::vector<std::uint8_t>> content;
    unsigned contentVersion = 0;
    std::size_t stored = 0;
    if (item.CachedContent && item.CachedVersion >= version) {
        content = item.CachedContent;
        contentVersion = item.CachedVersion;
        stored = item.CachedStoredBytes;
    } else {
        content = CurrentData(item);
        contentVersion = entries.front().Version;
        stored = content->size();
    }

    const RecordReader reader(*item.File, item.Physical, item.Header.EndOffset);
    const bool latestOnly = (item.Header.FileFlags & format::FileFlag::LatestOnly) != 0;
    // The entries above the version the rebuild starts from were applied already: walking a
    // history downwards costs each delta once, not the whole log again for every version.
    const std::size_t start = item.FirstEntryAtMost(contentVersion);
    for (auto at = entries.begin() + static_cast<std::ptrdiff_t>(start); at != entries.end(); ++at) {
        const LogRecord& entry = *at;
        if (entry.Version <= version)
            break;
        if (entry.Version > contentVersion || entry.Action != static_cast<std::uint16_t>(format::ActionCode::CheckIn))
            continue;
        if (latestOnly || entry.DeltaOffset == 0)
            throw SourceSafeError(ErrorCode::NotAvailable,
                                  "the content of version " + std::to_string(version) + " is not kept",
                                  item.Physical,
                                  static_cast<std::int64_t>(entry.Offset));
        const Record delta = reader.ReadAt(entry.DeltaOffset, format::DeltaRecord);
        stored += delta.Payload.size();
        DeltaLimits limits;
        limits.MaxOutput = Budget(stored);
        content = std::make_shared<const std::vector<std::uint8_t>>(
            ApplyDelta(delta.Payload, *content, item.Physical, delta.Offset + format::RecordHeaderSize, limits));
    }
    if (const std::shared_ptr<CachedItem> last = m_LastRebuilt.lock(); last && last != owner) {
        last->CachedContent.reset();
        last->CachedVersion = 0;
        m_Items.Charge(*last);
    }
    m_LastRebuilt = owner;
    item.CachedVersion = version;
    item.CachedContent = content;
    item.CachedStoredBytes = stored;
    m_Items.Charge(item);
    return content;
}

} // namespace qm::engine
