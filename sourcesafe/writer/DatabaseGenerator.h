// SPDX-License-Identifier: MIT
// DatabaseGenerator: a database shaped like real ones, made up from a seed: nested projects and
// a few very large flat ones, text files with CRLF line ends that change a little at each
// check-in, some binary files, labels on projects and files, some deleted and shared files.
// The same options give the same bytes. Users: Admin with an empty password and a handful of
// others, some with passwords (see Users()).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace qm::writer {

struct GeneratorOptions
{
    unsigned Projects = 10; // below the root
    unsigned Files = 100;
    unsigned Versions = 300; // file versions in all, the creation of each file included
    unsigned Labels = 5;
    std::uint64_t Seed = 1;
};

class DatabaseGenerator
{
public:
    // The users every generated database has, with their passwords.
    static const std::vector<std::pair<std::string, std::string>>& Users();

    static void Write(const GeneratorOptions& options, const std::filesystem::path& root);
};

} // namespace qm::writer
