// SPDX-License-Identifier: MIT
#include "sourcesafe/engine/FileStore.h"

#include "sourcesafe/engine/Ascii.h"
#include "sourcesafe/engine/SourceSafeError.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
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
        // Negative when the open failed: there is nothing to close then.
        if (m_Fd >= 0)
            ::close(m_Fd);
    }
    // A copy would close the same descriptor a second time.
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
    // Reads errno, so it must be called straight after the failing call. ENOTDIR, a file where the
    // path needs a folder, counts as missing too.
    if (errno == ENOENT || errno == ENOTDIR)
        throw SourceSafeError(ErrorCode::MissingData, "file not found", name);
    throw SourceSafeError(ErrorCode::Io, std::string(what) + std::strerror(errno), name);
}

static void RequireRegular(const struct stat& info, const std::string& name)
{
    // The stat calls follow links, so a link to a regular file passes; a folder or a FIFO does
    // not.
    if (!S_ISREG(info.st_mode))
        throw SourceSafeError(ErrorCode::MissingData, "not a regular file", name);
}

// Ends a read under way on every way out, with the store's lock (taken if it is not held), so
// that the other threads waiting for the file go on.
class ReadUnderWay
{
public:
    // Must be made with the lock held: it enters the name that other threads check under that
    // lock.
    ReadUnderWay(std::unique_lock<std::mutex>& lock,
                 std::condition_variable& changed,
                 std::unordered_set<std::string>& reading,
                 std::string name)
        : m_Lock(lock), m_Changed(changed), m_Reading(reading), m_Name(std::move(name))
    {
        m_Reading.insert(m_Name);
    }
    ~ReadUnderWay()
    {
        // Fetch leaves with the lock held when it returns bytes, but without it when opening or
        // reading throws.
        if (!m_Lock.owns_lock())
            m_Lock.lock();
        m_Reading.erase(m_Name);
        // All are woken, as the waiters wait for different files or for room.
        m_Changed.notify_all();
    }
    ReadUnderWay(const ReadUnderWay&) = delete;
    ReadUnderWay& operator=(const ReadUnderWay&) = delete;

private:
    std::unique_lock<std::mutex>& m_Lock;
    std::condition_variable& m_Changed;
    std::unordered_set<std::string>& m_Reading;
    std::string m_Name;
};

FileBytes FileStore::Read(const std::filesystem::path& path, FileStamp* stamp, std::uint64_t* seen)
{
    // A null stop flag is what marks an ordinary Read throughout Fetch.
    return Fetch(path, stamp, seen, nullptr, nullptr, nullptr);
}

FileBytes FileStore::ReadAhead(const std::filesystem::path& path,
                               const std::atomic<bool>& stop,
                               const WalkOrder& order,
                               bool& fresh)
{
    // Set first, because Fetch can return null without touching it.
    fresh = false;
    return Fetch(path, nullptr, nullptr, &stop, &order, &fresh);
}

// Tries the cheapest answer first: bytes known to be current, then held bytes whose stamp a stat
// confirms, then a read from disk. The lock is dropped for the stat, the open and the read, so
// that other files can be served meanwhile.
FileBytes FileStore::Fetch(const std::filesystem::path& path,
                           FileStamp* stamp,
                           std::uint64_t* seen,
                           const std::atomic<bool>* ahead,
                           const WalkOrder* order,
                           bool* fresh)
{
    const std::string name = path.string();
    std::unique_lock<std::mutex> lock(m_Mutex);
    if (ahead && m_MomentDepth == 0)
        return nullptr;
    // Moments count from 1, so 0 can stand for none.
    const std::uint64_t moment = m_MomentDepth > 0 ? m_Moment : 0;
    if (ahead)
        m_AheadIn = moment;
    // Another thread reads the file: its read stands for this one, which then finds the bytes.
    if (m_Reading.count(name) > 0) {
        if (!ahead) {
            // Lets a read-ahead waiting in MakeRoom go over the limit. Otherwise this Read would
            // wait for it while it waits for room that only the walk can make.
            m_Wanted.insert(name);
            m_Changed.notify_all();
        }
        // The wait releases the lock. If the other read failed, this thread finds no bytes and
        // goes on to read the file itself.
        m_Changed.wait(lock, [&] { return m_Reading.count(name) == 0; });
        if (!ahead)
            m_Wanted.erase(name);
        else if (*ahead)
            return nullptr;
    }
    // Taken before the file is looked at: a change taken in later then makes the entry out of date
    // instead of passing unnoticed.
    const std::uint64_t generation = m_Watch.Generation();
    FileBytes held; // read before: the file may still hold them
    auto found = m_Files.find(name);
    if (found != m_Files.end()) {
        Entry& entry = found->second;
        // Holding the bytes here keeps them alive while the lock is released below.
        held = entry.Kept ? entry.Kept : entry.Bytes.lock();
        const bool current = entry.Watched && entry.Generation == generation;
        // Without the test for 0, an entry last looked at outside a moment would match any later
        // read outside one.
        const bool inMoment = moment != 0 && entry.Moment == moment;
        // Read in this moment and let go of since: the walk has had it.
        if (ahead && inMoment && !held)
            return nullptr;
        if (held && (current || inMoment)) {
            // Only an ordinary Read moves the walk on and frees the room.
            if (!ahead)
                Take(entry);
            // A file merely found unchanged in this moment has an older ReadIn, so it is not
            // fresh.
            if (fresh)
                *fresh = moment != 0 && entry.ReadIn == moment;
            entry.Moment = moment;
            if (stamp)
                *stamp = entry.Stamp;
            // Bytes that are right only for this moment get 0, as no generation vouches for them.
            if (seen)
                *seen = current ? generation : 0;
            return held;
        }
    }
    // Watched before the file is looked at, so that a change made after is reported.
    const bool watched = m_Watch.Watch(path.parent_path());
    // Entered before the lock is released, so that no second thread can start on the same file.
    // Declared after the lock, it is destroyed first and can still use it.
    const ReadUnderWay underWay(lock, m_Changed, m_Reading, name);
    lock.unlock();
    if (seen)
        *seen = watched ? generation : 0;
    if (held) {
        struct stat info
        {
        };
        if (::stat(name.c_str(), &info) != 0)
            FailToReach(name, "cannot read: ");
        RequireRegular(info, name);
        lock.lock();
        // Looked up again, since other threads may have added entries and made the old iterator
        // invalid.
        found = m_Files.find(name);
        // The entry must still stand for the very bytes held here, not for others stored in
        // between.
        if (found != m_Files.end() && found->second.Stamp == StampOf(info) &&
            (found->second.Kept == held || found->second.Bytes.lock() == held)) {
            Entry& entry = found->second;
            entry.Watched = watched;
            entry.Generation = generation;
            entry.Moment = moment;
            if (!ahead)
                Take(entry);
            if (stamp)
                *stamp = entry.Stamp;
            return held;
        }
        lock.unlock();
    }

    // Without blocking, so that a FIFO in a file's place is refused, not waited on.
    const ScopedDescriptor fd(::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.Get() < 0)
        FailToReach(name, "cannot open: ");
    // The change check asks the open file, not the path again.
    struct stat opened
    {
    };
    if (::fstat(fd.Get(), &opened) != 0)
        throw SourceSafeError(ErrorCode::Io, std::string("cannot read: ") + std::strerror(errno), name);
    RequireRegular(opened, name);
    const auto size = static_cast<std::uintmax_t>(opened.st_size);
    // Checked before room is taken or memory allocated; a file of exactly 2147483648 bytes still
    // passes.
    if (size > MaxFileSize)
        throw SourceSafeError(ErrorCode::Unsupported, "file too large", name);
    // What the Reservation below must give back; it refers to this variable, so setting it to 0
    // cancels that.
    std::size_t reserved = 0;
    if (ahead) {
        lock.lock();
        if (!MakeRoom(lock, name, static_cast<std::size_t>(size), *ahead, moment))
            return nullptr;
        reserved = static_cast<std::size_t>(size);
        lock.unlock();
    }
    // The reserved room is given back on every way out.
    struct Reservation
    {
        std::unique_lock<std::mutex>& Lock;
        std::size_t& Bytes;
        std::size_t& Total;
        ~Reservation()
        {
            if (Bytes == 0)
                return;
            if (!Lock.owns_lock())
                Lock.lock();
            // Waiters for room are woken by the ReadUnderWay, which is destroyed right after this.
            Total -= Bytes;
        }
    } reservation{lock, reserved, m_ReadAheadBytes};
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
        // One call may return fewer bytes than asked for, hence the loop. It asks for no more than
        // the size at opening, so bytes appended since are left out.
        const ssize_t got = ::read(fd.Get(), bytes->data() + done, bytes->size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw SourceSafeError(ErrorCode::Io, std::string("cannot read: ") + std::strerror(errno), name);
        // The file became shorter since it was opened.
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    // With a size of 100 and only 60 bytes read, 60 are handed out. The stamp still says 100, so
    // the next stat of the 60-byte file leads to a new read.
    bytes->resize(done);

    lock.lock();
    ++m_DiskReads;
    if (ahead)
        ++m_DiskReadsAhead;
    if (fresh)
        *fresh = true;
    // Done before the entry is fetched, so that the reference below cannot be to an erased one.
    if (m_Files.size() >= m_ForgetAt)
        ForgetUnheld();
    Entry& entry = m_Files[name];
    // Older kept bytes must leave the order and the total before their place is overwritten.
    LetGoOfKept(entry);
    // The stamp from before the read: a change made during it shows as a difference at the next
    // stat.
    entry.Stamp = StampOf(opened);
    entry.Bytes = bytes;
    entry.Watched = watched;
    entry.Generation = generation;
    entry.Moment = moment;
    entry.ReadIn = moment;
    // Kept for the Read that comes for it while the moment lasts.
    if (ahead && InMoment(moment)) {
        // Adds nothing when another file already has this place in the walk; the bytes are then
        // returned but not kept.
        const auto [at, added] = m_KeptOrder.emplace(*order, name);
        if (added) {
            // Turns the reservation into kept bytes: with 100 reserved and 60 read, the total
            // falls by 40. Clearing reserved stops the same bytes from being subtracted again.
            m_ReadAheadBytes = m_ReadAheadBytes - reserved + done;
            reserved = 0;
            entry.Kept = bytes;
            entry.KeptAt = at;
        }
    }
    if (stamp)
        *stamp = entry.Stamp;
    return bytes;
}

// Called and left with the lock held, though the wait releases it. On true the room is already
// counted, and the caller must give it back or turn it into kept bytes.
bool FileStore::MakeRoom(std::unique_lock<std::mutex>& lock,
                         const std::string& name,
                         std::size_t size,
                         const std::atomic<bool>& stop,
                         std::uint64_t moment)
{
    // A file larger than all the room there is is left to the Read that asks for it.
    if (size > m_ReadAheadLimit && m_Wanted.count(name) == 0)
        return false;
    for (;;) {
        if (stop || !InMoment(moment))
            return false;
        // A Read waits for this file: it would take the room itself in a moment.
        if (m_ReadAheadBytes + size <= m_ReadAheadLimit || m_Wanted.count(name) > 0) {
            // Counted under the same lock as the test, so that two readers cannot both take the
            // last room. For a wanted file the total may pass the limit.
            m_ReadAheadBytes += size;
            return true;
        }
        // What the walk went past (it skipped it, or met a shared file first where it comes later)
        // goes first; else the walk makes room as it takes what was read ahead for it.
        if (!m_KeptOrder.empty() && m_KeptOrder.begin()->first < m_WalkAt) {
            // In a walk not in order m_WalkAt stays empty, and no place sorts before an empty one,
            // so nothing is dropped here.
            LetGoOfKept(m_Files[m_KeptOrder.begin()->second]);
            continue;
        }
        // Timed, because setting the stop flag wakes nobody: it is noticed within about 10 ms.
        m_Changed.wait_for(lock, std::chrono::milliseconds(10));
    }
}

// Keeps three records in step: the entry's bytes, its place in m_KeptOrder and the byte total. The
// caller holds the lock. Bytes that someone else still holds stay reachable through the entry's
// weak pointer.
void FileStore::LetGoOfKept(Entry& entry)
{
    if (!entry.Kept)
        return;
    m_ReadAheadBytes -= entry.Kept->size();
    m_KeptOrder.erase(entry.KeptAt);
    entry.Kept.reset();
    m_Changed.notify_all();
}

void FileStore::ForgetUnheld()
{
    const bool aheadInMoment = m_AheadIn != 0 && InMoment(m_AheadIn);
    std::erase_if(m_Files, [&](const auto& file) {
        const Entry& entry = file.second;
        // An entry of this moment stays even without bytes: it tells Fetch not to read the file
        // ahead a second time.
        return !entry.Kept && entry.Bytes.expired() && !(aheadInMoment && entry.Moment == m_Moment) &&
               m_Reading.count(file.first) == 0;
    });
    // Doubling keeps the full scans rare: 3000 entries left means the next one at 6000, 100 left
    // means 1024.
    m_ForgetAt = std::max<std::size_t>(1024, 2 * m_Files.size());
}

void FileStore::Take(Entry& entry)
{
    if (!entry.Kept)
        return;
    // The place only moves forward, and must be read before LetGoOfKept erases the node it lies
    // in. Places compare number by number: 1, 2, 0 comes before 1, 3, 0.
    if (m_InOrder && m_WalkAt < entry.KeptAt->first)
        m_WalkAt = entry.KeptAt->first;
    LetGoOfKept(entry);
}

void FileStore::OpenMoment(bool walkInOrder)
{
    const std::lock_guard<std::mutex> lock(m_Mutex);
    // Only the outermost call starts a new moment; a nested one keeps the number and the walk's
    // order, and its walkInOrder is ignored.
    if (m_MomentDepth++ == 0) {
        ++m_Moment;
        m_InOrder = walkInOrder;
        m_WalkAt.clear();
        // What was found in unwatched folders holds for the moment it was found in only.
        m_Found.clear();
    }
}

void FileStore::CloseMoment()
{
    const std::lock_guard<std::mutex> lock(m_Mutex);
    // Each call must match one OpenMoment.
    if (--m_MomentDepth > 0)
        return;
    // The depth is 0 by now, so a read-ahead that finishes later no longer keeps its bytes.
    while (!m_KeptOrder.empty())
        LetGoOfKept(m_Files[m_KeptOrder.begin()->second]);
    // Wakes the readers waiting for room even when nothing was kept, so that they see the moment
    // has ended.
    m_Changed.notify_all();
}

void FileStore::SetReadAheadLimit(std::size_t bytes)
{
    const std::lock_guard<std::mutex> lock(m_Mutex);
    // A lower limit lets go of nothing already kept; it counts from the next check in MakeRoom.
    m_ReadAheadLimit = bytes;
}

std::size_t FileStore::ReadAheadBytes() const
{
    const std::lock_guard<std::mutex> lock(m_Mutex);
    return m_ReadAheadBytes;
}

std::size_t FileStore::ReadsUnderWay() const
{
    const std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Reading.size();
}

std::size_t FileStore::DiskReads() const
{
    const std::lock_guard<std::mutex> lock(m_Mutex);
    // Counts finished reads only: a read that threw, or a stat that confirmed held bytes, adds
    // nothing.
    return m_DiskReads;
}

std::size_t FileStore::DiskReadsAhead() const
{
    const std::lock_guard<std::mutex> lock(m_Mutex);
    return m_DiskReadsAhead;
}

std::size_t FileStore::FilesTracked() const
{
    const std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Files.size();
}

bool FileStore::ChangesReported(const std::filesystem::path& folder)
{
    const std::lock_guard<std::mutex> lock(m_Mutex);
    // The watch has no lock of its own here: each use of it in the store is made under m_Mutex.
    return m_Watch.Watch(folder);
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
    // The name goes in as written, so each spelling asked for has its own answer.
    std::string key = folder.native();
    key += '/';
    key += name;
    std::uint64_t generation = 0;
    std::uint64_t moment = 0;
    bool watched = false;
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        generation = m_Watch.Generation();
        moment = m_MomentDepth > 0 ? m_Moment : 0;
        const auto found = m_Found.find(key);
        // An empty path is an answer too: a name not found is not looked for again in this moment.
        if (found != m_Found.end() && moment != 0 && found->second.Moment == moment)
            return found->second.Path;
        watched = m_Watch.Watch(folder);
    }
    // Called without the lock, because Look takes it itself and the mutex is not recursive.
    std::optional<std::filesystem::path> path = Look(folder, name, watched ? generation : 0);
    if (!watched && moment != 0) {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        // The moment may have ended, or another begun, while the lock was free; the answer is then
        // returned but not stored.
        if (m_MomentDepth > 0 && m_Moment == moment)
            m_Found[key] = Found{path, 0, moment};
    }
    return path;
}

std::optional<std::filesystem::path>
FileStore::Look(const std::filesystem::path& folder, const std::string& name, std::uint64_t watchedAt)
{
    const std::string candidates[] = {name, AsciiLower(name), AsciiUpper(name)};
    std::error_code error;
    // Without change reports the disk is asked for each spelling before the listing is used.
    if (watchedAt == 0) {
        for (const std::string& candidate : candidates) {
            const std::filesystem::path path = folder / candidate;
            // An error counts as not found and the next spelling is tried.
            if (std::filesystem::exists(path, error))
                return path;
        }
    }
    const std::lock_guard<std::mutex> lock(m_Mutex);
    auto listing = m_Listings.find(folder);
    // A watched folder's listing is read again once the generation has moved on.
    if (listing == m_Listings.end() || (watchedAt != 0 && listing->second.Generation != watchedAt)) {
        Listing names{watchedAt, {}};
        // An error, such as a missing folder, ends the listing without throwing.
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
            names.Names.push_back(it->path().filename().string());
        // Names that differ only in case are put in byte order, ABC before Abc before abc, so the
        // choice among them does not depend on the order the disk lists them in.
        std::sort(names.Names.begin(), names.Names.end(), [](const std::string& a, const std::string& b) {
            return LessNoCase(a, b) || (!LessNoCase(b, a) && a < b);
        });
        names.Names.shrink_to_fit();
        listing = m_Listings.insert_or_assign(folder, std::move(names)).first;
    }
    const auto [first, last] = listing->second.Named(candidates[1]);
    // While no change is reported in the folder, its listing stands for a look at each name.
    if (watchedAt != 0) {
        // The same preference as for an unwatched folder: as written, then lower, then upper case.
        for (const std::string& candidate : candidates) {
            if (std::find(first, last, candidate) != last)
                return folder / candidate;
        }
    }
    if (first == last)
        return std::nullopt;
    // No preferred spelling exists, so the first in byte order wins: of DATA.Txt and dATA.txt, the
    // former.
    return folder / *first;
}

std::pair<std::vector<std::string>::const_iterator, std::vector<std::string>::const_iterator>
FileStore::Listing::Named(const std::string& lower) const
{
    // Needs Names sorted without regard to case. The two searches pass the key on opposite sides,
    // hence two comparisons. In a, B, b, c the key b gives the range B, b; a key not there gives
    // an empty one.
    const auto before = [](const std::string& name, const std::string& key) { return LessNoCase(name, key); };
    const auto after = [](const std::string& key, const std::string& name) { return LessNoCase(key, name); };
    return {std::lower_bound(Names.begin(), Names.end(), lower, before),
            std::upper_bound(Names.begin(), Names.end(), lower, after)};
}

} // namespace qm::engine
