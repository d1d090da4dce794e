// SPDX-License-Identifier: MIT
#include "sourcesafe/writer/DatabaseWriter.h"

#include "sourcesafe/engine/Ascii.h"
#include "sourcesafe/engine/Crc.h"
#include "sourcesafe/engine/Format.h"
#include "sourcesafe/engine/UserFile.h"
#include "sourcesafe/writer/ItemFile.h"
#include "sourcesafe/writer/RecordBuffer.h"
#include "sourcesafe/writer/ReverseDelta.h"
#include "sourcesafe/writer/WriterError.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <set>

namespace qm::writer {

namespace fs = std::filesystem;
namespace format = engine::format;
using format::ActionCode;

// Item files of a large database are appended to disk once this much is waiting in memory.
static constexpr std::size_t FlushThreshold = std::size_t{256} << 20;
// A file's checkout record and first parent record sit right after its header.
static constexpr std::uint32_t CheckoutOffset = 0x1A0;
// Widths in bytes. Texts for path and user fields are encoded with a limit one lower, which leaves
// a byte for the closing zero.
static constexpr std::size_t PathFieldSize = 260;
static constexpr std::size_t UserFieldSize = 32;
static constexpr std::size_t PhysicalFieldSize = 10;
// What the format's counts can hold: um.dat counts users in 16 bits, a project's header counts
// its entries in 15 (a signed 16-bit field), as a pin does its version; comment lengths are 16
// bits with the closing NUL, and a file is shared into at most as many projects as its header
// counts links.
static constexpr std::size_t MaxUsers = 0xFFFF;
static constexpr std::size_t MaxEntries = 0x7FFF;
static constexpr unsigned MaxPinnedVersion = 0x7FFF;
// The stored length includes the closing zero, so 65,534 bytes of text give the largest count,
// 65,535.
static constexpr std::size_t MaxCommentSize = 0xFFFF - 1;
static constexpr std::size_t MaxLinks = 0xFFFF;

// Matches the spelling of the code page ignoring ASCII case. The answer goes to the name table
// alone; the conversion of texts does not depend on it.
static bool IsDoubleByte(const std::string& codePage)
{
    const std::string name = engine::AsciiLower(codePage);
    return name == "cp936" || name == "cp950" || name == "cp932" || name == "cp949" || name == "gbk" ||
           name == "big5" || name == "shift_jis";
}

// Writes the number in base 26 with the lowest digit first: 0 is all "A", 1 starts "BA", 26 starts
// "AB" and 27 "BB". The first letter changes fastest, which spreads consecutive items over the 26
// data folders.
static std::string PhysicalName(std::size_t number)
{
    std::string name;
    for (std::size_t i = 0; i < format::PhysicalNameSize; ++i) {
        name += static_cast<char>('A' + number % 26);
        number /= 26;
    }
    return name;
}

static void WriteFile(const fs::path& path, std::span<const std::uint8_t> bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // One test is enough for both steps, because a stream that failed to open also fails the
    // write.
    if (!out)
        throw WriterError("cannot write " + path.string());
}

static void WriteText(const fs::path& path, const std::string& text)
{
    WriteFile(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

// Splits "$/A/B" into "A" and "B"; "$/" gives an empty list, which the callers take as the root.
// Other methods also call it just to have the path checked.
static std::vector<std::string> Components(const std::string& path)
{
    if (path.rfind("$/", 0) != 0)
        throw WriterError("not a \"$/\" path: " + path);
    std::vector<std::string> components;
    std::size_t start = 2;
    while (start < path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        if (end == start)
            throw WriterError("empty name in path " + path);
        components.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return components;
}

static std::string ParentPath(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    // The slash of "$/" is at position 1, so "$/A" has the parent "$/" and "$/A/B" the parent
    // "$/A".
    return slash <= 1 ? std::string("$/") : path.substr(0, slash);
}

static std::string LastName(const std::string& path)
{
    return path.substr(path.rfind('/') + 1);
}

// Refuses a root that already holds anything, so that no existing file is overwritten, then makes
// the data folder with its letter folders "a" to "z".
DatabaseWriter::DatabaseWriter(const fs::path& root, const std::string& codePage)
    : m_Root(root), m_Data(root / "data"), m_CodePage(codePage), m_Names(IsDoubleByte(codePage))
{
    std::error_code error;
    if (fs::exists(root / "srcsafe.ini", error))
        throw WriterError(root.string() + " already holds a SourceSafe database");
    if (fs::exists(root, error) && !fs::is_empty(root, error))
        throw WriterError(root.string() + " is not empty");
    fs::create_directories(m_Data, error);
    // A successful call clears the error, so the loop has to stop at the first failure to keep it
    // for the test below.
    for (char letter = 'a'; letter <= 'z' && !error; ++letter)
        fs::create_directory(m_Data / std::string(1, letter), error);
    if (error)
        throw WriterError("cannot create " + m_Data.string() + ": " + error.message());
}

// Nothing is completed here: a writer dropped without Finish() leaves no usable database.
DatabaseWriter::~DatabaseWriter() = default;

// Converts to the database's code page and checks the length there, since the fields hold
// code-page bytes and not UTF-8.
std::string DatabaseWriter::Encode(const std::string& text, std::size_t limit, const char* what) const
{
    std::string bytes = m_CodePage.FromUtf8(text);
    if (bytes.size() > limit)
        throw WriterError(std::string(what) + " longer than " + std::to_string(limit) + " bytes: " + text);
    return bytes;
}

void DatabaseWriter::AddUser(const std::string& name, const std::string& password)
{
    const std::string bytes = Encode(name, UserFieldSize - 1, "user name");
    if (bytes.empty())
        throw WriterError("empty user name");
    if (m_Users.size() >= MaxUsers)
        throw WriterError("more than 65,535 users, which um.dat cannot count: " + name);
    // Names that differ only in ASCII case count as the same user. This is the last check, so a
    // refused user leaves no key behind.
    if (!m_UserKeys.insert(engine::AsciiLower(bytes)).second)
        throw WriterError("user " + name + " given twice");
    // The password itself is not kept, just its hash over code-page bytes.
    m_Users.push_back({bytes, engine::PasswordHash(m_CodePage.FromUtf8(password)), {}});
}

// Needs the user to have been added before. The folder is just remembered here; WriteSettings()
// puts it into the user's ss.ini.
void DatabaseWriter::SetWorkingFolder(const std::string& user,
                                      const std::string& projectPath,
                                      const std::string& machine,
                                      const std::string& folder)
{
    const std::string name = m_CodePage.FromUtf8(user);
    const auto found = std::find_if(
        m_Users.begin(), m_Users.end(), [&](const User& entry) { return engine::EqualsNoCase(entry.Name, name); });
    if (found == m_Users.end())
        throw WriterError("no user " + user + " to give a working folder");
    // Called for its checks alone: the path must be well formed, but the project need not exist.
    Components(projectPath);
    found->Folders.push_back(
        {m_CodePage.FromUtf8(projectPath), m_CodePage.FromUtf8(machine), m_CodePage.FromUtf8(folder)});
}

// Creates an item and returns its index, which is its identity everywhere in this class. Items are
// never taken out of the list, even when destroyed, so an index stays valid and a physical name is
// not given twice.
std::size_t DatabaseWriter::NewItem(bool isProject, const std::string& name)
{
    const std::size_t index = m_Items.size();
    auto item = std::make_unique<Item>();
    item->Physical = PhysicalName(index);
    item->IsProject = isProject;
    item->HeaderName = name;
    item->File = std::make_unique<ItemFile>(m_Data / engine::AsciiLower(item->Physical.substr(0, 1)) /
                                            engine::AsciiLower(item->Physical));
    // Room for the file header and the DH record, written when the item is complete.
    const std::vector<std::uint8_t> header(format::ItemFileHeaderSize + format::RecordHeaderSize +
                                           format::ItemHeaderPayloadSize);
    // The zeros hold the place so that the offsets of all later records are final from the start.
    // WriteItem() overwrites exactly this many bytes.
    item->File->Append(header);
    m_Items.push_back(std::move(item));
    return index;
}

// Walks from the root down and returns the project and the entry's index in it. Names are compared
// in lower-cased code-page bytes.
DatabaseWriter::Place DatabaseWriter::Find(const std::string& path, Want want)
{
    const std::vector<std::string> components = Components(path);
    if (components.empty())
        throw WriterError("the root has no entry in a project: " + path);
    if (m_Items.empty())
        throw WriterError("the root project must be created first");
    std::size_t project = 0;
    for (std::size_t i = 0; i < components.size(); ++i) {
        const bool last = i + 1 == components.size();
        const std::string name = engine::AsciiLower(m_CodePage.FromUtf8(components[i]));
        Item& parent = ItemAt(project);
        const auto found = parent.ByName.find(name);
        std::optional<std::size_t> chosen;
        if (found != parent.ByName.end()) {
            for (const std::size_t index : found->second) {
                const Entry& entry = parent.Children[index];
                // Whether an entry is deleted matters for the last name alone; the path may lead
                // through deleted projects.
                const bool fits = !last || want == Want::Any || (want == Want::Deleted) == entry.Deleted;
                // Several entries can bear one name when all but one are deleted. A live one wins,
                // otherwise the first found is kept.
                if (fits && (!chosen || (!entry.Deleted && parent.Children[*chosen].Deleted)))
                    chosen = index;
            }
        }
        if (!chosen)
            throw WriterError(std::string(want == Want::Deleted && last ? "no deleted item " : "no item ") + path);
        if (last)
            return {project, *chosen};
        const Entry& entry = parent.Children[*chosen];
        if (!ItemAt(entry.Item).IsProject)
            throw WriterError("not a project: " + components[i] + " in " + path);
        project = entry.Item;
    }
    // Not reached: the list is not empty, so its last turn returns or throws.
    return {};
}

std::size_t DatabaseWriter::FindProject(const std::string& path)
{
    if (Components(path).empty()) {
        if (m_Items.empty())
            throw WriterError("the root project must be created first");
        // The root is item 0, because CreateProject() accepts "$/" only while there are no items.
        return 0;
    }
    const std::size_t item = EntryOf(Find(path, Want::Live)).Item;
    if (!ItemAt(item).IsProject)
        throw WriterError("not a project: " + path);
    return item;
}

// Unlike FindProject() this accepts files as well as projects, and the root too.
std::size_t DatabaseWriter::ItemOf(const std::string& path)
{
    return Components(path).empty() ? FindProject(path) : EntryOf(Find(path, Want::Live)).Item;
}

// Lists the item under a name, counts the reference and returns the entry's index. The index stays
// valid because entries are never erased, only marked as removed.
std::size_t DatabaseWriter::AddEntry(std::size_t project, const std::string& name, std::size_t item)
{
    Item& parent = ItemAt(project);
    // Listed includes deleted entries, which still take a place in the project's list, but not
    // destroyed ones.
    if (parent.Listed >= MaxEntries)
        throw WriterError("more than 32,767 entries in one project, which its header cannot count: " +
                          m_CodePage.ToUtf8(name));
    const std::string key = engine::AsciiLower(name);
    const auto found = parent.ByName.find(key);
    if (found != parent.ByName.end()) {
        for (const std::size_t index : found->second) {
            // A deleted entry of the same name does not stand in the way, so a deleted file's name
            // can be used again.
            if (!parent.Children[index].Deleted)
                throw WriterError("the project already holds " + m_CodePage.ToUtf8(name));
        }
    }
    parent.Children.push_back({name, item});
    ++parent.Listed;
    parent.ByName[key].push_back(parent.Children.size() - 1);
    ++ItemAt(item).References;
    return parent.Children.size() - 1;
}

// Writes a name as the format stores it: a project flag, the short form in a fixed field and the
// offset of the name in the name table.
void DatabaseWriter::PutSsName(RecordBuffer& buffer, const std::string& name, bool isProject)
{
    const NameTable::Field field = m_Names.Make(name, isProject);
    buffer.PutU16(isProject ? format::SsNameProjectFlag : std::uint16_t{0});
    buffer.PutField(field.Short, format::SsNameShortSize);
    buffer.PutU32(field.Offset);
}

// The name and physical name with which the log entries for creating, adding, deleting and
// recovering begin.
void DatabaseWriter::PutCommonPart(RecordBuffer& part, const Entry& entry)
{
    const Item& item = ItemAt(entry.Item);
    PutSsName(part, entry.Name, item.IsProject);
    part.PutField(item.Physical, PhysicalFieldSize);
}

void DatabaseWriter::AppendRecord(std::size_t item, format::RecordType type, const RecordBuffer& payload)
{
    RecordBuffer record;
    record.PutRecord(type, payload.Bytes());
    ItemAt(item).File->Append(record.Bytes());
    // Counts towards the threshold that FlushIfLarge() tests.
    m_Pending += record.Size();
}

// Appends one log entry with its comment records to an item's file and raises the item's version.
// The entry is written before its comments but has to point at them, so their offsets are worked
// out beforehand from the record sizes.
void DatabaseWriter::AppendEntry(
    std::size_t item, ActionCode code, const Stamp& stamp, const RecordBuffer& part, const EntryTexts& texts)
{
    Item& owner = ItemAt(item);
    if (owner.LastVersion == 0xFFFF)
        throw WriterError("more versions than the format counts: " + owner.Physical);
    // The current end of the file is where the entry will lie, and the first comment record
    // follows right behind it.
    const std::uint32_t offset = static_cast<std::uint32_t>(owner.File->Size());
    const std::uint32_t next =
        offset + static_cast<std::uint32_t>(format::RecordHeaderSize + format::LogEntryPayloadSize);
    const std::string comment = m_CodePage.FromUtf8(stamp.Comment);
    if (comment.size() > MaxCommentSize)
        throw WriterError("a comment longer than 65,534 bytes, which a log entry cannot count: " + owner.Physical);
    // There are three cases. NoComment writes neither an offset nor a record. An empty comment
    // normally gives an offset with length 0 and no record. With EmptyComment it gets a record
    // that holds the closing zero, with length 1.
    const bool commentRecord = !texts.NoComment && (!comment.empty() || texts.EmptyComment);
    const auto commentLength = static_cast<std::uint16_t>(commentRecord ? comment.size() + 1 : 0);
    std::optional<std::string> labelComment;
    if (texts.LabelComment)
        labelComment = m_CodePage.FromUtf8(*texts.LabelComment);
    if (labelComment && labelComment->size() > MaxCommentSize)
        throw WriterError("a label comment longer than 65,534 bytes, which a log entry cannot count: " +
                          owner.Physical);
    // The label comment lies behind the comment record if there is one: after the comment "abc" it
    // starts one record header and 4 bytes past next. Without such a record it starts at next
    // itself.
    const std::uint32_t labelCommentOffset =
        next + (commentRecord ? static_cast<std::uint32_t>(format::RecordHeaderSize) + commentLength : 0U);

    RecordBuffer payload;
    // Links back to the item's previous entry, so the log can be followed from the newest to the
    // oldest.
    payload.PutU32(owner.LastLog);
    payload.PutU16(static_cast<std::uint16_t>(code));
    // The raised number is both stored in the entry and kept as the item's latest version.
    payload.PutU16(++owner.LastVersion);
    payload.PutU32(stamp.Time);
    payload.PutField(Encode(stamp.User, UserFieldSize - 1, "user name"), UserFieldSize);
    payload.PutField(Encode(texts.Label, UserFieldSize - 1, "label"), UserFieldSize);
    payload.PutU32(texts.NoComment ? 0U : next);
    payload.PutU32(labelComment ? labelCommentOffset : 0U);
    payload.PutU16(commentLength);
    payload.PutU16(static_cast<std::uint16_t>(labelComment ? labelComment->size() + 1 : 0));
    payload.PutBytes(part.Bytes());
    payload.PadTo(format::LogEntryPayloadSize);
    AppendRecord(item, format::LogEntryRecord, payload);
    // The order must match the offsets computed above: first the comment, then the label comment.
    const std::array<const std::string*, 2> comments{commentRecord ? &comment : nullptr,
                                                     labelComment ? &*labelComment : nullptr};
    for (const std::string* text : comments) {
        if (!text)
            continue;
        RecordBuffer record;
        record.PutText(*text);
        record.PutU8(0);
        AppendRecord(item, format::CommentRecord, record);
    }
    // Zero can stand for "no entry yet", since offset 0 belongs to the file header.
    if (owner.FirstLog == 0)
        owner.FirstLog = offset;
    owner.LastLog = offset;
    // Comes last, so the entry and its comments are all counted before the threshold is tested.
    FlushIfLarge();
}

void DatabaseWriter::AppendEntry(std::size_t item, ActionCode code, const Stamp& stamp, const RecordBuffer& part)
{
    AppendEntry(item, code, stamp, part, EntryTexts());
}

// Appends a link to a project or branch and returns its offset, which the caller keeps as the new
// head. Each link stores the offset of the one before; 0 ends the chain.
std::uint32_t DatabaseWriter::AppendLink(std::size_t item,
                                         format::RecordType type,
                                         std::uint32_t previous,
                                         const std::string& physical)
{
    const auto offset = static_cast<std::uint32_t>(ItemAt(item).File->Size());
    RecordBuffer link;
    link.PutU32(previous);
    link.PutField(physical, 12);
    AppendRecord(item, type, link);
    return offset;
}

// A creation is logged twice with the same part: in the new item and in the project that receives
// it. The comment goes to the item's own entry, where even an empty one gets a record; the
// project's entry has just the user and the time.
void DatabaseWriter::AppendCreation(std::size_t item, std::size_t project, const Entry& entry, const Stamp& stamp)
{
    const bool isProject = ItemAt(item).IsProject;
    RecordBuffer part;
    PutCommonPart(part, entry);
    EntryTexts texts;
    texts.EmptyComment = true;
    AppendEntry(item, isProject ? ActionCode::CreateProject : ActionCode::CreateFile, stamp, part, texts);
    AppendEntry(project, isProject ? ActionCode::AddProject : ActionCode::AddFile, {stamp.User, stamp.Time, {}}, part);
}

void DatabaseWriter::StartFile(std::size_t file, std::size_t project)
{
    // Every file carries one checkout record, empty while nobody has it checked out.
    RecordBuffer checkout;
    // At position 0x294 of its payload the record holds its own offset in the file.
    checkout.PutZeros(0x294);
    checkout.PutU32(CheckoutOffset);
    checkout.PadTo(format::CheckoutPayloadSize);
    // Has to be the first record after the reserved header, because WriteItem() puts the constant
    // CheckoutOffset into the header without looking where the record is.
    AppendRecord(file, format::CheckoutRecord, checkout);
    Item& item = ItemAt(file);
    item.LastParent = AppendLink(file, format::ParentRecord, 0, ItemAt(project).Physical);
    // The offset is remembered so that Branch() can later overwrite this link in place.
    item.Parents.push_back({item.LastParent, project});
}

// The root has to come first and is created without a parent, an entry or a link. Any other
// project needs a live parent and is entered there before its creation is logged.
void DatabaseWriter::CreateProject(const std::string& path, const Stamp& stamp)
{
    if (Components(path).empty()) {
        if (!m_Items.empty())
            throw WriterError("the root project exists already");
        const std::size_t root = NewItem(true, {});
        // The root's creation names nothing: an empty project name and no physical name.
        RecordBuffer part;
        PutSsName(part, {}, true);
        part.PutZeros(PhysicalFieldSize);
        EntryTexts texts;
        // A comment in the root's stamp is therefore not stored.
        texts.NoComment = true;
        AppendEntry(root, ActionCode::CreateProject, stamp, part, texts);
        return;
    }
    const std::string parentPath = ParentPath(path);
    const std::size_t parent = FindProject(parentPath);
    const std::string name = Encode(LastName(path), 0xFFFF, "name");
    const std::size_t project = NewItem(true, name);
    Item& item = ItemAt(project);
    // Parent path and physical name are those at creation; Rename() does not touch them.
    item.ParentPath = Encode(parentPath, PathFieldSize - 1, "project path");
    item.ParentPhysical = ItemAt(parent).Physical;
    AppendCreation(project, parent, ItemAt(parent).Children[AddEntry(parent, name, project)], stamp);
}

void DatabaseWriter::AddFile(const std::string& path, const Content& content, const Stamp& stamp, bool binary)
{
    const std::size_t parent = FindProject(ParentPath(path));
    const std::string name = Encode(LastName(path), 0xFFFF, "name");
    const std::size_t file = NewItem(false, name);
    Item& item = ItemAt(file);
    item.Binary = binary;
    // The newest content is held in memory and written whole by WriteItem(), not here.
    item.Latest = content;
    item.Created = item.LastCheckIn = stamp.Time;
    const Entry& entry = ItemAt(parent).Children[AddEntry(parent, name, file)];
    // The checkout and parent records must precede the first log entry.
    StartFile(file, parent);
    AppendCreation(file, parent, entry, stamp);
}

void DatabaseWriter::CheckIn(const std::string& path, const Content& content, const Stamp& stamp)
{
    const std::size_t file = ItemOf(path);
    Item& item = ItemAt(file);
    if (item.IsProject)
        throw WriterError("a project has no content: " + path);
    // The delta is written before the entry that points at it.
    const auto deltaOffset = static_cast<std::uint32_t>(item.File->Size());
    RecordBuffer delta;
    // Latest must still be the previous content here. It is replaced only after the delta between
    // the two versions has been made.
    delta.PutBytes(ReverseDelta(content, item.Latest));
    AppendRecord(file, format::DeltaRecord, delta);
    RecordBuffer part;
    part.PutU32(deltaOffset);
    part.PutU32(0);
    // The project through which the file was checked in; for a shared file this can be any of
    // those that hold it.
    part.PutField(Encode(ParentPath(path), PathFieldSize - 1, "project path"), PathFieldSize);
    item.Latest = content;
    item.LastCheckIn = stamp.Time;
    AppendEntry(file, ActionCode::CheckIn, stamp, part);
}

// Labels are logged in the labelled item itself, which may be a file, a project or the root. The
// label comment is always set here, so it gets a record even when empty.
void DatabaseWriter::Label(const std::string& path,
                           const std::string& label,
                           const std::string& labelComment,
                           const Stamp& stamp)
{
    if (label.empty())
        throw WriterError("empty label on " + path);
    EntryTexts texts;
    texts.Label = label;
    texts.LabelComment = labelComment;
    AppendEntry(ItemOf(path), ActionCode::Label, stamp, RecordBuffer(), texts);
}

// Only marks the entry. It keeps its place, its pin and its reference to the item, which Recover()
// relies on. The log entry goes to the project, so the item's own version does not change.
void DatabaseWriter::Delete(const std::string& path, const Stamp& stamp)
{
    const Place place = Find(path, Want::Live);
    Entry& entry = EntryOf(place);
    entry.Deleted = true;
    RecordBuffer part;
    PutCommonPart(part, entry);
    AppendEntry(
        place.Project, ItemAt(entry.Item).IsProject ? ActionCode::DeleteProject : ActionCode::DeleteFile, stamp, part);
}

void DatabaseWriter::Recover(const std::string& path, const Stamp& stamp)
{
    const Place place = Find(path, Want::Deleted);
    Entry& entry = EntryOf(place);
    // The name may have been taken by a new entry since the deletion, and two live entries must
    // not share one.
    for (const std::size_t index : ItemAt(place.Project).ByName[engine::AsciiLower(entry.Name)]) {
        if (!ItemAt(place.Project).Children[index].Deleted)
            throw WriterError("the project already holds " + path);
    }
    entry.Deleted = false;
    RecordBuffer part;
    PutCommonPart(part, entry);
    AppendEntry(place.Project,
                ItemAt(entry.Item).IsProject ? ActionCode::RecoverProject : ActionCode::RecoverFile,
                stamp,
                part);
}

// Gives up one reference. The item lives on while another project holds it: a file in two projects
// goes from 2 to 1 and stays. At 0 it is destroyed and, for a project, its children are released
// in turn.
void DatabaseWriter::Release(std::size_t index)
{
    Item& item = ItemAt(index);
    if (--item.References > 0)
        return;
    item.Destroyed = true;
    for (const Entry& entry : item.Children) {
        // A removed entry gave up its reference when it was destroyed and must not be counted down
        // again.
        if (!entry.Removed)
            Release(entry.Item);
    }
}

// Takes an entry, live or deleted, out of its project for good. The log entry is written first,
// from the state before the removal.
void DatabaseWriter::Destroy(const std::string& path, const Stamp& stamp)
{
    const Place place = Find(path, Want::Any);
    Entry& entry = EntryOf(place);
    const Item& item = ItemAt(entry.Item);
    RecordBuffer part;
    PutSsName(part, entry.Name, item.IsProject);
    part.PutU16(entry.Deleted ? 1 : 0);
    part.PutField(item.Physical, PhysicalFieldSize);
    AppendEntry(place.Project, item.IsProject ? ActionCode::DestroyProject : ActionCode::DestroyFile, stamp, part);
    // The entry stays in Children as a removed one, so that the indexes of those after it do not
    // shift.
    entry.Removed = true;
    --ItemAt(place.Project).Listed;
    std::vector<std::size_t>& named = ItemAt(place.Project).ByName[engine::AsciiLower(entry.Name)];
    // Frees the name for Find() and AddEntry(), which look entries up through this list.
    std::erase(named, place.Entry);
    Release(entry.Item);
}

// The position among the project's entries in the order in which WriteItem() sorts them, found by
// counting the short names that come before. With a.h, b.h and c.h listed, c.h gives 2. Deleted
// entries count, destroyed ones do not.
std::int16_t DatabaseWriter::IndexInProject(std::size_t project, const std::string& name)
{
    const std::string key = engine::AsciiLower(m_Names.Make(name, false).Short);
    std::int16_t index = 0;
    for (const Entry& entry : ItemAt(project).Children) {
        if (!entry.Removed && engine::AsciiLower(m_Names.Make(entry.Name, ItemAt(entry.Item).IsProject).Short) < key)
            ++index;
    }
    return index;
}

void DatabaseWriter::Share(const std::string& path, const std::string& toProject, const Stamp& stamp)
{
    const Place from = Find(path, Want::Live);
    // A copy, because AddEntry() below may add to the very list that holds this entry.
    const Entry source = EntryOf(from);
    if (ItemAt(source.Item).IsProject)
        throw WriterError("only files are shared: " + path);
    const std::size_t project = FindProject(toProject);
    // Parents keeps the links emptied by Branch(), so they count towards the limit as well.
    if (ItemAt(source.Item).Parents.size() >= MaxLinks)
        throw WriterError("a file shared into more than 65,535 projects, which its header cannot count: " + path);
    // Also raises the file's reference count, from which WriteItem() derives the shared flags.
    const std::size_t index = AddEntry(project, source.Name, source.Item);
    Item& file = ItemAt(source.Item);
    file.LastParent = AppendLink(source.Item, format::ParentRecord, file.LastParent, ItemAt(project).Physical);
    file.Parents.push_back({file.LastParent, project});

    RecordBuffer part;
    part.PutField(Encode(ParentPath(path), PathFieldSize - 1, "project path"), PathFieldSize);
    PutSsName(part, source.Name, false);
    // Sharing, pinning and unpinning are all logged as ShareFile and differ in these two numbers:
    // -1 and 0 for a share, 0 and the version for a pin, the old version and 0 for an unpin.
    part.PutI16(-1);
    part.PutI16(0);
    part.PutI16(IndexInProject(project, ItemAt(project).Children[index].Name));
    part.PutField(file.Physical, PhysicalFieldSize);
    AppendEntry(project, ActionCode::ShareFile, stamp, part);
}

// A pin belongs to the entry in one project. The file itself and its entries in other projects are
// unchanged, and the log entry goes to the project.
void DatabaseWriter::Pin(const std::string& path, unsigned version, const Stamp& stamp)
{
    const Place place = Find(path, Want::Live);
    Entry& entry = EntryOf(place);
    const Item& file = ItemAt(entry.Item);
    if (file.IsProject)
        throw WriterError("only files are pinned: " + path);
    if (version < 1 || version > file.LastVersion)
        throw WriterError(path + " has no version " + std::to_string(version));
    // The file may have up to 65,535 versions, so an existing version can still be too high for a
    // pin.
    if (version > MaxPinnedVersion)
        throw WriterError("a pin to version " + std::to_string(version) +
                          ", past the 32,767 a project entry can hold: " + path);
    RecordBuffer part;
    part.PutField(Encode(ParentPath(path), PathFieldSize - 1, "project path"), PathFieldSize);
    PutSsName(part, entry.Name, false);
    part.PutI16(0);
    part.PutI16(static_cast<std::int16_t>(version));
    part.PutI16(IndexInProject(place.Project, entry.Name));
    part.PutField(file.Physical, PhysicalFieldSize);
    entry.Pinned = static_cast<std::int16_t>(version);
    AppendEntry(place.Project, ActionCode::ShareFile, stamp, part);
}

void DatabaseWriter::Unpin(const std::string& path, const Stamp& stamp)
{
    const Place place = Find(path, Want::Live);
    Entry& entry = EntryOf(place);
    if (entry.Pinned == 0)
        throw WriterError("not pinned: " + path);
    RecordBuffer part;
    part.PutField(Encode(ParentPath(path), PathFieldSize - 1, "project path"), PathFieldSize);
    PutSsName(part, entry.Name, false);
    // Has to be read before the pin is cleared below.
    part.PutI16(entry.Pinned);
    part.PutI16(0);
    part.PutI16(IndexInProject(place.Project, entry.Name));
    part.PutField(ItemAt(entry.Item).Physical, PhysicalFieldSize);
    entry.Pinned = 0;
    AppendEntry(place.Project, ActionCode::ShareFile, stamp, part);
}

// Gives the project a copy of a shared file of its own. The copy starts with the newest content
// and continues the version numbers; the project's entry is then switched from the original to it.
void DatabaseWriter::Branch(const std::string& path, const Stamp& stamp)
{
    const Place place = Find(path, Want::Live);
    const std::size_t original = EntryOf(place).Item;
    if (ItemAt(original).IsProject || ItemAt(original).References < 2)
        throw WriterError("only a shared file is branched: " + path);
    const std::string name = EntryOf(place).Name;
    const std::size_t branch = NewItem(false, name);
    Item& copy = ItemAt(branch);
    Item& parent = ItemAt(original);
    // With the original at version 5 the copy starts at 6 while its last version is 5, so the
    // CreateBranch entry logged below becomes version 6.
    copy.FirstVersion = static_cast<std::uint16_t>(parent.LastVersion + 1);
    copy.LastVersion = parent.LastVersion;
    copy.BranchedFrom = parent.Physical;
    copy.Binary = parent.Binary;
    copy.Latest = parent.Latest;
    copy.Created = copy.LastCheckIn = stamp.Time;
    StartFile(branch, place.Project);
    // Set by hand, since the existing entry is redirected and AddEntry(), which would count it, is
    // not called.
    copy.References = 1;

    // The original no longer belongs to this project: its link to it is emptied.
    parent.LastBranch = AppendLink(original, format::BranchRecord, parent.LastBranch, copy.Physical);
    ++parent.BranchCount;
    // Searches from the newest link and skips emptied ones, because a file can be branched off in
    // a project and later be shared into it again.
    for (auto link = parent.Parents.rbegin(); link != parent.Parents.rend(); ++link) {
        if (link->Project != place.Project || link->Emptied)
            continue;
        link->Emptied = true;
        const auto earlier = std::next(link);
        RecordBuffer payload;
        // The chain must hold, so the emptied link keeps the offset of the one before it. The 12
        // zeros are as wide as the name field in AppendLink(), so the record keeps its size and
        // the patch does not reach into the next one.
        payload.PutU32(earlier == parent.Parents.rend() ? 0U : earlier->Offset);
        payload.PutZeros(12);
        RecordBuffer emptied;
        emptied.PutRecord(format::ParentRecord, payload.Bytes());
        parent.File->Patch(link->Offset, emptied.Bytes());
        break;
    }
    --parent.References;
    // From here on the path leads to the copy, which starts without a pin.
    EntryOf(place).Item = branch;
    EntryOf(place).Pinned = 0;

    RecordBuffer part;
    PutSsName(part, name, false);
    part.PutField(copy.Physical, PhysicalFieldSize);
    part.PutField(parent.Physical, PhysicalFieldSize);
    // As with a creation, the comment is stored in the file's own entry and not in the project's.
    AppendEntry(branch, ActionCode::CreateBranch, stamp, part);
    AppendEntry(place.Project, ActionCode::BranchFile, {stamp.User, stamp.Time, {}}, part);
}

// Changes the name in this one project. A shared file keeps its old name in the others, and the
// name in the item's own header stays the one it was created with.
void DatabaseWriter::Rename(const std::string& path, const std::string& newName, const Stamp& stamp)
{
    const Place place = Find(path, Want::Live);
    Item& project = ItemAt(place.Project);
    const std::string name = Encode(newName, 0xFFFF, "name");
    if (name.empty() || name.find('/') != std::string::npos)
        throw WriterError("not a name: " + newName);
    const std::string key = engine::AsciiLower(name);
    for (const std::size_t index : project.ByName[key]) {
        // The entry itself is left out, so that a name can be changed in case alone, as from
        // "readme" to "README".
        if (index != place.Entry && !project.Children[index].Deleted)
            throw WriterError("the project already holds " + newName);
    }
    Entry& entry = EntryOf(place);
    const bool isProject = ItemAt(entry.Item).IsProject;
    RecordBuffer part;
    // New name first, then the old one, which must be written before the entry is changed.
    PutSsName(part, name, isProject);
    PutSsName(part, entry.Name, isProject);
    part.PutField(ItemAt(entry.Item).Physical, PhysicalFieldSize);
    // Removed before it is added again: when only the case changes both keys are the same, and the
    // other order would lose the entry.
    std::erase(project.ByName[engine::AsciiLower(entry.Name)], place.Entry);
    project.ByName[key].push_back(place.Entry);
    entry.Name = name;
    AppendEntry(place.Project, isProject ? ActionCode::RenameProject : ActionCode::RenameFile, stamp, part);
}

// Keeps memory in bounds: after 268,435,456 pending bytes all files are flushed together. Those of
// destroyed items are left out, since Finish() removes them.
void DatabaseWriter::FlushIfLarge()
{
    if (m_Pending < FlushThreshold)
        return;
    for (const std::unique_ptr<Item>& item : m_Items) {
        if (!item->Destroyed)
            item->File->Flush();
    }
    m_Pending = 0;
}

// Completes one item: writes its ".a" data file, then fills in the header reserved by NewItem().
// It must run after the last log entry, because the header holds the final offsets, versions and
// counts.
void DatabaseWriter::WriteItem(Item& item)
{
    const fs::path folder = m_Data / engine::AsciiLower(item.Physical.substr(0, 1));
    const fs::path dataPath = folder / (engine::AsciiLower(item.Physical) + ".a");
    std::int16_t entries = 0;
    std::int16_t projects = 0;
    if (item.IsProject) {
        // The list is kept sorted by lower-cased short name, deleted entries included.
        std::vector<const Entry*> children;
        for (const Entry& entry : item.Children) {
            if (!entry.Removed)
                children.push_back(&entry);
        }
        std::vector<std::pair<std::string, const Entry*>> sorted;
        // The sort keys are made once here and not again in each comparison.
        for (const Entry* entry : children)
            sorted.emplace_back(engine::AsciiLower(m_Names.Make(entry->Name, ItemAt(entry->Item).IsProject).Short),
                                entry);
        std::stable_sort(sorted.begin(), sorted.end(), [this](const auto& a, const auto& b) {
            // Equal keys occur, for one when a deleted and a live entry share a name. The physical
            // name then decides, so the order does not depend on that of creation.
            if (a.first != b.first)
                return a.first < b.first;
            return ItemAt(a.second->Item).Physical < ItemAt(b.second->Item).Physical;
        });
        RecordBuffer list;
        for (const auto& [key, entry] : sorted) {
            const Item& child = ItemAt(entry->Item);
            std::uint16_t flags = 0;
            if (entry->Deleted)
                flags |= format::EntryFlag::Deleted;
            if (child.Binary)
                flags |= format::EntryFlag::Binary;
            // Worked out from the reference count at the end, so that every project holding the
            // file shows the same state, as does the file's own header.
            if (!child.IsProject && child.References > 1)
                flags |= format::EntryFlag::Shared;
            RecordBuffer payload;
            payload.PutI16(
                static_cast<std::int16_t>(child.IsProject ? format::ItemKind::Project : format::ItemKind::File));
            payload.PutU16(flags);
            PutSsName(payload, entry->Name, child.IsProject);
            payload.PutI16(entry->Pinned);
            payload.PutField(child.Physical, PhysicalFieldSize);
            list.PutRecord(format::ProjectEntryRecord, payload.Bytes());
            ++entries;
            if (child.IsProject)
                ++projects;
        }
        WriteFile(dataPath, list.Bytes());
    } else {
        WriteFile(dataPath, item.Latest);
    }

    RecordBuffer header;
    header.PutField(format::ItemFileSignature, format::SignatureSize);
    header.PutI16(static_cast<std::int16_t>(item.IsProject ? format::ItemKind::Project : format::ItemKind::File));
    header.PutI16(format::FormatVersion);
    header.PadTo(format::ItemFileHeaderSize);

    RecordBuffer dh;
    dh.PutI16(static_cast<std::int16_t>(item.IsProject ? format::ItemKind::Project : format::ItemKind::File));
    dh.PutU16(item.LastVersion);
    PutSsName(dh, item.HeaderName, item.IsProject);
    dh.PutU16(item.FirstVersion);
    dh.PutText(".A");
    dh.PutU32(item.FirstLog);
    dh.PutU32(item.LastLog);
    // Includes the reserved header. The patch below replaces bytes in place and leaves the size as
    // it is.
    dh.PutU32(static_cast<std::uint32_t>(item.File->Size()));
    dh.PutU32(0);
    dh.PadTo(0x50);
    if (item.IsProject) {
        dh.PutField(item.ParentPath, PathFieldSize);
        dh.PutField(item.ParentPhysical, 12);
        // Counted while the list was written above, so the header agrees with the data file.
        // AddEntry() keeps the number within 16 signed bits.
        dh.PutI16(entries);
        dh.PutI16(projects);
    } else {
        std::uint16_t flags = item.Binary ? format::FileFlag::Binary : std::uint16_t{0};
        if (item.References > 1)
            flags |= format::FileFlag::Shared;
        // Links emptied by Branch() are still in the file but no longer name a project.
        const auto naming = static_cast<std::uint16_t>(std::count_if(
            item.Parents.begin(), item.Parents.end(), [](const ParentLink& link) { return !link.Emptied; }));
        dh.PutU16(flags);
        dh.PutField(item.BranchedFrom, PhysicalFieldSize);
        dh.PutU32(item.LastBranch);
        dh.PutU32(item.LastParent);
        dh.PutU16(item.BranchCount);
        dh.PutU16(naming);
        dh.PutU32(0);
        dh.PutU32(CheckoutOffset);
        dh.PutU32(engine::Crc32(item.Latest));
        dh.PutZeros(8);
        dh.PutU32(item.LastCheckIn);
        dh.PutU32(item.LastCheckIn);
        dh.PutU32(item.Created);
    }
    dh.PadTo(format::ItemHeaderPayloadSize);
    header.PutRecord(format::ItemHeaderRecord, dh.Bytes());
    // File header, record header and payload add up to the size NewItem() reserved. A different
    // size would overwrite the first record or leave a gap.
    item.File->Patch(0, header.Bytes());
    item.File->Close();
}

// Writes what belongs to the database as a whole: the ini files, the user list, the name table,
// the version and the counter. It needs at least one user and one item, which Finish() has made
// sure of.
void DatabaseWriter::WriteSettings()
{
    WriteText(m_Root / "srcsafe.ini",
              "; srcsafe.ini\r\n"
              "Data_Path = data\r\n"
              "Temp_Path = temp\r\n"
              "Users_Path = users\r\n"
              "Users_Txt = users.txt\r\n"
              "Multiple_Checkouts = No\r\n");
    std::error_code error;
    fs::create_directories(m_Root / "temp", error);
    fs::create_directories(m_Root / "users", error);
    WriteText(m_Root / "users" / "template.ini", "; ss.ini\r\n");

    // The lower-cased names are unique, so the result does not depend on the order of the
    // AddUser() calls. The folder names, um.dat and the GUID below all follow this order.
    std::sort(m_Users.begin(), m_Users.end(), [](const User& a, const User& b) {
        return engine::AsciiLower(a.Name) < engine::AsciiLower(b.Name);
    });
    std::string usersTxt;
    std::set<std::string> folders;
    for (const User& user : m_Users) {
        // The user's folder is a short form of the name, as the administrator program makes it.
        std::string folder;
        for (const char c : engine::AsciiLower(user.Name)) {
            // Everything but ASCII letters and digits is dropped and the rest cut to 8: "Mary
            // Ann-Smith" becomes "maryanns".
            if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
                folder += c;
        }
        folder = folder.substr(0, 8);
        // A name without such characters, or one already taken, gets a number instead: with three
        // folders made it is "user4".
        if (folder.empty() || folders.count(folder) != 0)
            folder = "user" + std::to_string(folders.size() + 1);
        folders.insert(folder);
        fs::create_directories(m_Root / "users" / folder, error);
        std::string ssIni = "; ss.ini\r\nProject = $/\r\n";
        // One section for each working folder, with the Dir setting that WorkingFolders::Of() asks
        // for. A machine's name in brackets limits it to that machine.
        for (const WorkingFolder& working : user.Folders) {
            ssIni += "\r\n[" + working.Project + "]\r\nDir";
            if (!working.Machine.empty())
                ssIni += " (" + working.Machine + ")";
            ssIni += " = " + working.Folder + "\r\n";
        }
        WriteText(m_Root / "users" / folder / "ss.ini", ssIni);
        usersTxt += user.Name + " = users\\" + folder + "\\ss.ini\r\n";
    }
    if (error)
        throw WriterError("cannot create the users' folders: " + error.message());
    WriteText(m_Root / "users.txt", usersTxt);

    RecordBuffer users;
    users.PutField(format::UserFileSignature, format::SignatureSize);
    users.PutU16(format::UserFileVersion);
    users.PadTo(format::UserFileHeaderSize);
    RecordBuffer usersHeader;
    usersHeader.PutU16(static_cast<std::uint16_t>(m_Users.size()));
    // Does not wrap below zero, because Finish() adds Admin when there is no such user.
    usersHeader.PutU16(static_cast<std::uint16_t>(m_Users.size() - 1));
    usersHeader.PutU32(1);
    // A database GUID in the byte layout of a version-4 GUID, taken from the users so that the
    // same database gives the same bytes.
    std::string seed;
    for (const User& user : m_Users)
        seed += user.Name + '\n';
    for (std::uint32_t part = 0; part < 4; ++part) {
        // The text grows by one byte in each round, so the four checksums are taken over different
        // input.
        seed += static_cast<char>(part);
        std::uint32_t value = engine::Crc32({reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size()});
        // Sets the highest four bits to 4, the version: 0xABCDEF12 becomes 0x4BCDEF12.
        if (part == 1)
            value = (value & 0x0FFFFFFFU) | 0x40000000U;
        // Sets the top two bits of the lowest byte to binary 10, the variant: a byte 0xFF becomes
        // 0xBF.
        if (part == 2)
            value = (value & 0xFFFFFF3FU) | 0x80U;
        usersHeader.PutU32(value);
    }
    usersHeader.PadTo(format::UsersHeaderPayloadSize);
    users.PutRecord(format::UsersHeaderRecord, usersHeader.Bytes());
    for (const User& user : m_Users) {
        RecordBuffer record;
        record.PutField(user.Name, UserFieldSize);
        record.PutU16(user.Hash);
        record.PutU16(0);
        record.PutU32(0);
        record.PadTo(format::UserPayloadSize);
        users.PutRecord(format::UserRecord, record.Bytes());
    }
    WriteFile(m_Data / "um.dat", users.Bytes());
    // Has to wait until all items are written, since WriteItem() still asks the name table for
    // names.
    WriteFile(m_Data / "names.dat", m_Names.Bytes());

    RecordBuffer version;
    version.PutU16(static_cast<std::uint16_t>(format::FormatVersion));
    WriteFile(m_Data / "version.dat", version.Bytes());
    RecordBuffer counter;
    // The last physical name given out, destroyed items included.
    counter.PutText(PhysicalName(m_Items.size() - 1));
    WriteFile(m_Data / "aaaaaaaa.cnt", counter.Bytes());
}

// Ends the writing and can be called once. The items come before the settings, because writing
// them still uses the name table that WriteSettings() saves.
void DatabaseWriter::Finish()
{
    if (m_Finished)
        throw WriterError("the database is written already");
    if (m_Items.empty())
        throw WriterError("the root project was never created");
    // Set before anything is written, so a call that fails halfway cannot be repeated over its own
    // output.
    m_Finished = true;
    const bool hasAdmin = std::any_of(
        m_Users.begin(), m_Users.end(), [](const User& user) { return engine::EqualsNoCase(user.Name, "Admin"); });
    if (!hasAdmin)
        AddUser("Admin", {});
    for (const std::unique_ptr<Item>& item : m_Items) {
        if (item->Destroyed) {
            std::error_code error;
            // The result is not looked at: a file that cannot be removed does not stop the rest
            // from being written.
            fs::remove(m_Data / engine::AsciiLower(item->Physical.substr(0, 1)) / engine::AsciiLower(item->Physical),
                       error);
            continue;
        }
        WriteItem(*item);
    }
    WriteSettings();
}

} // namespace qm::writer
