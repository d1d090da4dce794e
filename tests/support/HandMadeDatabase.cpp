// SPDX-License-Identifier: MIT
#include "tests/support/HandMadeDatabase.h"

#include "sourcesafe/engine/Crc.h"
#include "sourcesafe/engine/Format.h"
#include "sourcesafe/engine/UserFile.h"

#include <fcntl.h>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>

namespace qm::test {

namespace fs = std::filesystem;
namespace format = engine::format;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Turns items kept in memory, keyed by physical name, into the bytes of a SourceSafe database.
// Adding and spoiling calls just record what is wanted in m_Items and m_Users; encoding waits for
// Write. Write puts out the ini, the user file and names.dat first, because project entries need
// the offsets of the name sets, then has ItemFile build each item's history and stores the current
// content beside it. The Put helpers append little-endian numbers, fixed-width text and
// checksummed records to a growing buffer, so an offset is simply the buffer's size before the
// append. An item must be added before another call refers to it, as the lookups throw
// std::out_of_range for an unknown key.
constexpr std::uint32_t FirstTime = 1500000000;

void PutU16(Bytes& bytes, std::uint16_t value)
{
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Low byte first: 0x01020304 is appended as 04 03 02 01.
void PutU32(Bytes& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
}

// Overwrites four bytes that must exist already; the buffer is not grown, so at + 4 may not pass
// its end.
void SetU32(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes[at + static_cast<std::size_t>(shift / 8)] = static_cast<std::uint8_t>((value >> shift) & 0xFF);
}

// Appends exactly size bytes, which keeps the fields behind it at fixed offsets. Shorter text is
// filled up with zeros; text of size or more is cut and gets no terminating zero.
void PutField(Bytes& bytes, const std::string& text, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        bytes.push_back(i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
}

// Fills with zeros up to size but never shortens, so a payload that is already longer keeps its
// bytes.
void Pad(Bytes& bytes, std::size_t size)
{
    bytes.resize(std::max(bytes.size(), size), 0);
}

// An entry without a set in names.dat carries offset 0 and is known by the short name alone, which
// is cut to SsNameShortSize.
void PutName(Bytes& bytes, const std::string& shortName, bool isProject, std::uint32_t namesOffset = 0)
{
    PutU16(bytes, isProject ? format::SsNameProjectFlag : 0);
    PutField(bytes, shortName, format::SsNameShortSize);
    PutU32(bytes, namesOffset);
}

// The header is four bytes of length, two of type and two of checksum. Length and checksum cover
// the payload alone, so changing a payload later means renewing bytes 6 and 7 of its record.
void PutRecord(Bytes& out, const char type[2], const Bytes& payload)
{
    PutU32(out, static_cast<std::uint32_t>(payload.size()));
    out.push_back(static_cast<std::uint8_t>(type[0]));
    out.push_back(static_cast<std::uint8_t>(type[1]));
    PutU16(out, engine::Crc16(payload));
    out.insert(out.end(), payload.begin(), payload.end());
}

void WriteFile(const fs::path& path, const Bytes& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // One check is enough for a failed open too, since that leaves the stream failed and the write
    // does not clear it.
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
}

// Changes ASCII letters only, so the paths do not depend on the locale.
std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}

// A log entry's common part: the previous entry, the action, the version and who made it when.
Bytes LogEntry(std::uint32_t previous, format::ActionCode action, unsigned version, const std::string& label = {})
{
    Bytes payload;
    PutU32(payload, previous);
    PutU16(payload, static_cast<std::uint16_t>(action));
    PutU16(payload, static_cast<std::uint16_t>(version));
    // One minute per version: version 2 is stamped 1500000120. A label carries the newest
    // version's number and therefore its time as well.
    PutU32(payload, FirstTime + version * 60);
    PutField(payload, "Admin", 32);
    PutField(payload, label, 32);
    // Padding to the common size gives the action's own fields, which callers append next, a fixed
    // place to start.
    Pad(payload, format::LogEntryCommonSize);
    return payload;
}

// Keyed by the entry's index and not its name, because a project may list the same name twice and
// each entry can have its own name set.
std::string NameKey(const std::string& project, std::size_t index)
{
    return project + ":" + std::to_string(index);
}

} // namespace

HandMadeDatabase::HandMadeDatabase()
{
    Item root;
    root.IsProject = true;
    root.Name = "$";
    m_Items.emplace(RootPhysical, std::move(root));
    m_Users.push_back({"Admin", "UU"});
}

// Writes the counter in base 26 with the lowest letter first: 1 gives B and then As, 26 gives AB
// and then As, 28 gives CB and then As. The counter starts at 1 because 0 would yield the root's
// name of As.
std::string HandMadeDatabase::NewPhysical()
{
    std::string name(format::PhysicalNameSize, 'A');
    unsigned n = m_NextPhysical++;
    for (std::size_t i = 0; i < name.size() && n != 0; ++i, n /= 26)
        name[i] = static_cast<char>('A' + n % 26);
    return name;
}

std::string HandMadeDatabase::AddProject(const std::string& parent, const std::string& name)
{
    const std::string physical = NewPhysical();
    Item project;
    project.IsProject = true;
    project.Name = name;
    m_Items.emplace(physical, std::move(project));
    // The item has to be in m_Items by now, as AddEntry looks it up to learn whether it is a
    // project.
    AddEntry(parent, name, physical);
    return physical;
}

// contents needs at least one element: the header's checksum and the content file are both taken
// from the last one.
std::string
HandMadeDatabase::AddFile(const std::string& project, const std::string& name, const std::vector<std::string>& contents)
{
    const std::string physical = NewPhysical();
    Item file;
    file.Name = name;
    file.Contents = contents;
    m_Items.emplace(physical, std::move(file));
    AddEntry(project, name, physical);
    return physical;
}

// Neither the name nor the physical name is checked for duplicates, so one item can stand in
// several projects, or twice in one.
void HandMadeDatabase::AddEntry(const std::string& project, const std::string& name, const std::string& physical)
{
    m_Items.at(project).Entries.push_back({name, physical, m_Items.at(physical).IsProject, std::nullopt});
}

// Changes every entry of that name, and does nothing when there is none. An empty longName still
// counts as given, because the optional then holds a value.
void HandMadeDatabase::GiveLongName(const std::string& project, const std::string& name, const std::string& longName)
{
    for (Entry& entry : m_Items.at(project).Entries) {
        if (entry.Name == name)
            entry.LongName = longName;
    }
}

void HandMadeDatabase::AddLabel(const std::string& file, const std::string& label)
{
    m_Items.at(file).Labels.push_back(label);
}

// The payload is stored as it stands, so it must bring its own End if it is to have one. It is
// looked up for versions 2 up to the number of contents; another version number has no effect.
void HandMadeDatabase::SetDelta(const std::string& file, unsigned version, std::vector<std::uint8_t> payload)
{
    m_Items.at(file).Deltas[version] = std::move(payload);
}

void HandMadeDatabase::SetLogEntryCount(const std::string& item, std::uint16_t count)
{
    m_Items.at(item).LogEntryCount = count;
}

// kept must be at least 1, since it is subtracted from the number of entries to find the oldest
// one kept. A value equal to or above that number changes nothing.
void HandMadeDatabase::CutHistory(const std::string& item, unsigned kept)
{
    m_Items.at(item).KeptEntries = kept;
}

// Spoils add up and are applied in the order of the calls.
void HandMadeDatabase::SpoilLogEntry(const std::string& item, unsigned fromNewest, EntrySpoil spoil)
{
    m_Items.at(item).Spoils.emplace_back(fromNewest, spoil);
}

void HandMadeDatabase::SetModificationTime(const std::string& item, std::int64_t seconds)
{
    m_Items.at(item).ModificationTime = seconds;
}

void HandMadeDatabase::AddUserRecordOfType(const std::string& name, const char type[2])
{
    m_Users.push_back({name, std::string(type, 2)});
}

// An operation is twelve bytes: the command, two zero bytes, an offset and a length. Here the
// inserted bytes follow directly. Operations are joined end to end to make a payload.
std::vector<std::uint8_t> HandMadeDatabase::Insert(const std::string& bytes)
{
    Bytes op;
    PutU16(op, static_cast<std::uint16_t>(format::DeltaCommand::Insert));
    PutU16(op, 0);
    PutU32(op, 0);
    PutU32(op, static_cast<std::uint32_t>(bytes.size()));
    op.insert(op.end(), bytes.begin(), bytes.end());
    return op;
}

// The range is stored unchecked, so a test can ask for bytes outside the text being copied from.
std::vector<std::uint8_t> HandMadeDatabase::Copy(std::uint32_t offset, std::uint32_t count)
{
    Bytes op;
    PutU16(op, static_cast<std::uint16_t>(format::DeltaCommand::Copy));
    PutU16(op, 0);
    PutU32(op, offset);
    PutU32(op, count);
    return op;
}

std::vector<std::uint8_t> HandMadeDatabase::End()
{
    Bytes op;
    PutU16(op, static_cast<std::uint16_t>(format::DeltaCommand::End));
    PutU16(op, 0);
    PutU32(op, 0);
    PutU32(op, 0);
    return op;
}

// Builds the file front to back, with a zeroed DH record holding the place of the item header.
// That header names the first and last log entries and the end of the file, which are known only
// after the log is laid down, so it is filled in last.
std::vector<std::uint8_t> HandMadeDatabase::ItemFile(const std::string& physical, const Item& item)
{
    const auto kind = static_cast<std::uint16_t>(item.IsProject ? format::ItemKind::Project : format::ItemKind::File);
    Bytes file;
    PutField(file, std::string(format::ItemFileSignature), format::SignatureSize);
    PutU16(file, kind);
    PutU16(file, 6);
    Pad(file, format::ItemFileHeaderSize);
    const std::size_t header = file.size();
    PutRecord(file, "DH", Bytes(format::ItemHeaderPayloadSize, 0));

    // The log, oldest first, each entry pointing back at the one before.
    std::vector<std::uint32_t> entries;
    const auto addEntry = [&](Bytes payload) {
        // Replaces the 0 that callers hand to LogEntry. Offsets are those of the record header,
        // and the first entry keeps 0 because nothing precedes it.
        SetU32(payload, 0, entries.empty() ? 0 : entries.back());
        // All entries are padded to one size because rewrite later computes the checksum over
        // LogEntryPayloadSize bytes.
        Pad(payload, format::LogEntryPayloadSize);
        entries.push_back(static_cast<std::uint32_t>(file.size()));
        PutRecord(file, "EL", payload);
    };
    if (item.IsProject) {
        Bytes created = LogEntry(0, format::ActionCode::CreateProject, 1);
        PutName(created, item.Name, true);
        PutField(created, physical, 10);
        addEntry(created);
    } else {
        Bytes created = LogEntry(0, format::ActionCode::CreateFile, 1);
        PutName(created, item.Name, false);
        PutField(created, physical, 10);
        addEntry(created);
        // A check-in stores the text it replaced. With contents a, b, c, version 2 stores a and
        // version 3 stores b, while c is found only in the content file.
        for (unsigned version = 2; version <= item.Contents.size(); ++version) {
            const auto custom = item.Deltas.find(version);
            Bytes delta = custom != item.Deltas.end() ? custom->second : Insert(item.Contents[version - 2]);
            if (custom == item.Deltas.end()) {
                const Bytes end = End();
                delta.insert(delta.end(), end.begin(), end.end());
            }
            // The delta goes in ahead of its check-in, so that the entry can name the offset where
            // the FD record starts.
            const auto deltaOffset = static_cast<std::uint32_t>(file.size());
            PutRecord(file, "FD", delta);
            Bytes checkIn = LogEntry(0, format::ActionCode::CheckIn, version);
            PutU32(checkIn, deltaOffset);
            PutU32(checkIn, 0);
            PutField(checkIn, "$/", 260);
            addEntry(checkIn);
        }
        // Labels take the number of the newest version and do not add one.
        const auto versions = static_cast<unsigned>(item.Contents.size());
        for (const std::string& label : item.Labels)
            addEntry(LogEntry(0, format::ActionCode::Label, versions, label));
    }
    // An entry's payload changed in place, its checksum made to fit again.
    const auto rewrite = [&file](std::size_t entry, std::size_t field, std::uint32_t value, bool twoBytes) {
        // entry is the offset of the record header, while field counts from the start of the
        // payload.
        const std::size_t at = entry + format::RecordHeaderSize;
        if (twoBytes) {
            file[at + field] = static_cast<std::uint8_t>(value & 0xFF);
            file[at + field + 1] = static_cast<std::uint8_t>(value >> 8);
        } else {
            SetU32(file, at + field, value);
        }
        const Bytes payload(file.begin() + static_cast<std::ptrdiff_t>(at),
                            file.begin() + static_cast<std::ptrdiff_t>(at + format::LogEntryPayloadSize));
        const std::uint16_t crc = engine::Crc16(payload);
        // The checksum follows four bytes of length and two of type in the record header.
        file[entry + 6] = static_cast<std::uint8_t>(crc & 0xFF);
        file[entry + 7] = static_cast<std::uint8_t>(crc >> 8);
    };
    if (item.KeptEntries && *item.KeptEntries < entries.size()) {
        // The oldest kept entry no longer points back: the chain seems to start there.
        rewrite(entries[entries.size() - *item.KeptEntries], 0, 0, false);
    }
    for (const auto& [fromNewest, spoil] : item.Spoils) {
        // With three entries, 0 picks index 2 and 2 picks index 0. A larger number wraps round to
        // a huge index, for which at throws std::out_of_range.
        const std::size_t entry = entries.at(entries.size() - 1 - fromNewest);
        // The fields LogEntry writes before this take 4 + 2 + 2 + 4 + 32 + 32 = 76 bytes, so it
        // lies right behind the label.
        constexpr std::size_t CommentOffsetField = 76;
        constexpr std::size_t CommentLengthField = 84;
        switch (spoil) {
        case EntrySpoil::Checksum:
            // Payload byte 12 is the first letter of the user name, so Admin becomes admin while
            // the stored checksum stays. A rewrite of the same entry after this would make the
            // checksum fit again.
            file[entry + format::RecordHeaderSize + 12] ^= 0x20;
            break;
        case EntrySpoil::PreviousPastTheEnd:
            rewrite(entry, 0, 0x7FFFFFF0, false);
            break;
        case EntrySpoil::CommentPastTheEnd:
            rewrite(entry, CommentOffsetField, 0x7FFFFFF0, false);
            // The length is set too, so that the entry claims a comment of eight bytes at that
            // offset.
            rewrite(entry, CommentLengthField, 8, true);
            break;
        }
    }

    Bytes dh;
    PutU16(dh, kind);
    // Unless overridden this counts every entry written, including those CutHistory has cut off.
    PutU16(dh, item.LogEntryCount.value_or(static_cast<std::uint16_t>(entries.size())));
    PutName(dh, item.Name, item.IsProject);
    PutU16(dh, 1);
    dh.push_back('.');
    dh.push_back('A');
    // Front and back exist for every item, as the creation entry is added in both branches above.
    PutU32(dh, entries.front());
    PutU32(dh, entries.back());
    PutU32(dh, static_cast<std::uint32_t>(file.size()));
    Pad(dh, 0x50);
    if (item.IsProject) {
        PutField(dh, "", 260);
        PutField(dh, "", 12);
        std::uint16_t projects = 0;
        for (const Entry& entry : item.Entries)
            projects += entry.IsProject ? 1 : 0;
        PutU16(dh, static_cast<std::uint16_t>(item.Entries.size()));
        PutU16(dh, projects);
    } else {
        PutU16(dh, 0);
        Pad(dh, 0x70);
        const std::string& newest = item.Contents.back();
        // Taken over the same bytes that Write stores in the content file.
        PutU32(dh, engine::Crc32(Bytes(newest.begin(), newest.end())));
    }
    // The record must come out as long as its placeholder; a longer one would run over the start
    // of the log when copied in.
    Pad(dh, format::ItemHeaderPayloadSize);
    Bytes record;
    PutRecord(record, "DH", dh);
    std::copy(record.begin(), record.end(), file.begin() + static_cast<std::ptrdiff_t>(header));
    return file;
}

// Files left by an earlier call are overwritten where the names match, and others stay in the
// folder. An error throws and leaves what was written so far.
fs::path HandMadeDatabase::Write(const fs::path& folder) const
{
    const fs::path data = folder / "data";
    const std::string ini = "Data_Path = data\r\n";
    WriteFile(folder / "srcsafe.ini", Bytes(ini.begin(), ini.end()));

    Bytes users;
    PutField(users, std::string(format::UserFileSignature), format::SignatureSize);
    PutU16(users, 8);
    Pad(users, format::UserFileHeaderSize);
    Bytes usersHeader;
    PutU16(usersHeader, static_cast<std::uint16_t>(m_Users.size()));
    // Cannot wrap below zero, as the constructor has put Admin in the list.
    PutU16(usersHeader, static_cast<std::uint16_t>(m_Users.size() - 1));
    PutU32(usersHeader, 1);
    Pad(usersHeader, format::UsersHeaderPayloadSize);
    PutRecord(users, "HU", usersHeader);
    for (const UserRecord& user : m_Users) {
        Bytes payload;
        PutField(payload, user.Name, 32);
        // Each user gets the hash of an empty password, including those with another record type.
        PutU16(payload, engine::PasswordHash(""));
        PutU16(payload, 0);
        Pad(payload, format::UserPayloadSize);
        PutRecord(users, user.Type.c_str(), payload);
    }
    WriteFile(data / "um.dat", users);

    // names.dat: one name set per entry whose name is given there.
    Bytes names;
    PutRecord(names, "HN", Bytes(format::NamesHeaderPayloadSize, 0));
    std::map<std::string, std::uint32_t> nameOffsets;
    for (const auto& [physical, item] : m_Items) {
        for (std::size_t index = 0; index < item.Entries.size(); ++index) {
            const Entry& entry = item.Entries[index];
            // Tests for a given name, not a non-empty one, so an empty long name still gets a set
            // holding just its terminating zero.
            if (!entry.LongName)
                continue;
            Bytes set;
            PutU16(set, 1);
            PutU16(set, 0);
            PutU16(set, entry.IsProject ? format::NameKind::Project : format::NameKind::Long);
            PutU16(set, 0);
            set.insert(set.end(), entry.LongName->begin(), entry.LongName->end());
            set.push_back(0);
            // Noted before the append, so it points at the record header. It cannot be 0, as the
            // HN record comes first, which leaves 0 free to mean no set.
            nameOffsets[NameKey(physical, index)] = static_cast<std::uint32_t>(names.size());
            PutRecord(names, "SN", set);
        }
    }
    WriteFile(data / "names.dat", names);

    // A shared file is one item here however many projects list it, so it is written once.
    for (const auto& [physical, item] : m_Items) {
        // The folder is the first letter of the name: an item BAAAAAAA goes to data/b/baaaaaaa.
        const fs::path itemPath = data / Lower(physical.substr(0, 1)) / Lower(physical);
        WriteFile(itemPath, ItemFile(physical, item));
        // Has to follow the write, which would set the time anew. The content file keeps the time
        // of its own writing.
        if (item.ModificationTime) {
            const timespec times[2] = {{static_cast<time_t>(*item.ModificationTime), 0},
                                       {static_cast<time_t>(*item.ModificationTime), 0}};
            if (::utimensat(AT_FDCWD, itemPath.c_str(), times, 0) != 0)
                throw std::runtime_error("cannot set the time of " + itemPath.string());
        }
        Bytes content;
        if (item.IsProject) {
            // A project's content is one JP record per entry, in the order the entries were added;
            // the index must match the one used for the names.dat keys.
            for (std::size_t index = 0; index < item.Entries.size(); ++index) {
                const Entry& entry = item.Entries[index];
                const auto named = nameOffsets.find(NameKey(physical, index));
                Bytes payload;
                PutU16(
                    payload,
                    static_cast<std::uint16_t>(entry.IsProject ? format::ItemKind::Project : format::ItemKind::File));
                PutU16(payload, 0);
                PutName(payload, entry.Name, entry.IsProject, named != nameOffsets.end() ? named->second : 0);
                PutU16(payload, 0);
                PutField(payload, entry.Physical, 10);
                PutRecord(content, "JP", payload);
            }
        } else {
            content.assign(item.Contents.back().begin(), item.Contents.back().end());
        }
        WriteFile(fs::path(itemPath.string() + ".a"), content);
    }
    return folder / "srcsafe.ini";
}

} // namespace qm::test
