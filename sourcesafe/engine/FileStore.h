// FileStore: read-only access to the files of one database. Each file is read whole; while some
// holder keeps its bytes and its size and modification time stay the same, a read hands out
// those bytes again instead of reading it anew. In a folder whose changes the kernel reports,
// the file is not even looked at again until a Refresh has taken in a change there. Names are
// found whatever their case.
#pragma once

#include "sourcesafe/engine/FolderWatch.h"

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
    // Takes in the changes reported since the last time: the reads after it see them.
    void Refresh();
    // Grows when a Refresh takes in a change: bytes found current at one value stay so while it
    // stays.
    std::uint64_t Generation();
    // The file named name in folder: as written, in lower case, in upper case, then by a
    // case-blind look at the folder's listing.
    std::optional<std::filesystem::path> Find(const std::filesystem::path& folder, const std::string& name);
    // How many times a file was actually read from disk (not served from the cache).
    std::size_t DiskReads() const { return m_DiskReads; }

private:
    struct Entry
    {
        FileStamp Stamp;
        // Not kept alive here: what is kept, and for how long, is the holders' choice.
        std::weak_ptr<const std::vector<std::uint8_t>> Bytes;
        bool Watched = false;
        std::uint64_t Generation = 0; // of the watch, when the stamp was last found the same
    };

    // An answer of Find, right while no change is reported in a watched folder.
    struct Found
    {
        std::optional<std::filesystem::path> Path;
        std::uint64_t Generation = 0;
    };

    // The names in a folder, by themselves and by their lower case.
    struct Listing
    {
        std::uint64_t Generation = 0; // at which it was read in a watched folder, else 0
        std::unordered_set<std::string> Names;
        std::map<std::string, std::string> ByLower;
    };

    // What Find looks for when it keeps no answer; watchedAt: the generation, when changes to
    // the folder are reported, else 0.
    std::optional<std::filesystem::path>
    Look(const std::filesystem::path& folder, const std::string& name, std::uint64_t watchedAt);

    std::mutex m_Mutex;
    FolderWatch m_Watch;
    std::unordered_map<std::string, Entry> m_Files;
    std::unordered_map<std::string, Found> m_Found; // by the path looked for
    std::map<std::filesystem::path, Listing> m_Listings;
    std::size_t m_DiskReads = 0;
};

} // namespace qm::engine
