// SPDX-License-Identifier: MIT
// WalkReads: what a walk over a database's tree reads, so that it can be read ahead.
#pragma once

namespace qm::engine {

enum class WalkReads
{
    ChildProjects,       // the item files of the projects a project lists, nothing deeper
    Projects,            // only projects: their item files and child lists, all the way down
    Histories,           // the item files of files too
    HistoriesAndContents // and their data files
};

} // namespace qm::engine
