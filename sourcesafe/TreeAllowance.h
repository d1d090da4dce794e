// SPDX-License-Identifier: MIT
// TreeAllowance: about how many bytes the project tree and its connection hold for the nodes
// made and the projects listed (files too, since the connection keeps each entry it listed, with
// its path), against a limit. A damaged database can list one project under ever more paths
// (each level naming the next one twice doubles them), so that expanding everything would never
// end before memory does; the tree stops at the limit and shows what it passed over as a damaged
// entry instead.
#pragma once

#include <cstddef>

namespace qm::sourcesafe {

class TreeAllowance
{
public:
    // What one node costs, and one listed entry besides the two bytes of each character of its
    // path, as measured on an expanded tree.
    static constexpr std::size_t NodeCost = 4096;
    static constexpr std::size_t EntryCost = 384;
    // Room for the whole tree of any real database, and well below what a desktop can spare.
    static constexpr std::size_t DefaultLimit = std::size_t{160} << 20;

    explicit TreeAllowance(std::size_t limit = DefaultLimit) : m_Limit(limit) {}

    // What listing a project costs: its entries, each with a path one name longer than its own.
    static std::size_t ListingCost(std::size_t entries, std::size_t pathLength)
    {
        return entries * (EntryCost + 2 * (pathLength + 32));
    }

    void SetLimit(std::size_t limit) { m_Limit = limit; }
    std::size_t Held() const { return m_Held; }
    bool HasRoom() const { return m_Held < m_Limit; }

    void Take(std::size_t bytes) { m_Held += bytes; }
    void Give(std::size_t bytes) { m_Held -= bytes < m_Held ? bytes : m_Held; }
    void Reset() { m_Held = 0; }

private:
    std::size_t m_Limit;
    std::size_t m_Held = 0;
};

} // namespace qm::sourcesafe
