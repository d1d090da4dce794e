// SPDX-License-Identifier: MIT
// SharedTexts: the texts of one column of the results, each distinct text held once. Rows hold
// the index of their text; a report of a million versions has a few thousand names and users.
#pragma once

#include <QCollator>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <vector>

namespace qm::results {

class SharedTexts
{
public:
    SharedTexts();
    SharedTexts(const SharedTexts&) = delete;
    SharedTexts& operator=(const SharedTexts&) = delete;

    // The index of the text, added when it is new. The empty text is always index 0.
    std::uint32_t Intern(QStringView text);
    // How many distinct texts there are, the empty one included.
    std::uint32_t Count() const { return static_cast<std::uint32_t>(m_Texts.size()); }
    // A text by its index: valid until the table is cleared.
    QStringView Text(std::uint32_t index) const { return m_Texts[index]; }

    // Per index, whether the text holds the part, case ignored: a filter asks once per distinct
    // text, then looks up each row's index.
    std::vector<bool> Containing(QStringView part) const;

    // Brings the sort ranks up to the texts: equal ranks for texts the collator (which is told
    // to ignore case) finds equal, lower ranks first. Recomputed for all texts when texts were
    // added since, as a new text may fall between any two.
    void Rank(const QCollator& collator);
    // A text's rank after Rank; texts added since have none.
    bool Ranked(std::uint32_t index) const { return index < m_Ranks.size(); }
    std::uint32_t RankOf(std::uint32_t index) const { return m_Ranks[index]; }
    // Forgets the ranks, when the collation changes.
    void ForgetRanks() { m_Ranks.clear(); }

    // Only the empty text remains.
    void Clear();

private:
    // Copies the text into the current block, or a block of its own when it is long.
    QStringView Keep(QStringView text);
    void Grow();
    // The slot of the text in the hash table, or of the empty slot where it would go.
    std::size_t SlotOf(QStringView text, std::uint32_t hash) const;

    // The characters live in blocks that never move, so that the views stay valid as texts are
    // added; a growing array would copy all of them (and need twice their memory meanwhile).
    std::vector<std::unique_ptr<char16_t[]>> m_Blocks;
    char16_t* m_Current = nullptr;
    std::size_t m_CurrentUsed = 0;
    std::vector<QStringView> m_Texts;
    // Open addressing: the text's index and hash in each slot, 0 for an empty slot.
    std::vector<std::uint64_t> m_Slots;
    std::vector<std::uint32_t> m_Ranks;
    // The index Intern gave last.
    std::uint32_t m_Last = 0;
};

} // namespace qm::results
