// SPDX-License-Identifier: MIT
// NamesFile: names.dat, the long, DOS and project names of items whose short name field is not
// enough. Name sets are parsed when asked for, by the offset an SSNAME gives.
#pragma once

#include "sourcesafe/engine/ByteCursor.h"
#include "sourcesafe/engine/SsName.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm::engine {

class NamesFile
{
public:
    // An empty names file: every name is its short form.
    NamesFile() = default;
    // bytes: the whole of names.dat, kept alive by the caller's shared pointer. Corrupt when it
    // does not begin with its header record.
    NamesFile(std::shared_ptr<const std::vector<std::uint8_t>> bytes, std::string fileName);

    // The name of the given kind in the SN record at offset, if there is such a record and name.
    std::optional<std::string> Find(std::uint32_t offset, std::uint16_t kind) const;
    // Whether the file was read and ends at its header, holding no name set.
    bool HoldsNoNames() const;
    // Every name of every name set, in file order, as far as the sets can be read.
    std::vector<std::string> AllNames() const;
    // The name an item shows: its project or long file name from names.dat, else (also when the
    // name set it points at is damaged or missing) the short name.
    std::string Resolve(const SsName& name, bool isProject) const;

private:
    std::shared_ptr<const std::vector<std::uint8_t>> m_Bytes;
    std::string m_FileName;
};

} // namespace qm::engine
