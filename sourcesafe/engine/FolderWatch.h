// SPDX-License-Identifier: MIT
// FolderWatch: tells that no file in a set of folders has changed without looking at each file
// again. The kernel reports every change made to a watched folder (Linux inotify), and one read
// of those reports stands for a look at each file. Folders on file systems that other machines
// can change unseen (network shares) are not watched, nor are any once a report was lost: their
// files have to be looked at one by one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

namespace qm::engine {

class FolderWatch
{
public:
    FolderWatch();
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Watches the files in a folder, and the folders above it for one of them being moved,
    // replaced or removed. False when its changes cannot be seen this way, and for a folder below
    // one asked for before that is not watched.
    bool Watch(const std::filesystem::path& folder);
    // Takes in what the kernel has reported since the last time.
    void Poll();
    // Grows when a poll saw a change in a watched folder: while it stays the same, a file of a
    // watched folder is as it was when it was last looked at.
    std::uint64_t Generation() const { return m_Generation; }

private:
    bool AddWatches(const std::filesystem::path& folder);
    void StopWatching();

    // What a watched folder's reports are about: every name in it, or only the names of the
    // folders below it that lead to a watched folder.
    struct Interest
    {
        bool AllNames = false;
        std::set<std::string> Names;
    };

    int m_Fd = -1;    // the kernel's reports
    int m_Ready = -1; // tells whether a report waits
    std::uint64_t m_Generation = 1;
    std::map<std::filesystem::path, bool> m_Folders; // each folder asked for, and whether it is watched
    std::unordered_map<int, Interest> m_Interests;   // by watch descriptor
};

} // namespace qm::engine
