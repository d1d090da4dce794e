// SPDX-License-Identifier: MIT
// ReadAhead: reads the files a walk over the tree will ask for before it asks, on a few threads
// of its own, so that the waits of a slow file system (a network share) overlap instead of adding
// up. An item wanted brings its item file, then for a project its data file and the items it
// lists, and so on down; a file's data file only where the walk reads contents. Where the walk
// goes through the projects level by level (the open's), a project's data file is read beside
// its item file, by the names its folder holds. The files are read in the order the walk meets
// them. Their bytes wait in the file store for the walk's own reads, which alone parse, decide
// and report: a read ahead that fails or is not needed changes nothing but its bytes. Lives
// within one moment of the file store.
#pragma once

#include "sourcesafe/engine/ChildItem.h"
#include "sourcesafe/engine/DatabaseLocation.h"
#include "sourcesafe/engine/FileStore.h"
#include "sourcesafe/engine/WalkReads.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace qm::engine {

class ReadAhead
{
public:
    static constexpr unsigned DefaultThreads = 32;

    ReadAhead(FileStore& files, const DatabaseLocation& location, WalkReads reads, unsigned threads);
    // Stops: what waits is dropped, the reads under way end before it returns.
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // Reads the item ahead, and what lies below it, unless it is on the way already.
    void Want(const std::string& physical, bool isProject);
    // Reads a file of the data folder ahead that is none of an item's (names.dat, um.dat).
    void WantDataFile(const std::string& name);
    // Reads the names in the data folder's folders, so that a project's data file (by the names
    // there) is read beside its item file: a walk of the projects level by level then waits for
    // one read per level instead of two.
    void WantFolderNames();
    // The walk has a project's children: they are read ahead, unless they are on the way. False
    // when they were listed before.
    bool Listed(const std::string& project, const std::vector<ChildItem>& children);

private:
    using WalkOrder = FileStore::WalkOrder;

    // What to read.
    struct Wish
    {
        enum class Kind
        {
            Item,        // an item file
            Data,        // the data file its item file names
            GuessedData, // a project's data file by a name its folder holds, before its item file is read
            DataFile,    // a file of the data folder that is none of an item's
            FolderNames  // the names in a folder of the data folder
        };
        Kind What = Kind::Item;
        std::string Physical; // the item's, the file's name or the folder's
        std::string Ext;      // of a data file
        bool IsProject = false;
    };

    // With the lock held.
    void Add(WalkOrder order, Wish wish);
    // An item found in a child list, and a project's data file where its name is known.
    void AddItem(const WalkOrder& order, const std::string& physical, bool isProject);
    // In the walk of the projects level by level, a project's data files by the names its folder
    // holds, or, until they are known, the project left for them to come. With the lock held.
    void GuessData(const WalkOrder& item, const std::string& physical);
    void ReadFolderNames(const std::string& folder);
    // The place of an item wanted from outside the walks below the items known.
    WalkOrder PlaceOf(const std::string& physical);
    // The place of an item's data file, and of a project's child: in a walk depth first, below
    // the project's data file by the child's place in its list; breadth first, one level down
    // in the order they come. With the lock held.
    static WalkOrder DataOf(const WalkOrder& item);
    std::optional<WalkOrder> ChildOf(const WalkOrder& project, std::size_t index);
    // How many levels below an item wanted the read-ahead goes.
    static constexpr std::size_t MaxDepth = 64;
    // The code page guess reads the projects level by level; the other walks go depth first.
    bool BreadthFirst() const { return m_Reads == WalkReads::Projects; }
    void Work();
    void Read(const WalkOrder& order, const Wish& wish);
    // What the walk reads of the entries of a project's child list.
    bool Reads(bool isProject) const
    {
        return isProject || (m_Reads != WalkReads::Projects && m_Reads != WalkReads::ChildProjects);
    }

    FileStore& m_Files;
    const DatabaseLocation& m_Location;
    const WalkReads m_Reads;
    std::atomic<bool> m_Stop{false};
    std::mutex m_Mutex;
    std::condition_variable m_Waiting;
    std::map<WalkOrder, Wish> m_Wishes;                  // in walk order
    std::unordered_map<std::string, WalkOrder> m_Places; // of the items and files wished for
    std::unordered_set<std::string> m_Listed;            // projects whose children are wished for
    std::unordered_map<std::string, std::unordered_set<std::string>> m_FolderNames;                  // in lower case
    std::unordered_map<std::string, std::vector<std::pair<WalkOrder, std::string>>> m_AwaitingNames; // projects
    std::uint32_t m_Starts = 0; // items wanted from outside, or met breadth first
    std::vector<std::thread> m_Threads;
};

} // namespace qm::engine
