// SPDX-License-Identifier: MIT
// UserFile: um.dat, the users of a database with their password hashes, and the hash itself.
#pragma once

#include "sourcesafe/engine/ByteCursor.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm::engine {

struct UserEntry
{
    std::string Name; // code-page bytes
    std::uint16_t PasswordHash = 0;
    std::uint16_t Flags = 0;
};

struct UserList
{
    std::vector<UserEntry> Users;
    // One line for each record that could not be read, and for a file shorter than its count.
    std::vector<std::string> Damage;
};

// The users of um.dat in file order: as many UU records as its header counts. Records past the
// count are not read (but named in Damage, since a count can also be short); a damaged record
// costs only its own user. Corrupt when the file is not a user file at all, Unsupported when it
// is one of SourceSafe's older format.
UserList ReadUserFile(Bytes file, const std::string& fileName);

// The stored form of a password given as code-page bytes: upper-cased, padded with the filler
// to 15 bytes, each byte XOR 0x96 weighted by its position.
std::uint16_t PasswordHash(std::string_view password);

} // namespace qm::engine
