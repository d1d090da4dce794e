// SPDX-License-Identifier: MIT
#include "sourcesafe/engine/LogEntry.h"

namespace qm::engine {

using format::ActionCode;

// Decodes one log record in two steps: Decode reads the fields common to all entries, then
// ReadActionPart picks the layout of the rest by action code. Read and ReadAgain differ only in
// how they fetch the record before handing it to Decode. Fields an action does not store keep the
// defaults of LogEntry, so a reader of the entry has to look at Action first.
static void ReadActionPart(ByteCursor& cursor, LogEntry& entry)
{
    // Sets the start of the action part by its fixed offset, independent of where the common
    // fields left the cursor.
    cursor.Seek(format::LogEntryCommonSize);
    switch (static_cast<ActionCode>(entry.Action)) {
    case ActionCode::Label:
    case ActionCode::CheckInProject:
    case ActionCode::RestoreVersionFile:
        return;
    case ActionCode::CreateProject:
    case ActionCode::AddProject:
    case ActionCode::AddFile:
    case ActionCode::DeleteProject:
    case ActionCode::DeleteFile:
    case ActionCode::RecoverProject:
    case ActionCode::RecoverFile:
    case ActionCode::CreateFile:
    case ActionCode::ArchiveVersionFile:
        entry.Name = SsName::Read(cursor);
        entry.Physical = cursor.ReadString(format::PhysicalFieldSize);
        return;
    // The deleted flag lies between name and physical name, so this layout cannot share the case
    // above.
    case ActionCode::DestroyProject:
    case ActionCode::DestroyFile:
        entry.Name = SsName::Read(cursor);
        entry.WasDeleted = cursor.ReadU16() != 0;
        entry.Physical = cursor.ReadString(format::PhysicalFieldSize);
        return;
    case ActionCode::RenameProject:
    case ActionCode::RenameFile:
        // The new name is stored before the old one; swapping these reads would turn the rename
        // around.
        entry.Name = SsName::Read(cursor);
        entry.OldName = SsName::Read(cursor);
        entry.Physical = cursor.ReadString(format::PhysicalFieldSize);
        return;
    case ActionCode::MoveFrom:
    case ActionCode::MoveTo:
        entry.ProjectPath = cursor.ReadString(format::PathFieldSize);
        entry.Name = SsName::Read(cursor);
        entry.Physical = cursor.ReadString(format::PhysicalFieldSize);
        return;
    case ActionCode::ShareFile:
        entry.ProjectPath = cursor.ReadString(format::PathFieldSize);
        entry.Name = SsName::Read(cursor);
        entry.ShareA = cursor.ReadI16();
        entry.ShareB = cursor.ReadI16();
        // These two bytes are not kept, but must be passed to reach the physical name.
        cursor.Skip(2);
        entry.Physical = cursor.ReadString(format::PhysicalFieldSize);
        return;
    case ActionCode::BranchFile:
    case ActionCode::CreateBranch:
        entry.Name = SsName::Read(cursor);
        entry.Physical = cursor.ReadString(format::PhysicalFieldSize);
        entry.BranchedFrom = cursor.ReadString(format::PhysicalFieldSize);
        return;
    case ActionCode::CheckIn:
        entry.DeltaOffset = cursor.ReadU32();
        cursor.Skip(4);
        entry.ProjectPath = cursor.ReadString(format::PathFieldSize);
        return;
    case ActionCode::ArchiveFile:
    case ActionCode::ArchiveProject:
    case ActionCode::RestoreFile:
    case ActionCode::RestoreProject:
        entry.Name = SsName::Read(cursor);
        entry.Physical = cursor.ReadString(format::PhysicalFieldSize);
        return;
    }
    // Codes this reader does not know keep only the common part.
}

LogEntry LogEntry::Read(const RecordReader& file, std::size_t offset)
{
    return Decode(file, file.ReadAt(offset, format::LogEntryRecord, format::LogEntryCommonSize));
}

// Meant for offsets taken from a log already walked over the same bytes. An offset from elsewhere
// belongs in Read, which also checks the record type and size.
LogEntry LogEntry::ReadAgain(const RecordReader& file, std::size_t offset)
{
    return Decode(file, file.ReadAgainAt(offset));
}

// The reads follow the stored order of the fields, so moving one shifts all those after it. Of the
// comments only offsets and lengths are taken; their text is in records of its own, fetched by
// whoever needs it.
LogEntry LogEntry::Decode(const RecordReader& file, const Record& record)
{
    ByteCursor cursor = file.PayloadCursor(record);
    LogEntry entry;
    entry.Offset = record.Offset;
    entry.PreviousOffset = cursor.ReadU32();
    entry.Action = cursor.ReadU16();
    entry.Version = cursor.ReadU16();
    entry.Time = cursor.ReadU32();
    entry.User = cursor.ReadString(format::UserNameFieldSize);
    entry.Label = cursor.ReadString(format::LabelFieldSize);
    entry.CommentOffset = cursor.ReadU32();
    entry.LabelCommentOffset = cursor.ReadU32();
    entry.CommentLength = cursor.ReadU16();
    entry.LabelCommentLength = cursor.ReadU16();
    // Needs entry.Action, so it comes after the common fields.
    ReadActionPart(cursor, entry);
    return entry;
}

} // namespace qm::engine
