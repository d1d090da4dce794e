// SPDX-License-Identifier: MIT
// Fuzz target over a whole database as the engine reads it from disk: the files FuzzedDatabase
// writes from the input, opened and read through (tree, histories, every version's content).
// Only SourceSafeError may come out; anything else is a fault.
#include "fuzz/FuzzedDatabase.h"
#include "sourcesafe/engine/Database.h"
#include "sourcesafe/engine/SourceSafeError.h"

#include <cstdint>
#include <set>
#include <string>

using namespace qm::engine;

namespace {

void ReadTree(Database& database, const std::string& project, std::set<std::string>& onPath, int depth)
{
    if (depth > 16 || !onPath.insert(project).second)
        return;
    try {
        database.Versions(project);
    } catch (const SourceSafeError&) {
    }
    ChildList children;
    try {
        children = database.Children(project);
    } catch (const SourceSafeError&) {
        onPath.erase(project);
        return;
    }
    for (const ChildItem& child : *children) {
        try {
            if (child.IsProject) {
                ReadTree(database, child.Physical, onPath, depth + 1);
                continue;
            }
            const VersionList versions = database.Versions(child.Physical);
            for (const ItemVersion& version : *versions) {
                try {
                    database.Content(child.Physical, version.VersionNumber);
                } catch (const SourceSafeError&) {
                }
            }
            database.WorkingFolder("$/proj", "FUZZ");
        } catch (const SourceSafeError&) {
        }
    }
    onPath.erase(project);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path ini = qm::fuzz::WriteFuzzedDatabase(data, size);
    try {
        const std::unique_ptr<Database> database = Database::Open(ini, "Admin", "");
        database->UserNames();
        std::set<std::string> onPath;
        ReadTree(*database, "AAAAAAAA", onPath, 0);
    } catch (const SourceSafeError&) {
        // Damage reported as the engine reports it: what the target expects.
    }
    return 0;
}
