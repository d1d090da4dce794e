// SPDX-License-Identifier: MIT
// ActionText: the English text SourceSafe shows for a log entry's action ("Created a.txt",
// "Checked in $/Proj", "Labeled 'Build 100'", ...), produced from the entry, never parsed.
#pragma once

#include <string>
#include <string_view>

namespace qm::engine {

struct LogEntry;

// name: the name of the item acted on, UTF-8, already resolved through names.dat; oldName the
// former name of a rename; label and paths are UTF-8 too. branched: whether the file was
// branched from another (then code 19 is its branch point, else a rollback).
struct ActionParts
{
    std::string Name;
    std::string OldName;
    std::string Label;
    std::string ProjectPath;
    bool Branched = false;
};

std::string ActionText(const LogEntry& entry, const ActionParts& parts);

} // namespace qm::engine
