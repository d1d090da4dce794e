// SPDX-License-Identifier: MIT
// Fuzz target over the record layer of the engine: framing and checksums, item headers, log
// chains with their comments, parent and branch links, checkouts, the reverse deltas of a file's
// check-ins, project entries, names.dat and um.dat. The first input byte says which kind of file
// the rest is. Only SourceSafeError may come out; anything else is a fault.
#include "sourcesafe/engine/CommentRecord.h"
#include "sourcesafe/engine/Crc.h"
#include "sourcesafe/engine/DeltaApplier.h"
#include "sourcesafe/engine/HistoryWalker.h"
#include "sourcesafe/engine/ItemHeader.h"
#include "sourcesafe/engine/LogEntry.h"
#include "sourcesafe/engine/LogRecord.h"
#include "sourcesafe/engine/NamesFile.h"
#include "sourcesafe/engine/ProjectEntry.h"
#include "sourcesafe/engine/RecordReader.h"
#include "sourcesafe/engine/SourceSafeError.h"
#include "sourcesafe/engine/UserFile.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

using namespace qm::engine;

namespace {

enum class Mode : std::uint8_t
{
    ItemFile,
    ProjectDataFile,
    NamesFile,
    UserFile,
    RecordSequence,
    Count
};

// Mutated inputs almost never keep their checksums; without this the parsers behind the CRC
// check would hardly be reached. Records laid end to end from start get their CRC recomputed.
void FixChecksums(std::vector<std::uint8_t>& file, std::size_t start)
{
    for (std::size_t offset = start; offset <= file.size() && file.size() - offset >= format::RecordHeaderSize;) {
        std::uint32_t length = 0;
        std::memcpy(&length, file.data() + offset, sizeof length);
        const std::size_t payload = offset + format::RecordHeaderSize;
        if (length > file.size() - payload)
            return;
        const std::uint16_t crc = Crc16(std::span(file).subspan(payload, length));
        file[offset + 6] = static_cast<std::uint8_t>(crc & 0xFF);
        file[offset + 7] = static_cast<std::uint8_t>(crc >> 8);
        offset = payload + length;
    }
}

void ReadItemFile(const std::vector<std::uint8_t>& bytes)
{
    const RecordReader whole(bytes, "fuzz");
    const ItemHeader header = ItemHeader::Read(whole);
    const RecordReader file(bytes, "fuzz", header.EndOffset);
    if (header.IsProject()) {
        for (const LogRecord& record : WalkHistory(file, header.LastLogOffset)) {
            const LogEntry entry = LogEntry::ReadAgain(file, record.Offset);
            ReadComment(file, entry.CommentOffset, entry.CommentLength);
        }
        return;
    }
    // A made-up current content, taken back through every check-in's reverse delta.
    std::vector<std::uint8_t> content(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 8));
    const DeltaLimits limits{std::size_t{1} << 20, std::size_t{1} << 16};
    for (const LogRecord& record : WalkHistory(file, header.LastLogOffset)) {
        const LogEntry entry = LogEntry::ReadAgain(file, record.Offset);
        ReadComment(file, entry.CommentOffset, entry.CommentLength);
        ReadComment(file, entry.LabelCommentOffset, entry.LabelCommentLength);
        if (entry.DeltaOffset == 0)
            continue;
        const Record delta = file.ReadAt(entry.DeltaOffset, format::DeltaRecord);
        content = ApplyDelta(delta.Payload, content, file.FileName(), delta.Offset + format::RecordHeaderSize, limits);
    }
}

void ReadNames(const std::vector<std::uint8_t>& bytes)
{
    const auto shared = std::make_shared<const std::vector<std::uint8_t>>(bytes);
    const NamesFile names(shared, "fuzz");
    const RecordReader reader(*shared, "fuzz");
    std::size_t offset = format::FirstNameSetOffset;
    for (int sets = 0; sets < 64 && offset < shared->size(); ++sets) {
        for (const std::uint16_t kind : {format::NameKind::Dos, format::NameKind::Long, format::NameKind::Project})
            names.Find(static_cast<std::uint32_t>(offset), kind);
        SsName name;
        name.ShortName = "short";
        name.NameOffset = static_cast<std::uint32_t>(offset);
        names.Resolve(name, sets % 2 == 0);
        offset = reader.ReadAt(offset).End();
    }
}

void ReadRecordSequence(const std::vector<std::uint8_t>& bytes)
{
    const RecordReader reader(bytes, "fuzz");
    for (std::size_t offset = 0; offset < reader.End();)
        offset = reader.ReadAt(offset).End();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const auto mode = static_cast<Mode>(data[0] % static_cast<std::uint8_t>(Mode::Count));
    std::vector<std::uint8_t> file(data + 1, data + size);
    FixChecksums(file, mode == Mode::ItemFile || mode == Mode::UserFile ? format::ItemFileHeaderSize : 0);
    try {
        switch (mode) {
        case Mode::ItemFile:
            ReadItemFile(file);
            break;
        case Mode::ProjectDataFile:
            ProjectEntry::ReadAll(RecordReader(file, "fuzz"));
            break;
        case Mode::NamesFile:
            ReadNames(file);
            break;
        case Mode::UserFile:
            ReadUserFile(file, "fuzz");
            break;
        case Mode::RecordSequence:
        case Mode::Count:
            ReadRecordSequence(file);
            break;
        }
    } catch (const SourceSafeError&) {
        // Damage reported as the engine reports it: what the target expects.
    }
    return 0;
}
