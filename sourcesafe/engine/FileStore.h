// SPDX-License-Identifier: MIT
// FileStore: read-only access to the files of one database. Each file is read whole; while some
// holder keeps its bytes and its size and modification time stay the same, a read hands out
// those bytes again instead of reading it anew. In a folder whose changes the kernel reports,
// the file is not even looked at again until a Refresh has taken in a change there. Names are
// found whatever their case.
//
// While a moment is open (a walk that reads one moment of the database), a file read or looked at
// once in it is handed out again without looking at it again, and a name found once is not looked
// for again. Within a moment, other threads may read files ahead (ReadAhead): their bytes are kept
// for the Read that comes for them, within a byte limit, and a Read of a file another thread is
// reading waits for that read instead of opening the file a second time. Safe to use from several
// threads.
#pragma once

#include "sourcesafe/engine/FolderWatch.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace qm::engine {

using FileBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

// What tells one state of a file from the next: its size and modification time.
struct FileStamp
{
    std::uintmax_t Size = 0;
    // Seconds and their fraction apart: a time after 2262 does not fit in one count of nanoseconds.
    std::int64_t ModifiedSeconds = 0;
    std::int64_t ModifiedNanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};

class FileStore
{
public:
    // Files larger than this are refused rather than read.
    static constexpr std::uintmax_t MaxFileSize = std::uintmax_t{1} << 31;

    // The bytes of a file, opened read-only, and the stamp they were read at; seen: the
    // Generation at which they were found current, 0 when changes to the file are not reported.
    // MissingData when it does not exist, Io when it cannot be read, Unsupported when it is
    // larger than MaxFileSize or than the memory the process may still take.
    FileBytes Read(const std::filesystem::path& path, FileStamp* stamp = nullptr, std::uint64_t* seen = nullptr);
    // Whether the kernel reports the changes made in a folder (a local disk), so that a look at
    // a file there costs nothing.
    bool ChangesReported(const std::filesystem::path& folder);
    // Takes in the changes reported since the last time: the reads after it see them.
    void Refresh();
    // Grows when a Refresh takes in a change: bytes found current at one value stay so while it
    // stays.
    std::uint64_t Generation();
    // The file named name in folder: as written, in lower case, in upper case, then by a
    // case-blind look at the folder's listing.
    std::optional<std::filesystem::path> Find(const std::filesystem::path& folder, const std::string& name);
    // How many times a file was actually read from disk (not served from the cache).
    std::size_t DiskReads() const;
    // How many of those reads were made ahead of the Read that asks for the file.
    std::size_t DiskReadsAhead() const;
    // How many files the store keeps a record of: those whose bytes some holder keeps, those the
    // read-ahead of the open moment read, and about a thousand others at most.
    std::size_t FilesTracked() const;

    // Moments nest; the outermost one's end lets go of what was read ahead and not taken. In a
    // walk in order, what comes before the furthest file the walk took goes first when room is
    // needed.
    void OpenMoment(bool walkInOrder);
    void CloseMoment();
    // Where a depth-first walk meets a file, compared as a sequence: for each project on the way
    // down, its place and 0 (for its data file, which comes before its children), then the
    // item's place among the children (from 1), then 0 for the item's own data file.
    using WalkOrder = std::vector<std::uint32_t>;
    // Reads a file ahead of the Read that will ask for it, in the open moment: its bytes, or
    // null when there is no moment, stop was set while it waited, or the file was read and let
    // go of in this moment already. Its bytes count against the limit from the moment its size
    // is known, and are kept until a Read takes them, until room is needed once the walk went
    // past them, or until the moment ends; a read waits for room. fresh tells whether the bytes
    // were read in this moment, not held from before it. Failures are thrown as Read throws
    // them.
    FileBytes
    ReadAhead(const std::filesystem::path& path, const std::atomic<bool>& stop, const WalkOrder& order, bool& fresh);
    void SetReadAheadLimit(std::size_t bytes);
    // The bytes read ahead and not yet taken, with those of the reads under way.
    std::size_t ReadAheadBytes() const;
    // The files being read now, by any thread.
    std::size_t ReadsUnderWay() const;

private:
    struct Entry
    {
        FileStamp Stamp;
        // Not kept alive here: what is kept, and for how long, is the holders' choice.
        std::weak_ptr<const std::vector<std::uint8_t>> Bytes;
        bool Watched = false;
        std::uint64_t Generation = 0; // of the watch, when the stamp was last found the same
        std::uint64_t Moment = 0;     // in which the stamp was last found the same
        std::uint64_t ReadIn = 0;     // the moment in which the file was last read
        FileBytes Kept;               // read ahead, until a Read takes it
        std::map<WalkOrder, std::string>::iterator KeptAt;
    };

    // An answer of Find, right while no change is reported in a watched folder.
    struct Found
    {
        std::optional<std::filesystem::path> Path;
        std::uint64_t Generation = 0;
        std::uint64_t Moment = 0; // in which it was found, when the folder is not watched
    };

    // The names in a folder, in the order of their lower case: a few bytes a name.
    struct Listing
    {
        std::uint64_t Generation = 0; // at which it was read in a watched folder, else 0
        std::vector<std::string> Names;
        // The names whose lower case is lower's.
        std::pair<std::vector<std::string>::const_iterator, std::vector<std::string>::const_iterator>
        Named(const std::string& lower) const;
    };

    // What Find looks for when it keeps no answer; watchedAt: the generation, when changes to
    // the folder are reported, else 0.
    std::optional<std::filesystem::path>
    Look(const std::filesystem::path& folder, const std::string& name, std::uint64_t watchedAt);
    // Read and ReadAhead; with stop and order, the bytes are kept for a Read to take.
    FileBytes Fetch(const std::filesystem::path& path,
                    FileStamp* stamp,
                    std::uint64_t* seen,
                    const std::atomic<bool>* ahead,
                    const WalkOrder* order,
                    bool* fresh);
    // Waits, with the lock held, until the bytes of a file read ahead fit under the limit; false
    // when stop was set or the moment ended.
    bool MakeRoom(std::unique_lock<std::mutex>& lock,
                  const std::string& name,
                  std::size_t size,
                  const std::atomic<bool>& stop,
                  std::uint64_t moment);
    void LetGoOfKept(Entry& entry);
    // Forgets the files whose bytes no holder keeps any more, unless the read-ahead of the open
    // moment still needs to know it read them, so that the table follows what is held, not
    // every file ever read.
    void ForgetUnheld();
    // The walk took this file.
    void Take(Entry& entry);
    bool InMoment(std::uint64_t moment) const { return m_MomentDepth > 0 && moment == m_Moment; }

    mutable std::mutex m_Mutex;
    std::condition_variable m_Changed; // a read ended, room was made or a moment ended
    FolderWatch m_Watch;
    std::unordered_map<std::string, Entry> m_Files;
    std::size_t m_ForgetAt = 1024; // the size of m_Files at which ForgetUnheld runs next
    std::uint64_t m_AheadIn = 0;   // the moment in which files were last asked for ahead
    // By the path looked for, in folders whose changes are not reported, for the open moment only:
    // a watched folder's listing answers at once.
    std::unordered_map<std::string, Found> m_Found;
    std::map<std::filesystem::path, Listing> m_Listings;
    std::size_t m_DiskReads = 0;
    std::size_t m_DiskReadsAhead = 0;

    std::uint64_t m_Moment = 0; // the one open, or the last one
    int m_MomentDepth = 0;
    bool m_InOrder = false;
    WalkOrder m_WalkAt;                           // the furthest file read ahead that the walk took
    std::unordered_set<std::string> m_Reading;    // being read by some thread
    std::unordered_set<std::string> m_Wanted;     // being read ahead while a Read waits for it
    std::map<WalkOrder, std::string> m_KeptOrder; // the files read ahead and not taken, in walk order
    std::size_t m_ReadAheadLimit = std::size_t{8} << 20;
    std::size_t m_ReadAheadBytes = 0; // kept and reserved for the reads under way
};

} // namespace qm::engine
