// SPDX-License-Identifier: MIT
// NameTable: names.dat as it grows. A name that the 34-byte short field cannot hold as it is
// (too long, or with blanks) gets its long or project name there; a file name that is not a DOS
// 8.3 name gets its DOS form, as SourceSafe keeps one for every such name.
#pragma once

#include "sourcesafe/writer/RecordBuffer.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qm::writer {

class NameTable
{
public:
    struct Field
    {
        std::string Short; // code-page bytes for the SSNAME short field
        std::uint32_t Offset = 0;
    };

    // doubleByte: the code page has two-byte characters (cp936, cp950, ...), which are never cut.
    explicit NameTable(bool doubleByte);

    // name: code-page bytes.
    Field Make(const std::string& name, bool isProject);
    // The whole of names.dat: its header record, then the name sets made so far.
    std::vector<std::uint8_t> Bytes() const;

private:
    std::uint32_t AddNameSet(const std::vector<std::pair<std::uint16_t, std::string>>& names);
    std::string Cut(const std::string& text, std::size_t limit) const;
    std::string DosName(const std::string& name);
    std::string MacName(const std::string& name) const;

    bool m_DoubleByte;
    RecordBuffer m_Sets;
    std::map<std::pair<std::string, bool>, Field> m_Known;
    std::map<std::string, int> m_DosCounts;
};

} // namespace qm::writer
