// SPDX-License-Identifier: MIT
#include "sourcesafe/engine/ReadAhead.h"

#include "sourcesafe/engine/Ascii.h"
#include "sourcesafe/engine/ItemHeader.h"
#include "sourcesafe/engine/ProjectEntry.h"
#include "sourcesafe/engine/RecordReader.h"
#include "sourcesafe/engine/SourceSafeError.h"

#include <system_error>

namespace qm::engine {

// Keeps a queue of wishes sorted by the place at which the walk will reach each file, and lets
// worker threads take the first one, read it and queue what it leads to. The walk adds wishes
// through Want, Listed and their like; Work takes them, and Read turns item files into data file
// wishes and child lists into item wishes. m_Mutex guards the queue, the places, the listed
// projects and the folder names, and is not held while files are read.
ReadAhead::ReadAhead(FileStore& files, const DatabaseLocation& location, WalkReads reads, unsigned threads)
    : m_Files(files), m_Location(location), m_Reads(reads)
{
    m_Threads.reserve(threads);
    for (unsigned n = 0; n < threads; ++n) {
        try {
            m_Threads.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            // A process that may start no more threads reads ahead with those it has, or, with
            // none, reads only what the walk asks for.
            break;
        }
    }
}

ReadAhead::~ReadAhead()
{
    {
        // m_Stop is set under the lock so that a worker which has just found nothing to do cannot
        // miss the notification and sleep on while join waits for it.
        const std::lock_guard<std::mutex> lock(m_Mutex);
        m_Stop = true;
        m_Wishes.clear();
    }
    m_Waiting.notify_all();
    for (std::thread& thread : m_Threads)
        thread.join();
}

// Gives a new name the next start number and a known one its old place. Breadth first the place is
// {0, n}, where 0 is the level; depth first it is {n}. The lock must be held.
ReadAhead::WalkOrder ReadAhead::PlaceOf(const std::string& physical)
{
    const auto known = m_Places.find(physical);
    if (known != m_Places.end())
        return known->second;
    WalkOrder order = BreadthFirst() ? WalkOrder{0, m_Starts++} : WalkOrder{m_Starts++};
    m_Places.emplace(physical, order);
    return order;
}

void ReadAhead::Want(const std::string& physical, bool isProject)
{
    if (m_Threads.empty())
        return;
    const std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_Places.count(physical) > 0)
        return;
    const WalkOrder order = PlaceOf(physical);
    // Put into the queue directly: PlaceOf has just recorded the place, and Add would take the
    // item for a repeat and drop it.
    m_Wishes.emplace(order, Wish{Wish::Kind::Item, physical, {}, isProject});
    if (isProject)
        GuessData(order, physical);
    m_Waiting.notify_one();
}

void ReadAhead::WantDataFile(const std::string& name)
{
    if (m_Threads.empty())
        return;
    const std::lock_guard<std::mutex> lock(m_Mutex);
    m_Wishes.emplace(PlaceOf(name), Wish{Wish::Kind::DataFile, name, {}, false});
    m_Waiting.notify_one();
}

void ReadAhead::WantFolderNames()
{
    if (m_Threads.empty())
        return;
    const std::lock_guard<std::mutex> lock(m_Mutex);
    for (char letter = 'a'; letter <= 'z'; ++letter)
        m_Wishes.emplace(PlaceOf(std::string("/") + letter), Wish{Wish::Kind::FolderNames, {letter}, {}, false});
    m_Waiting.notify_all();
}

bool ReadAhead::Listed(const std::string& project, const std::vector<ChildItem>& children)
{
    if (m_Threads.empty())
        return false;
    const std::lock_guard<std::mutex> lock(m_Mutex);
    // Whoever inserts the project first, the walk here or a worker in Read, queues its children;
    // the other leaves them alone.
    if (!m_Listed.insert(project).second)
        return false;
    const WalkOrder order = PlaceOf(project);
    for (std::size_t index = 0; index < children.size(); ++index) {
        const ChildItem& child = children[index];
        const std::optional<WalkOrder> place = ChildOf(order, index);
        if (place && !child.Damage && Reads(child.IsProject))
            AddItem(*place, child.Physical, child.IsProject);
    }
    return true;
}

ReadAhead::WalkOrder ReadAhead::DataOf(const WalkOrder& item)
{
    WalkOrder data = item;
    data.push_back(0);
    return data;
}

// Depth first, item {3} has its data file at {3, 0} and its first two children at {3, 0, 1} and
// {3, 0, 2}. What lies below the first child starts with {3, 0, 1} and so sorts between them.
// Counting from 1 leaves 0 to the data files, and each level adds two numbers, hence twice
// MaxDepth. Breadth first, a child of {0, 3} gets {1, n}, behind all of level 0.
std::optional<ReadAhead::WalkOrder> ReadAhead::ChildOf(const WalkOrder& project, std::size_t index)
{
    // Deeper down the walk reads by itself, so that a place never grows long.
    if (project.size() > 2 * MaxDepth)
        return std::nullopt;
    if (BreadthFirst())
        return WalkOrder{project.front() + 1, m_Starts++};
    WalkOrder child = DataOf(project);
    child.push_back(static_cast<std::uint32_t>(index + 1));
    return child;
}

// An item that has a place already is dropped. A guess that arrives after the data file its item
// file names finds the place taken, and emplace leaves what is there, so it does not matter which
// of the two is found first.
void ReadAhead::Add(WalkOrder order, Wish wish)
{
    if (m_Stop)
        return;
    if (wish.What == Wish::Kind::Item && !m_Places.emplace(wish.Physical, order).second)
        return;
    // The data file named by the item file takes the place of one guessed that waits there.
    if (wish.What == Wish::Kind::Data)
        m_Wishes.insert_or_assign(std::move(order), std::move(wish));
    else
        m_Wishes.emplace(std::move(order), std::move(wish));
    m_Waiting.notify_one();
}

void ReadAhead::AddItem(const WalkOrder& order, const std::string& physical, bool isProject)
{
    if (m_Places.count(physical) > 0)
        return;
    Add(order, Wish{Wish::Kind::Item, physical, {}, isProject});
    if (isProject)
        GuessData(order, physical);
}

void ReadAhead::GuessData(const WalkOrder& item, const std::string& physical)
{
    if (!BreadthFirst() || m_Listed.count(physical) > 0)
        return;
    const std::string folder = AsciiLower(physical.substr(0, 1));
    const auto names = m_FolderNames.find(folder);
    if (names == m_FolderNames.end()) {
        // The project waits here until ReadFolderNames has this folder's names. If the folder is
        // not found it stays here, and its data file is read once the item file has named it.
        m_AwaitingNames[folder].emplace_back(item, physical);
        return;
    }
    // Where both names are there, both are read: one of them is the project's.
    const std::string name = AsciiLower(physical);
    WalkOrder place = DataOf(item);
    for (const char* ext : {"A", "B"}) {
        if (names->second.count(name + "." + AsciiLower(ext)) == 0)
            continue;
        Add(place, Wish{Wish::Kind::GuessedData, physical, ext, true});
        // The place moves on only after a hit. With both names, item {1, 5} has A at {1, 5, 0} and
        // B at {1, 5, 0, 0}; with B alone, B is at {1, 5, 0}, where the name from the item file
        // can replace it.
        place = DataOf(place);
    }
}

void ReadAhead::ReadFolderNames(const std::string& folder)
{
    const std::optional<std::filesystem::path> path = m_Files.Find(m_Location.DataPath(), folder);
    if (!path)
        return;
    std::unordered_set<std::string> names;
    std::error_code error;
    // Listed without the lock, so that the walk is not held up. An error ends the listing and the
    // names found so far are used; a name missed costs only a guess.
    for (std::filesystem::directory_iterator it(*path, error), end; !error && !m_Stop && it != end; it.increment(error))
        names.insert(AsciiLower(it->path().filename().string()));
    const std::lock_guard<std::mutex> lock(m_Mutex);
    // The names must be stored before the waiting projects are tried again, or GuessData would put
    // them back to wait.
    m_FolderNames.emplace(folder, std::move(names));
    const auto awaiting = m_AwaitingNames.find(folder);
    if (awaiting == m_AwaitingNames.end())
        return;
    const std::vector<std::pair<WalkOrder, std::string>> projects = std::move(awaiting->second);
    m_AwaitingNames.erase(awaiting);
    for (const auto& [item, physical] : projects)
        GuessData(item, physical);
}

void ReadAhead::Work()
{
    for (;;) {
        std::vector<std::uint32_t> order;
        Wish wish;
        {
            std::unique_lock<std::mutex> lock(m_Mutex);
            m_Waiting.wait(lock, [this] { return m_Stop || !m_Wishes.empty(); });
            if (m_Stop)
                return;
            auto first = m_Wishes.begin();
            order = first->first;
            wish = std::move(first->second);
            m_Wishes.erase(first);
        }
        try {
            Read(order, wish);
        } catch (const std::exception&) {
            // Nothing is lost: the walk reads the file itself when it comes to it, and meets the
            // failure there (damage, a missing file, memory running out), where it is reported.
        }
    }
}

void ReadAhead::Read(const WalkOrder& order, const Wish& wish)
{
    if (wish.IsProject && !wish.Ext.empty()) {
        // The walk has the child list already, from the project's data file or kept from before.
        const std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Listed.count(wish.Physical) > 0)
            return;
    }
    bool fresh = false;
    switch (wish.What) {
    case Wish::Kind::DataFile:
        if (const std::optional<std::filesystem::path> path = m_Files.Find(m_Location.DataPath(), wish.Physical))
            m_Files.ReadAhead(*path, m_Stop, order, fresh);
        return;
    case Wish::Kind::FolderNames:
        ReadFolderNames(wish.Physical);
        return;
    case Wish::Kind::GuessedData:
        // Only read: what it lists is taken in once the item file has named it.
        m_Files.ReadAhead(m_Location.PhysicalPath(wish.Physical, wish.Ext), m_Stop, order, fresh);
        return;
    case Wish::Kind::Item:
    case Wish::Kind::Data:
        break;
    }
    const FileBytes bytes = m_Files.ReadAhead(m_Location.PhysicalPath(wish.Physical, wish.Ext), m_Stop, order, fresh);
    if (!bytes)
        return;
    if (wish.What == Wish::Kind::Item) {
        const ItemHeader header = ItemHeader::Read(RecordReader(*bytes, wish.Physical));
        // An item file held from before was read by the walks before: they keep what they read
        // of it (a project's child list, a file's content), which is not read again.
        const bool needed = m_Reads != WalkReads::ChildProjects && fresh &&
                            (header.IsProject() || m_Reads == WalkReads::HistoriesAndContents);
        const std::lock_guard<std::mutex> lock(m_Mutex);
        // m_Listed is asked only now because the walk may have got the child list while the item
        // file was being read.
        if (needed && !header.DataExt.empty() && m_Listed.count(wish.Physical) == 0)
            Add(DataOf(order), Wish{Wish::Kind::Data, wish.Physical, header.DataExt, header.IsProject()});
        return;
    }
    if (!wish.IsProject)
        return;
    const std::vector<ProjectEntry> entries =
        ProjectEntry::ReadAll(RecordReader(*bytes, wish.Physical + "." + wish.Ext));
    const std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_Listed.insert(wish.Physical).second)
        return;
    // A data file's place is its item's with a 0 behind it, so dropping the last number gives back
    // the project's: {3, 0} becomes {3}.
    const WalkOrder project(order.begin(), order.end() - 1);
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const ProjectEntry& entry = entries[index];
        // Upper case gives one key to a name written in either case. Entries passed over still use
        // up an index, so the others keep the order of the list.
        const std::string physical = AsciiUpper(entry.Physical);
        const std::optional<WalkOrder> place = ChildOf(project, index);
        if (place && !entry.Damage && IsPhysicalName(physical) && Reads(entry.IsProject()))
            AddItem(*place, physical, entry.IsProject());
    }
}

} // namespace qm::engine
