// SPDX-License-Identifier: MIT
#include "results/SharedTexts.h"

#include <QHashFunctions>
#include <QString>

#include <algorithm>
#include <numeric>

namespace qm::results {

// Characters per block: large enough that blocks are few, small enough that the last one
// wastes little.
static constexpr std::size_t BlockSize = std::size_t{1} << 15;
static constexpr std::size_t FirstSlots = 64;

SharedTexts::SharedTexts()
{
    Clear();
}

void SharedTexts::Clear()
{
    m_Blocks.clear();
    m_Current = nullptr;
    m_CurrentUsed = 0;
    m_Texts.assign(1, QStringView());
    m_Last = 0;
    m_Texts.shrink_to_fit();
    m_Slots.assign(FirstSlots, 0);
    m_Slots.shrink_to_fit();
    m_Ranks.clear();
    m_Ranks.shrink_to_fit();
}

// A slot holds the text's index + 1 in its low half and its hash in its high half, so that a
// probe past another text compares numbers, not characters, and growing hashes nothing again.
static constexpr std::uint64_t SlotOfText(std::uint32_t index, std::uint32_t hash)
{
    return (std::uint64_t{hash} << 32U) | (index + 1U);
}

std::size_t SharedTexts::SlotOf(QStringView text, std::uint32_t hash) const
{
    const std::size_t mask = m_Slots.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint64_t held = m_Slots[slot];
        if (held == 0 || ((held >> 32U) == hash && m_Texts[(held & 0xffffffffU) - 1] == text))
            return slot;
    }
}

std::uint32_t SharedTexts::Intern(QStringView text)
{
    if (text.isEmpty())
        return 0;
    // The rows of one file come one after another, with its name and path.
    if (m_Texts[m_Last] == text)
        return m_Last;
    const auto hash = static_cast<std::uint32_t>(qHash(text));
    const std::size_t slot = SlotOf(text, hash);
    if (m_Slots[slot] != 0)
        return m_Last = static_cast<std::uint32_t>(m_Slots[slot] & 0xffffffffU) - 1;
    const auto index = static_cast<std::uint32_t>(m_Texts.size());
    m_Last = index;
    m_Texts.push_back(Keep(text));
    m_Slots[slot] = SlotOfText(index, hash);
    // At most three quarters full: linear probing stays short, the slots few.
    if (4 * m_Texts.size() > 3 * m_Slots.size())
        Grow();
    return index;
}

QStringView SharedTexts::Keep(QStringView text)
{
    const auto size = static_cast<std::size_t>(text.size());
    char16_t* kept = nullptr;
    if (size > BlockSize / 4) {
        // A long text gets a block of its own, so that the current one is not cut short.
        m_Blocks.push_back(std::make_unique<char16_t[]>(size));
        kept = m_Blocks.back().get();
    } else {
        if (m_Current == nullptr || BlockSize - m_CurrentUsed < size) {
            m_Blocks.push_back(std::make_unique<char16_t[]>(BlockSize));
            m_Current = m_Blocks.back().get();
            m_CurrentUsed = 0;
        }
        kept = m_Current + m_CurrentUsed;
        m_CurrentUsed += size;
    }
    std::copy(text.utf16(), text.utf16() + size, kept);
    return QStringView(kept, text.size());
}

void SharedTexts::Grow()
{
    std::vector<std::uint64_t> grown(2 * m_Slots.size(), 0);
    const std::size_t mask = grown.size() - 1;
    for (const std::uint64_t held : m_Slots) {
        if (held == 0)
            continue;
        std::size_t slot = (held >> 32U) & mask;
        while (grown[slot] != 0)
            slot = (slot + 1) & mask;
        grown[slot] = held;
    }
    m_Slots = std::move(grown);
}

std::vector<bool> SharedTexts::Containing(QStringView part) const
{
    std::vector<bool> holds(m_Texts.size());
    for (std::size_t index = 0; index < m_Texts.size(); ++index)
        holds[index] = m_Texts[index].contains(part, Qt::CaseInsensitive);
    return holds;
}

void SharedTexts::Rank(const QCollator& collator)
{
    if (m_Ranks.size() == m_Texts.size())
        return;
    // Case folded first: the collators of the C and POSIX locales keep case in their sort keys
    // whatever they are told, and the text columns sort case-blind in every locale.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(m_Texts.size());
    for (const QStringView text : m_Texts)
        keys.push_back(collator.sortKey(text.toString().toCaseFolded()));
    std::vector<std::uint32_t> order(m_Texts.size());
    std::iota(order.begin(), order.end(), 0U);
    std::sort(
        order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return keys[a].compare(keys[b]) < 0; });
    m_Ranks.assign(m_Texts.size(), 0);
    std::uint32_t rank = 0;
    for (std::size_t position = 1; position < order.size(); ++position) {
        if (keys[order[position - 1]].compare(keys[order[position]]) != 0)
            ++rank;
        m_Ranks[order[position]] = rank;
    }
}

} // namespace qm::results
