// SPDX-License-Identifier: MIT
// FuzzedDatabase: the files of a small database written from a fuzzer's input into a private
// folder: srcsafe.ini, users, um.dat, names.dat and the item and data files of four items. The
// input is the files one after another, each a u8 index into the table of files, a u32 length
// and its bytes (fuzz/MakeSeeds.py writes such inputs). Records laid end to end get their CRCs
// recomputed, since mutated inputs almost never keep them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace qm::fuzz {

// Writes the input's files, replacing those of the previous input; the srcsafe.ini path.
std::filesystem::path WriteFuzzedDatabase(const std::uint8_t* data, std::size_t size);

} // namespace qm::fuzz
