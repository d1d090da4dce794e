// SPDX-License-Identifier: MIT
#include "sourcesafe/engine/FolderWatch.h"

#ifdef __linux__
#include <cerrno>
#include <cstring>
#include <linux/magic.h>
#include <sys/epoll.h>
#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>
#endif

namespace qm::engine {

namespace fs = std::filesystem;

#ifdef __linux__

// File systems whose every change passes through this machine's kernel, which reports it.
static bool IsLocal(const fs::path& folder)
{
    struct statfs info
    {
    };
    if (::statfs(folder.c_str(), &info) != 0)
        return false;
    switch (info.f_type) {
    case EXT4_SUPER_MAGIC:
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
    case TMPFS_MAGIC:
        return true;
    default:
        return false;
    }
}

static constexpr std::uint32_t EntryEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
static constexpr std::uint32_t FileEvents = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE;
// After these the watch no longer follows what the folder's path names.
static constexpr std::uint32_t LostEvents = IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED | IN_Q_OVERFLOW;

FolderWatch::FolderWatch() : m_Fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), m_Ready(::epoll_create1(EPOLL_CLOEXEC))
{
    epoll_event reports{};
    reports.events = EPOLLIN;
    if (m_Fd >= 0 && (m_Ready < 0 || ::epoll_ctl(m_Ready, EPOLL_CTL_ADD, m_Fd, &reports) != 0))
        StopWatching();
}

FolderWatch::~FolderWatch()
{
    if (m_Fd >= 0)
        ::close(m_Fd);
    if (m_Ready >= 0)
        ::close(m_Ready);
}

bool FolderWatch::Watch(const fs::path& folder)
{
    const auto known = m_Folders.find(folder);
    if (known != m_Folders.end())
        return known->second && m_Fd >= 0;
    // Below a folder that is not watched (a share, where asking the file system what it is costs
    // a round trip per folder), none is: its files are looked at one by one, which is always right.
    bool below = false;
    for (fs::path above = folder.parent_path(); !below && above.has_relative_path(); above = above.parent_path()) {
        const auto aboveKnown = m_Folders.find(above);
        below = aboveKnown != m_Folders.end() && !aboveKnown->second;
    }
    const bool watched = m_Fd >= 0 && !below && AddWatches(folder);
    m_Folders.emplace(folder, watched);
    return watched;
}

bool FolderWatch::AddWatches(const fs::path& folder)
{
    std::error_code error;
    const fs::path absolute = fs::absolute(folder, error);
    if (error)
        return false;
    // Past a "..", the folders above on the path are not the ones it passes through.
    for (const fs::path& part : absolute) {
        if (part == "..")
            return false;
    }
    fs::path at = absolute.lexically_normal();
    if (!at.has_filename() && at != at.root_path())
        at = at.parent_path();
    if (!IsLocal(at))
        return false;
    // The folder itself for every change in it; each folder above only for the one name that
    // leads down to it, so that the rest of a busy folder costs nothing.
    std::uint32_t events = FileEvents | EntryEvents | LostEvents;
    std::string below;
    for (;;) {
        const int descriptor = ::inotify_add_watch(m_Fd, at.c_str(), events | IN_ONLYDIR | IN_MASK_ADD);
        if (descriptor < 0)
            return false;
        Interest& interest = m_Interests[descriptor];
        if (below.empty())
            interest.AllNames = true;
        else
            interest.Names.insert(below);
        if (at == at.root_path())
            return true;
        below = at.filename().string();
        at = at.parent_path();
        events = EntryEvents | LostEvents;
    }
}

void FolderWatch::Poll()
{
    // Asking whether a report waits costs half of a read that finds none.
    epoll_event ready{};
    if (m_Fd < 0 || ::epoll_wait(m_Ready, &ready, 1, 0) == 0)
        return;
    alignas(inotify_event) char buffer[16384];
    while (m_Fd >= 0) {
        const ssize_t got = ::read(m_Fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return;
        for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
            inotify_event event{};
            std::memcpy(&event, buffer + at, sizeof event);
            const char* name = buffer + at + sizeof event;
            at += sizeof event + event.len;
            if ((event.mask & LostEvents) != 0) {
                StopWatching();
                return;
            }
            const auto interest = m_Interests.find(event.wd);
            if (interest != m_Interests.end() &&
                (interest->second.AllNames || (event.len > 0 && interest->second.Names.count(name) > 0)))
                ++m_Generation;
        }
    }
}

void FolderWatch::StopWatching()
{
    ::close(m_Fd);
    m_Fd = -1;
    m_Interests.clear();
    for (auto& [folder, watched] : m_Folders)
        watched = false;
    ++m_Generation;
}

#else

FolderWatch::FolderWatch() = default;
FolderWatch::~FolderWatch() = default;

bool FolderWatch::Watch(const fs::path&)
{
    return false;
}

void FolderWatch::Poll() {}

#endif

} // namespace qm::engine
