// SPDX-License-Identifier: MIT
#include "fuzz/FuzzedDatabase.h"

#include "sourcesafe/engine/Crc.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace qm::fuzz {

namespace {

// One file an input can fill. Its place in Files is the number that inputs select it by, so moving
// a row changes what existing inputs mean.
struct DatabaseFile
{
    const char* Path;
    std::size_t RecordsFrom; // where its records start, to keep their CRCs right; npos: not records
};

constexpr std::size_t NoRecords = static_cast<std::size_t>(-1);

// The same order as DATABASE_FILES in MakeSeeds.py.
constexpr DatabaseFile Files[] = {
    {"srcsafe.ini", NoRecords},
    {"users.txt", NoRecords},
    {"users/admin/ss.ini", NoRecords},
    {"data/um.dat", 0x34},
    {"data/names.dat", 0},
    {"data/a/aaaaaaaa", 0x34},
    {"data/a/aaaaaaaa.a", 0},
    {"data/a/aaaaaaaa.b", 0},
    {"data/b/baaaaaaa", 0x34},
    {"data/b/baaaaaaa.a", 0},
    {"data/b/baaaaaaa.b", 0},
    {"data/c/caaaaaaa", 0x34},
    {"data/c/caaaaaaa.a", NoRecords},
    {"data/c/caaaaaaa.b", 0},
    {"data/d/daaaaaaa", 0x34},
    {"data/d/daaaaaaa.a", NoRecords},
    {"data/d/daaaaaaa.b", 0},
};
// Taken as the modulus of an input's index byte, so that every byte names a file: with 17 files,
// 20 selects number 3, data/um.dat.
constexpr std::size_t FileCount = sizeof Files / sizeof Files[0];

void FixChecksums(std::vector<std::uint8_t>& file, std::size_t start)
{
    // The first test keeps the unsigned subtraction from wrapping when the file is shorter than
    // start.
    for (std::size_t offset = start; offset <= file.size() && file.size() - offset >= 8;) {
        std::uint32_t length = 0;
        std::memcpy(&length, file.data() + offset, sizeof length);
        // A length running past the end leaves no next record to find, so the rest keeps its bytes
        // as they came.
        if (length > file.size() - offset - 8)
            return;
        const std::uint16_t crc = engine::Crc16(std::span(file).subspan(offset + 8, length));
        file[offset + 6] = static_cast<std::uint8_t>(crc & 0xFF);
        file[offset + 7] = static_cast<std::uint8_t>(crc >> 8);
        // A record at 0x34 with 4 bytes of payload takes 12 in all, so the next starts at 0x40.
        offset += 8 + length;
    }
}

void RemoveFolder();

// A private folder for the files of one input, removed when the program ends (never destroyed
// before that, so that the removal can still name it).
const std::filesystem::path& Folder()
{
    static const std::filesystem::path* const folder = [] {
        // mkdtemp writes the name it chose over the X's, hence a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "qm-fuzz-database-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        for (const char* sub : {"users/admin", "data/a", "data/b", "data/c", "data/d"})
            std::filesystem::create_directories(std::filesystem::path(pattern) / sub);
        return new std::filesystem::path(pattern);
    }();
    // A static, so the removal is registered once, however many inputs run.
    static const int removal = std::atexit(RemoveFolder);
    (void)removal;
    return *folder;
}

void RemoveFolder()
{
    // With an error code remove_all reports failure without a filesystem exception, which must not
    // leave an exit handler.
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
}

} // namespace

std::filesystem::path WriteFuzzedDatabase(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path& folder = Folder();
    // A file left from the previous input would make the result depend on the order of inputs.
    for (const DatabaseFile& file : Files)
        std::filesystem::remove(folder / file.Path);
    // The length is cut to what remains, so at never passes size and the subtraction cannot wrap;
    // a tail under 5 bytes is ignored. When an input names a file twice, the later bytes replace
    // the earlier.
    for (std::size_t at = 0; size - at >= 5;) {
        const std::size_t index = data[at] % FileCount;
        std::uint32_t length = 0;
        std::memcpy(&length, data + at + 1, sizeof length);
        at += 5;
        length = static_cast<std::uint32_t>(std::min<std::size_t>(length, size - at));
        std::vector<std::uint8_t> bytes(data + at, data + at + length);
        at += length;
        if (Files[index].RecordsFrom != NoRecords)
            FixChecksums(bytes, Files[index].RecordsFrom);
        std::ofstream(folder / Files[index].Path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    return folder / "srcsafe.ini";
}

} // namespace qm::fuzz
