#include "sourcesafe/engine/FileStore.h"

#include "sourcesafe/engine/Ascii.h"
#include "sourcesafe/engine/SourceSafeError.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace qm::engine {

// Closes a descriptor on every way out.
class ScopedDescriptor
{
public:
    explicit ScopedDescriptor(int fd) : m_Fd(fd) {}
    ~ScopedDescriptor()
    {
        if (m_Fd >= 0)
            ::close(m_Fd);
    }
    ScopedDescriptor(const ScopedDescriptor&) = delete;
    ScopedDescriptor& operator=(const ScopedDescriptor&) = delete;
    int Get() const { return m_Fd; }

private:
    int m_Fd;
};

static FileStamp StampOf(const struct stat& info)
{
    return FileStamp{static_cast<std::uintmax_t>(info.st_size),
                     static_cast<std::int64_t>(info.st_mtim.tv_sec),
                     static_cast<std::int64_t>(info.st_mtim.tv_nsec)};
}

// A file that is not there, or cannot be reached by this process.
[[noreturn]] static void FailToReach(const std::string& name, const char* what)
{
    if (errno == ENOENT || errno == ENOTDIR)
        throw SourceSafeError(ErrorCode::MissingData, "file not found", name);
    throw SourceSafeError(ErrorCode::Io, std::string(what) + std::strerror(errno), name);
}

static void RequireRegular(const struct stat& info, const std::string& name)
{
    if (!S_ISREG(info.st_mode))
        throw SourceSafeError(ErrorCode::MissingData, "not a regular file", name);
}

FileBytes FileStore::Read(const std::filesystem::path& path, FileStamp* stamp, std::uint64_t* seen)
{
    const std::string name = path.string();
    std::uint64_t generation = 0;
    bool watched = false;
    FileBytes held; // read before: the file may still hold them
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        generation = m_Watch.Generation();
        const auto found = m_Files.find(name);
        if (found != m_Files.end())
            held = found->second.Bytes.lock();
        if (held && found->second.Watched && found->second.Generation == generation) {
            if (stamp)
                *stamp = found->second.Stamp;
            if (seen)
                *seen = generation;
            return held;
        }
        // Watched before the file is looked at, so that a change made after is reported.
        watched = m_Watch.Watch(path.parent_path());
    }
    if (seen)
        *seen = watched ? generation : 0;
    if (held) {
        struct stat info
        {
        };
        if (::stat(name.c_str(), &info) != 0)
            FailToReach(name, "cannot read: ");
        RequireRegular(info, name);
        const std::lock_guard<std::mutex> lock(m_Mutex);
        const auto found = m_Files.find(name);
        if (found != m_Files.end() && found->second.Stamp == StampOf(info) && found->second.Bytes.lock() == held) {
            found->second.Watched = watched;
            found->second.Generation = generation;
            if (stamp)
                *stamp = found->second.Stamp;
            return held;
        }
    }

    // Without blocking, so that a FIFO in a file's place is refused, not waited on.
    const ScopedDescriptor fd(::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.Get() < 0)
        FailToReach(name, "cannot open: ");
    struct stat opened
    {
    };
    if (::fstat(fd.Get(), &opened) != 0)
        throw SourceSafeError(ErrorCode::Io, std::string("cannot read: ") + std::strerror(errno), name);
    RequireRegular(opened, name);
    const auto size = static_cast<std::uintmax_t>(opened.st_size);
    if (size > MaxFileSize)
        throw SourceSafeError(ErrorCode::Unsupported, "file too large", name);
    std::shared_ptr<std::vector<std::uint8_t>> bytes;
    try {
        bytes = std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        throw SourceSafeError(ErrorCode::Unsupported,
                              "file too large for the memory available (" + std::to_string(size) + " bytes)",
                              name);
    }
    std::size_t done = 0;
    while (done < bytes->size()) {
        const ssize_t got = ::read(fd.Get(), bytes->data() + done, bytes->size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw SourceSafeError(ErrorCode::Io, std::string("cannot read: ") + std::strerror(errno), name);
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    bytes->resize(done);

    const std::lock_guard<std::mutex> lock(m_Mutex);
    ++m_DiskReads;
    m_Files[name] = Entry{StampOf(opened), bytes, watched, generation};
    if (stamp)
        *stamp = StampOf(opened);
    return bytes;
}

void FileStore::Refresh()
{
    const std::lock_guard<std::mutex> lock(m_Mutex);
    m_Watch.Poll();
}

std::uint64_t FileStore::Generation()
{
    const std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Watch.Generation();
}

std::optional<std::filesystem::path> FileStore::Find(const std::filesystem::path& folder, const std::string& name)
{
    std::string key = folder.native();
    key += '/';
    key += name;
    std::uint64_t generation = 0;
    bool watched = false;
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        generation = m_Watch.Generation();
        const auto found = m_Found.find(key);
        if (found != m_Found.end() && found->second.Generation == generation)
            return found->second.Path;
        watched = m_Watch.Watch(folder);
    }
    std::optional<std::filesystem::path> path = Look(folder, name, watched ? generation : 0);
    if (watched) {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        m_Found[key] = Found{path, generation};
    }
    return path;
}

std::optional<std::filesystem::path>
FileStore::Look(const std::filesystem::path& folder, const std::string& name, std::uint64_t watchedAt)
{
    const std::string candidates[] = {name, AsciiLower(name), AsciiUpper(name)};
    std::error_code error;
    if (watchedAt == 0) {
        for (const std::string& candidate : candidates) {
            const std::filesystem::path path = folder / candidate;
            if (std::filesystem::exists(path, error))
                return path;
        }
    }
    const std::lock_guard<std::mutex> lock(m_Mutex);
    auto listing = m_Listings.find(folder);
    if (listing == m_Listings.end() || (watchedAt != 0 && listing->second.Generation != watchedAt)) {
        Listing names{watchedAt, {}, {}};
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            const std::string file = it->path().filename().string();
            names.Names.insert(file);
            names.ByLower.emplace(AsciiLower(file), file);
        }
        listing = m_Listings.insert_or_assign(folder, std::move(names)).first;
    }
    // While no change is reported in the folder, its listing stands for a look at each name.
    if (watchedAt != 0) {
        for (const std::string& candidate : candidates) {
            if (listing->second.Names.count(candidate) > 0)
                return folder / candidate;
        }
    }
    const auto found = listing->second.ByLower.find(candidates[1]);
    if (found == listing->second.ByLower.end())
        return std::nullopt;
    return folder / found->second;
}

} // namespace qm::engine
