// SPDX-License-Identifier: MIT
#include "sourcesafe/engine/ItemHeader.h"

#include "sourcesafe/engine/SourceSafeError.h"

namespace qm::engine {

// Turns the start of an item file into an ItemHeader, or throws. Checks run from the outside in:
// length, signature and format version, then the DH record right behind the file header, then its
// item type, which must match the file header's. The remaining fields are read in stored order,
// because each read moves the same cursor on. Shared fields come first, and the type then decides
// whether the rest is read as a project part or a file part.
ItemHeader ItemHeader::Read(const RecordReader& file)
{
    const Bytes bytes = file.FileBytes();
    if (bytes.size() < format::ItemFileHeaderSize)
        file.Fail("item file shorter than its header", 0);
    ByteCursor fileHeader(bytes.first(format::ItemFileHeaderSize), file.FileName());
    const std::string signature = fileHeader.ReadString(format::SignatureSize);
    const std::int16_t fileKind = fileHeader.ReadI16();
    const std::int16_t formatVersion = fileHeader.ReadI16();
    // Tested before the general signature check, so that an older database is reported as
    // Unsupported and not as a file of another sort. The version counts only together with the
    // current signature.
    if (signature == format::OlderItemFileSignature ||
        (signature == format::ItemFileSignature && formatVersion == format::OlderFormatVersion))
        throw SourceSafeError(ErrorCode::Unsupported, std::string(format::OlderFormatMessage), file.FileName());
    if (signature != format::ItemFileSignature)
        file.Fail("not a SourceSafe item file", 0);

    const Record record =
        file.ReadAt(format::ItemFileHeaderSize, format::ItemHeaderRecord, format::ItemHeaderPayloadSize);
    ByteCursor cursor = file.PayloadCursor(record);
    ItemHeader header;
    const std::int16_t kind = cursor.ReadI16();
    if (kind != static_cast<std::int16_t>(format::ItemKind::Project) &&
        kind != static_cast<std::int16_t>(format::ItemKind::File))
        file.Fail("unknown item type " + std::to_string(kind), record.Offset);
    if (kind != fileKind)
        file.Fail("item header and file header disagree on the item type", record.Offset);
    header.Kind = static_cast<format::ItemKind>(kind);
    header.LogEntryCount = cursor.ReadU16();
    header.Name = SsName::Read(cursor);
    header.FirstVersion = cursor.ReadU16();
    const std::string ext = cursor.ReadString(format::DataExtFieldSize);
    // The field holds a dot and one letter: ".A" gives "A". A value of another length, or without
    // the dot, gives an empty string.
    header.DataExt = ext.size() == 2 && ext[0] == '.' ? ext.substr(1) : std::string();
    header.FirstLogOffset = cursor.ReadU32();
    header.LastLogOffset = cursor.ReadU32();
    header.EndOffset = cursor.ReadU32();
    // Both kinds of part start at this same offset, so Kind must be settled before anything here
    // is read.
    cursor.Seek(format::ItemHeaderKindPartOffset);
    if (header.IsProject()) {
        header.ParentPath = cursor.ReadString(format::PathFieldSize);
        header.ParentPhysical = cursor.ReadString(format::LinkPhysicalFieldSize);
        header.EntryCount = cursor.ReadI16();
        header.ProjectCount = cursor.ReadI16();
        return header;
    }
    header.FileFlags = cursor.ReadU16();
    header.BranchedFrom = cursor.ReadString(format::PhysicalFieldSize);
    header.LastBranchOffset = cursor.ReadU32();
    header.LastParentOffset = cursor.ReadU32();
    cursor.Seek(format::ItemHeaderContentCrcOffset);
    header.ContentCrc = cursor.ReadU32();
    cursor.Seek(format::ItemHeaderLastCheckInOffset);
    header.LastCheckInTime = cursor.ReadU32();
    return header;
}

} // namespace qm::engine
