#include "sourcesafe/engine/Database.h"

#include "sourcesafe/engine/ActionText.h"
#include "sourcesafe/engine/Ascii.h"
#include "sourcesafe/engine/CodePageGuess.h"
#include "sourcesafe/engine/CommentRecord.h"
#include "sourcesafe/engine/Crc.h"
#include "sourcesafe/engine/DeltaApplier.h"
#include "sourcesafe/engine/Format.h"
#include "sourcesafe/engine/HistoryWalker.h"
#include "sourcesafe/engine/LineEnds.h"
#include "sourcesafe/engine/ProjectEntry.h"
#include "sourcesafe/engine/RecordReader.h"
#include "sourcesafe/engine/SourceSafeError.h"

#include <algorithm>
#include <set>

namespace qm::engine {

namespace fs = std::filesystem;

static constexpr int MaxIncludeDepth = 4;

static std::string Slashes(std::string text)
{
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

static bool IsWindowsAbsolute(const std::string& path)
{
    return path.rfind("//", 0) == 0 || (path.size() >= 2 && path[1] == ':' &&
                                        ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')));
}

static bool IsPhysicalName(const std::string& name)
{
    return name.size() == format::PhysicalNameSize &&
           std::all_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

Database::CallScope::CallScope(Database& database) : m_Database(database)
{
    if (m_Database.m_OpenCalls++ == 0)
        ++m_Database.m_Call;
}

Database::CallScope::~CallScope()
{
    --m_Database.m_OpenCalls;
}

std::unique_ptr<Database> Database::Open(const fs::path& iniPath,
                                         const std::string& userName,
                                         const std::string& password,
                                         const std::string& codePage)
{
    std::unique_ptr<Database> database(new Database());
    const bool guess = codePage == AutomaticCodePage;
    database->m_CodePage = CodePage(guess ? "cp1252" : codePage);
    database->LoadIni(iniPath, 0);

    const std::optional<std::string> dataPath = database->m_Ini.Value("", "Data_Path");
    if (!dataPath || dataPath->empty())
        throw SourceSafeError(ErrorCode::BadIni, "srcsafe.ini names no Data_Path", iniPath.string());
    const std::optional<fs::path> data = database->ResolvePath(*dataPath);
    std::error_code error;
    if (!data || !fs::is_directory(*data, error))
        throw SourceSafeError(ErrorCode::MissingData, "data folder not found", *dataPath);
    database->m_DataPath = *data;
    database->LoadNames();
    if (guess) {
        database->m_CodePage = CodePage(GuessCodePage(database->NameBytes()));
        database->LoadIni(iniPath, 0);
    }

    database->LogIn(userName, password);

    if (!database->IsProject(std::string(format::RootPhysicalName)))
        throw SourceSafeError(ErrorCode::Corrupt, "the root is not a project", std::string(format::RootPhysicalName));
    return database;
}

void Database::LoadNames()
{
    // Copies of databases often lack names.dat, or hold a damaged one: every item still has its
    // short name, so the database opens with those.
    const std::optional<fs::path> names = m_Files.Find(m_DataPath, "names.dat");
    if (!names) {
        m_Warnings.push_back("names.dat is missing: items show their short names");
        return;
    }
    try {
        m_Names = NamesFile(m_Files.Read(*names), "names.dat");
    } catch (const SourceSafeError& failure) {
        m_Warnings.push_back("names.dat cannot be read, items show their short names: " + std::string(failure.what()));
    }
}

std::vector<std::string> Database::NameBytes()
{
    // Enough names to tell any code page, without reading all of a very large database.
    constexpr std::size_t MaxProjects = 4096;
    constexpr std::size_t MaxTexts = 20000;
    std::vector<std::string> texts;
    const std::string_view ini(reinterpret_cast<const char*>(m_IniBytes->data()), m_IniBytes->size());
    for (std::size_t start = 0; start < ini.size();) {
        const std::size_t end = std::min(ini.find('\n', start), ini.size());
        const std::string_view line = ini.substr(start, end - start);
        if (std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            texts.emplace_back(line);
        start = end + 1;
    }
    try {
        if (const std::optional<fs::path> users = m_Files.Find(m_DataPath, "um.dat")) {
            for (const UserEntry& user : ReadUserFile(*m_Files.Read(*users), "um.dat").Users)
                texts.push_back(user.Name);
        }
    } catch (const SourceSafeError&) {
    }
    for (std::string& name : m_Names.AllNames())
        texts.push_back(std::move(name));

    std::vector<std::string> projects{std::string(format::RootPhysicalName)};
    std::set<std::string> seen(projects.begin(), projects.end());
    for (std::size_t next = 0; next < projects.size() && next < MaxProjects && texts.size() < MaxTexts; ++next) {
        try {
            const std::shared_ptr<Item> item = GetItem(projects[next]);
            if (!item->Header.IsProject() || item->Header.DataExt.empty())
                continue;
            const FileBytes data = m_Files.Read(PhysicalPath(item->Physical, item->Header.DataExt));
            for (const ProjectEntry& entry : ProjectEntry::ReadAll(RecordReader(*data, item->Physical))) {
                if (entry.Damage)
                    continue;
                texts.push_back(entry.Name.ShortName);
                const std::string physical = AsciiUpper(entry.Physical);
                if (entry.IsProject() && IsPhysicalName(physical) && seen.insert(physical).second)
                    projects.push_back(physical);
            }
        } catch (const SourceSafeError&) {
            // A project that cannot be read has no names to give.
        }
    }
    return texts;
}

void Database::LoadIni(const fs::path& iniPath, int depth)
{
    FileBytes bytes;
    try {
        bytes = m_Files.Read(iniPath);
    } catch (const SourceSafeError& failure) {
        throw SourceSafeError(ErrorCode::BadIni, "srcsafe.ini cannot be read: " + failure.Message(), iniPath.string());
    }
    m_Root = iniPath.parent_path();
    m_Ini = IniFile::Parse(*bytes, m_CodePage);
    m_IniBytes = bytes;
    if (m_Ini.Value("", "Data_Path") || m_Ini.Includes().empty())
        return;
    // A client-side srcsafe.ini that only points at the real one.
    if (depth >= MaxIncludeDepth)
        throw SourceSafeError(ErrorCode::BadIni, "too many nested #include lines", iniPath.string());
    const std::string target = Slashes(m_Ini.Includes().front());
    if (target.empty())
        throw SourceSafeError(ErrorCode::BadIni, "#include without a path", iniPath.string());
    if (IsWindowsAbsolute(target))
        throw SourceSafeError(
            ErrorCode::BadIni, "#include names a Windows path that cannot be opened here", iniPath.string());
    const fs::path included = target.front() == '/' ? fs::path(target) : m_Root / target;
    LoadIni(included, depth + 1);
}

std::optional<fs::path> Database::ResolvePath(const std::string& value)
{
    const std::string path = Slashes(value);
    if (path.empty())
        return std::nullopt;
    fs::path current = m_Root;
    std::vector<std::string> components;
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        if (end > start)
            components.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    if (IsWindowsAbsolute(path)) {
        // A drive or UNC path of the Windows machine: try its last folder beside srcsafe.ini.
        if (components.empty())
            return std::nullopt;
        components = {components.back()};
    } else if (path.front() == '/') {
        current = "/";
    }
    for (const std::string& component : components) {
        if (component == "." || component == "..") {
            current /= component;
            continue;
        }
        const std::optional<fs::path> found = m_Files.Find(current, component);
        if (!found)
            return std::nullopt;
        current = *found;
    }
    return current;
}

void Database::LogIn(const std::string& userName, const std::string& password)
{
    const std::optional<fs::path> path = m_Files.Find(m_DataPath, "um.dat");
    if (!path)
        throw SourceSafeError(ErrorCode::MissingData, "file not found", "um.dat");
    UserList users = ReadUserFile(*m_Files.Read(*path), "um.dat");
    m_Users = std::move(users.Users);
    for (const std::string& damage : users.Damage)
        m_Warnings.push_back("um.dat: " + damage);
    const std::string name = m_CodePage.FromUtf8(userName);
    const auto user = std::find_if(
        m_Users.begin(), m_Users.end(), [&](const UserEntry& entry) { return EqualsNoCase(entry.Name, name); });
    if (user == m_Users.end())
        throw SourceSafeError(ErrorCode::UnknownUser, "unknown user '" + userName + "'");
    if (PasswordHash(m_CodePage.FromUtf8(password)) != user->PasswordHash)
        throw SourceSafeError(ErrorCode::WrongPassword, "wrong password");
    m_UserName = user->Name;
}

std::vector<std::string> Database::UserNames() const
{
    std::vector<std::string> names;
    for (const UserEntry& user : m_Users)
        names.push_back(m_CodePage.ToUtf8(user.Name));
    return names;
}

fs::path Database::PhysicalPath(const std::string& physical, const std::string& ext)
{
    const std::string fileName = ext.empty() ? physical : physical + "." + ext;
    if (!IsPhysicalName(physical) || ext.size() > 1)
        throw SourceSafeError(ErrorCode::Corrupt, "invalid physical file name", fileName);
    const std::optional<fs::path> folder = m_Files.Find(m_DataPath, AsciiLower(physical.substr(0, 1)));
    const std::optional<fs::path> path = folder ? m_Files.Find(*folder, AsciiLower(fileName)) : std::nullopt;
    // The message names the file as it is looked for, so that a user can see which one went
    // missing from the copy of the database.
    if (!path)
        throw SourceSafeError(
            ErrorCode::MissingData,
            "physical file missing: " +
                (m_DataPath.filename() / AsciiLower(physical.substr(0, 1)) / AsciiLower(fileName)).generic_string(),
            fileName);
    return *path;
}

std::shared_ptr<Database::Item> Database::GetItem(const std::string& physical)
{
    if (std::shared_ptr<Item> cached = m_Items.Find(physical)) {
        if (cached->CheckedCall == m_Call || m_Files.Read(cached->Path) == cached->File) {
            cached->CheckedCall = m_Call;
            return cached;
        }
        m_Items.Erase(physical);
    }
    auto item = std::make_shared<Item>();
    item->Physical = physical;
    item->Path = PhysicalPath(physical, {});
    item->File = m_Files.Read(item->Path, &item->Stamp);
    item->CheckedCall = m_Call;
    item->Header = ItemHeader::Read(RecordReader(*item->File, physical));
    if (item->Header.EndOffset > item->File->size())
        throw SourceSafeError(ErrorCode::Corrupt,
                              "item file ends before its end of data at " + std::to_string(item->Header.EndOffset),
                              physical,
                              static_cast<std::int64_t>(item->File->size()));
    m_Items.Insert(physical, item, item->Footprint());
    return item;
}

static std::size_t TextFootprint(const std::string& text)
{
    return sizeof(std::string) + (text.capacity() > 15 ? text.capacity() : 0);
}

static std::size_t VersionsFootprint(const std::vector<ItemVersion>& versions)
{
    std::size_t bytes = 0;
    for (const ItemVersion& version : versions) {
        bytes += sizeof(ItemVersion) + TextFootprint(version.User) + TextFootprint(version.Action) +
                 TextFootprint(version.Comment) + TextFootprint(version.Label) + TextFootprint(version.LabelComment);
    }
    return bytes;
}

std::size_t Database::Item::Footprint() const
{
    std::size_t bytes = sizeof(Item) + (File ? File->size() : 0);
    if (CurrentData && CurrentData != File)
        bytes += CurrentData->size();
    if (CachedContent && CachedContent != CurrentData)
        bytes += CachedContent->size();
    if (Entries)
        bytes += Entries->size() * (sizeof(LogEntry) + 64);
    bytes += VersionBytes;
    if (Children) {
        for (const ChildItem& child : *Children)
            bytes += sizeof(ChildItem) + TextFootprint(child.Name);
    }
    return bytes;
}

bool Database::IsProject(const std::string& physical)
{
    const CallScope call(*this);
    return GetItem(physical)->Header.IsProject();
}

FileStamp Database::ItemStamp(const std::string& physical)
{
    const CallScope call(*this);
    return GetItem(physical)->Stamp;
}

const std::vector<LogEntry>& Database::Entries(Item& item)
{
    if (!item.Entries) {
        const RecordReader reader(*item.File, item.Physical, item.Header.EndOffset);
        item.Entries = WalkHistory(reader, item.Header.LastLogOffset);
        Charge(item);
    }
    return *item.Entries;
}

VersionList Database::OwnVersions(Item& item)
{
    if (item.OwnVersions)
        return item.OwnVersions;
    const RecordReader reader(*item.File, item.Physical, item.Header.EndOffset);
    const auto text = [this](const std::string& bytes) { return m_CodePage.ToUtf8(bytes); };
    std::vector<ItemVersion> versions;
    for (const LogEntry& entry : Entries(item)) {
        ItemVersion version;
        version.VersionNumber = entry.Version;
        version.ActionCode = entry.Action;
        version.Time = entry.Time;
        version.User = text(entry.User);
        version.Label = text(entry.Label);
        version.Comment = text(ReadComment(reader, entry.CommentOffset, entry.CommentLength));
        version.LabelComment = text(ReadComment(reader, entry.LabelCommentOffset, entry.LabelCommentLength));
        ActionParts parts;
        parts.Name = text(m_Names.Resolve(entry.Name, entry.Name.IsProject()));
        parts.OldName = text(m_Names.Resolve(entry.OldName, entry.OldName.IsProject()));
        parts.Label = version.Label;
        parts.ProjectPath = text(entry.ProjectPath);
        parts.Branched = !item.Header.BranchedFrom.empty();
        version.Action = ActionText(entry, parts);
        versions.push_back(std::move(version));
    }
    item.OwnVersions = std::make_shared<const std::vector<ItemVersion>>(std::move(versions));
    item.VersionBytes += VersionsFootprint(*item.OwnVersions);
    Charge(item);
    return item.OwnVersions;
}

VersionList Database::Versions(const std::string& physical)
{
    const CallScope call(*this);
    return VersionsOf(GetItem(physical));
}

VersionList Database::VersionsOf(const std::shared_ptr<Item>& item)
{
    const std::string& physical = item->Physical;
    if (item->Versions)
        return item->Versions;
    unsigned below = item->Header.FirstVersion;
    std::string from = AsciiUpper(item->Header.BranchedFrom);
    if (from.empty() || below <= 1) {
        item->Versions = OwnVersions(*item);
        return item->Versions;
    }
    std::vector<ItemVersion> versions = *OwnVersions(*item);
    // A branched file's older versions live in the file it was branched from.
    std::set<std::string> visited{physical};
    // A branch parent that cannot be read costs only the versions kept there, which are not
    // listed; the file's own versions stay.
    while (!from.empty() && below > 1 && visited.insert(from).second) {
        std::shared_ptr<Item> parent;
        VersionList inherited;
        try {
            parent = GetItem(from);
            inherited = OwnVersions(*parent);
        } catch (const SourceSafeError&) {
            break;
        }
        for (const ItemVersion& version : *inherited) {
            if (version.VersionNumber < below)
                versions.push_back(version);
        }
        below = parent->Header.FirstVersion;
        from = AsciiUpper(parent->Header.BranchedFrom);
    }
    item->Versions = std::make_shared<const std::vector<ItemVersion>>(std::move(versions));
    item->VersionBytes += VersionsFootprint(*item->Versions);
    Charge(*item);
    return item->Versions;
}

std::shared_ptr<Database::Item> Database::OwnerOfVersion(const std::shared_ptr<Item>& item, unsigned version)
{
    std::shared_ptr<Item> owner = item;
    std::set<std::string> visited{item->Physical};
    while (version < owner->Header.FirstVersion && !owner->Header.BranchedFrom.empty()) {
        const std::string from = AsciiUpper(owner->Header.BranchedFrom);
        if (!visited.insert(from).second)
            throw SourceSafeError(ErrorCode::Corrupt, "loop in the chain of branches", item->Physical);
        owner = GetItem(from);
    }
    return owner;
}

FileBytes Database::CurrentData(Item& item)
{
    if (item.CurrentData)
        return item.CurrentData;
    if (item.Header.DataExt.empty())
        throw SourceSafeError(ErrorCode::Corrupt, "item header names no data file", item.Physical, 0x34);
    const std::string fileName = item.Physical + "." + item.Header.DataExt;
    const FileBytes stored = m_Files.Read(PhysicalPath(item.Physical, item.Header.DataExt));
    // Most data files that went through a text-mode copy have no CR left at all; for those the
    // restored form is tried first, so that the usual case costs one checksum.
    const bool likelyStripped = std::find(stored->begin(), stored->end(), std::uint8_t{'\r'}) == stored->end() &&
                                std::find(stored->begin(), stored->end(), std::uint8_t{'\n'}) != stored->end();
    FileBytes bytes;
    if (!likelyStripped && Crc32(*stored) == item.Header.ContentCrc) {
        bytes = stored;
    } else {
        auto restored = std::make_shared<const std::vector<std::uint8_t>>(RestoreCrLf(*stored));
        if (Crc32(*restored) == item.Header.ContentCrc)
            bytes = std::move(restored);
        else if (likelyStripped && Crc32(*stored) == item.Header.ContentCrc)
            bytes = stored;
        else
            throw SourceSafeError(ErrorCode::ContentMismatch, "content CRC mismatch", fileName);
    }
    item.CurrentData = bytes;
    Charge(item);
    return bytes;
}

std::size_t Database::RebuildBudget(std::size_t storedBytes)
{
    // Twice the stored bytes leaves room for a version that repeats what the next one holds
    // once; the slack, for small files whose deltas copy a few lines more than once.
    constexpr std::size_t Slack = std::size_t{16} << 20;
    return std::min(DeltaLimits{}.MaxOutput, 2 * storedBytes + Slack);
}

std::string Database::HistoryDamage(const std::string& physical)
{
    const CallScope call(*this);
    const std::shared_ptr<Item> item = GetItem(physical);
    const std::size_t own = Entries(*item).size();
    const std::size_t counted = item->Header.LogEntryCount;
    // A branched file's header may count the versions it inherits too.
    if (own == counted || (!item->Header.BranchedFrom.empty() && VersionsOf(item)->size() == counted))
        return {};
    return "the history holds " + std::to_string(own) + " of the " + std::to_string(counted) +
           " log entries its header counts";
}

ContentBytes Database::Content(const std::string& physical, unsigned version)
{
    const CallScope call(*this);
    const std::shared_ptr<Item> file = GetItem(physical);
    if (file->Header.IsProject())
        throw SourceSafeError(ErrorCode::NotFound, "a project has no content", physical);
    const VersionList versions = VersionsOf(file);
    const bool known = std::any_of(
        versions->begin(), versions->end(), [&](const ItemVersion& entry) { return entry.VersionNumber == version; });
    if (!known)
        throw SourceSafeError(ErrorCode::NotFound, "no version " + std::to_string(version), physical);

    const std::shared_ptr<Item> owner = OwnerOfVersion(file, version);
    Item& item = *owner;
    const std::vector<LogEntry>& entries = Entries(item);
    if (entries.empty())
        throw SourceSafeError(ErrorCode::Corrupt, "file without versions", item.Physical);
    std::shared_ptr<const std::vector<std::uint8_t>> content;
    unsigned contentVersion = 0;
    std::size_t stored = 0;
    if (item.CachedContent && item.CachedVersion >= version) {
        content = item.CachedContent;
        contentVersion = item.CachedVersion;
        stored = item.CachedStoredBytes;
    } else {
        content = CurrentData(item);
        contentVersion = entries.front().Version;
        stored = content->size();
    }

    const RecordReader reader(*item.File, item.Physical, item.Header.EndOffset);
    const bool latestOnly = (item.Header.FileFlags & format::FileFlag::LatestOnly) != 0;
    for (const LogEntry& entry : entries) {
        if (entry.Version <= version)
            break;
        if (entry.Version > contentVersion || entry.Action != static_cast<std::uint16_t>(format::ActionCode::CheckIn))
            continue;
        if (latestOnly || entry.DeltaOffset == 0)
            throw SourceSafeError(ErrorCode::NotAvailable,
                                  "the content of version " + std::to_string(version) + " is not kept",
                                  item.Physical,
                                  static_cast<std::int64_t>(entry.Offset));
        const Record delta = reader.ReadAt(entry.DeltaOffset, format::DeltaRecord);
        stored += delta.Payload.size();
        DeltaLimits limits;
        limits.MaxOutput = RebuildBudget(stored);
        content = std::make_shared<const std::vector<std::uint8_t>>(
            ApplyDelta(delta.Payload, *content, item.Physical, delta.Offset + format::RecordHeaderSize, limits));
    }
    if (const std::shared_ptr<Item> last = m_LastRebuilt.lock(); last && last != owner) {
        last->CachedContent.reset();
        last->CachedVersion = 0;
        Charge(*last);
    }
    m_LastRebuilt = owner;
    item.CachedVersion = version;
    item.CachedContent = content;
    item.CachedStoredBytes = stored;
    Charge(item);
    return content;
}

ChildList Database::Children(const std::string& projectPhysical)
{
    const CallScope call(*this);
    const std::shared_ptr<Item> owner = GetItem(projectPhysical);
    Item& item = *owner;
    if (item.Children)
        return item.Children;
    std::vector<ChildItem> children;
    if (item.Header.IsProject()) {
        if (item.Header.DataExt.empty())
            throw SourceSafeError(ErrorCode::Corrupt, "item header names no data file", item.Physical, 0x34);
        const FileBytes data = m_Files.Read(PhysicalPath(item.Physical, item.Header.DataExt));
        const std::string fileName = item.Physical + "." + item.Header.DataExt;
        const RecordReader reader(*data, fileName);
        const std::vector<ProjectEntry> entries = ProjectEntry::ReadAll(reader);
        for (const ProjectEntry& entry : entries) {
            ChildItem child;
            if (entry.Damage) {
                child.Name = "(damaged entry " + std::to_string(children.size() + 1) + ")";
                child.Damage = entry.Damage;
                children.push_back(std::move(child));
                continue;
            }
            child.Name = m_CodePage.ToUtf8(m_Names.Resolve(entry.Name, entry.IsProject()));
            child.Physical = AsciiUpper(entry.Physical);
            child.IsProject = entry.IsProject();
            child.Deleted = entry.IsDeleted();
            child.Shared = (entry.Flags & format::EntryFlag::Shared) != 0;
            child.Binary = (entry.Flags & format::EntryFlag::Binary) != 0;
            child.PinnedVersion = entry.PinnedVersion;
            children.push_back(std::move(child));
        }
        // The header counts the entries, deleted ones included: a list cut short shows here, as
        // one damaged entry for what is missing, after the entries that could be read.
        if (entries.size() != static_cast<std::size_t>(std::max<std::int16_t>(item.Header.EntryCount, 0))) {
            ChildItem missing;
            missing.Name = "(damaged entry " + std::to_string(children.size() + 1) + ")";
            missing.Damage =
                SourceSafeError(ErrorCode::Corrupt,
                                "project data holds " + std::to_string(entries.size()) +
                                    " entries, its header counts " + std::to_string(item.Header.EntryCount),
                                fileName,
                                static_cast<std::int64_t>(data->size()));
            children.push_back(std::move(missing));
        }
    }
    item.Children = std::make_shared<const std::vector<ChildItem>>(std::move(children));
    Charge(item);
    return item.Children;
}

const IniFile* Database::UserIni()
{
    if (m_UserIni)
        return *m_UserIni ? &**m_UserIni : nullptr;
    m_UserIni.emplace();
    // Without users.txt or the user's ss.ini there are simply no working folders.
    try {
        const std::optional<fs::path> usersTxt = ResolvePath(m_Ini.Value("", "Users_Txt").value_or("users.txt"));
        if (!usersTxt)
            return nullptr;
        const IniFile users = IniFile::Parse(*m_Files.Read(*usersTxt), m_CodePage);
        const std::string userName = m_CodePage.ToUtf8(m_UserName);
        const auto entry =
            std::find_if(users.Settings().begin(), users.Settings().end(), [&](const IniFile::Setting& s) {
                return s.Section.empty() && EqualsNoCase(s.Key, userName);
            });
        if (entry == users.Settings().end())
            return nullptr;
        const std::optional<fs::path> ssIni = ResolvePath(entry->Value);
        if (!ssIni)
            return nullptr;
        m_UserIni->emplace(IniFile::Parse(*m_Files.Read(*ssIni), m_CodePage));
    } catch (const SourceSafeError&) {
        return nullptr;
    }
    return &**m_UserIni;
}

char Database::WorkingFolderSeparator(const std::string& folder)
{
    return !folder.empty() && folder.front() == '/' ? '/' : '\\';
}

std::string Database::WorkingFolder(const std::string& projectPath, const std::string& machine)
{
    const IniFile* ini = UserIni();
    if (!ini)
        return {};
    std::string project = projectPath;
    std::vector<std::string> below; // components of projectPath under project, innermost first
    for (;;) {
        std::optional<std::string> value = ini->Value(project, "Dir", machine);
        if (!value)
            value = ini->Value(project, "Dir");
        if (value) {
            std::string folder = *value;
            const char separator = WorkingFolderSeparator(folder);
            while (folder.size() > 1 && folder.back() == separator)
                folder.pop_back();
            for (auto component = below.rbegin(); component != below.rend(); ++component)
                folder += separator + *component;
            return folder;
        }
        if (project == "$/" || project.size() < 2)
            return {};
        const std::size_t slash = project.rfind('/');
        below.push_back(project.substr(slash + 1));
        project = slash <= 1 ? "$/" : project.substr(0, slash);
    }
}

} // namespace qm::engine
