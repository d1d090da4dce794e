// SPDX-License-Identifier: MIT
#include "sourcesafe/engine/ActionText.h"

#include "sourcesafe/engine/Format.h"
#include "sourcesafe/engine/LogEntry.h"

namespace qm::engine {

using format::ActionCode;

// Builds the English text for a log entry from its action code, with numbers and flags taken from
// the entry and names and paths from the parts. ActionText chooses the wording in one switch, and
// Join puts the name or path after it, leaving out the space when that text is empty. A code
// without a wording leaves the switch and gets the fallback text at the end.
static std::string Join(std::string_view words, const std::string& rest)
{
    std::string text;
    text.reserve(words.size() + 1 + rest.size());
    text += words;
    if (!rest.empty()) {
        text += ' ';
        text += rest;
    }
    return text;
}

std::string ActionText(const LogEntry& entry, const ActionParts& parts)
{
    switch (static_cast<ActionCode>(entry.Action)) {
    case ActionCode::Label:
        return "Labeled '" + parts.Label + "'";
    case ActionCode::CreateProject:
    case ActionCode::CreateFile:
        return Join("Created", parts.Name);
    case ActionCode::AddProject:
    case ActionCode::AddFile:
        return Join("Added", parts.Name);
    case ActionCode::DestroyProject:
    case ActionCode::DestroyFile:
        // The same code gives "Purged a.txt" when the entry's WasDeleted is set and "Destroyed
        // a.txt" when it is not.
        return Join(entry.WasDeleted ? "Purged" : "Destroyed", parts.Name);
    case ActionCode::DeleteProject:
    case ActionCode::DeleteFile:
        return Join("Deleted", parts.Name);
    case ActionCode::RecoverProject:
    case ActionCode::RecoverFile:
        return Join("Recovered", parts.Name);
    case ActionCode::RenameProject:
    case ActionCode::RenameFile:
        // The former name is added only when known: "Renamed to b.txt from a.txt", else just
        // "Renamed to b.txt".
        return Join("Renamed to", parts.Name) + (parts.OldName.empty() ? "" : " from " + parts.OldName);
    case ActionCode::MoveFrom:
        return Join("Moved from", parts.ProjectPath);
    case ActionCode::MoveTo:
        return Join("Moved to", parts.ProjectPath);
    case ActionCode::ShareFile:
        // ShareA tells three events apart: 0 is a pin, with the version in ShareB, above 0 an
        // unpin, and anything else a plain share. ShareA 0, ShareB 3 and the name a.txt give
        // "Pinned to version 3: a.txt".
        if (entry.ShareA == 0)
            return "Pinned to version " + std::to_string(entry.ShareB) + (parts.Name.empty() ? "" : ": " + parts.Name);
        if (entry.ShareA > 0)
            return Join("Unpinned", parts.Name);
        return Join("Shared", parts.Name);
    case ActionCode::BranchFile:
        return Join("Branched", parts.Name);
    case ActionCode::CheckIn:
        return Join("Checked in", parts.ProjectPath);
    case ActionCode::CreateBranch:
        return (parts.Branched ? "Branched at version " : "Rollback to version ") + std::to_string(entry.Version);
    case ActionCode::ArchiveVersionFile:
        return Join("Archived versions of", parts.Name);
    case ActionCode::ArchiveFile:
    case ActionCode::ArchiveProject:
        return Join("Archived", parts.Name);
    case ActionCode::RestoreFile:
    case ActionCode::RestoreProject:
        return Join("Restored", parts.Name);
    case ActionCode::CheckInProject:
    case ActionCode::RestoreVersionFile:
        break;
    }
    // Reached by the two codes that break and by any value that matches no case, so an unexpected
    // code yields its number instead of an error.
    return "unknown action " + std::to_string(entry.Action);
}

} // namespace qm::engine
