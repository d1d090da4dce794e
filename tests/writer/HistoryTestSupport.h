// SPDX-License-Identifier: MIT
// Helpers of the writer's tests: a temporary folder, and a listing of everything the engine reads
// from a database (every item, every version with its texts and content) to compare with.
#pragma once

#include <filesystem>
#include <string>

namespace qm::writer::test {

class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

// One line per item and per version, items depth-first from $/ in the database's order.
std::string ListDatabase(const std::filesystem::path& root, const std::string& codePage);

// The text of a file beside this test's sources (histories/...).
std::string ReadSourceFile(const std::string& relativePath);

} // namespace qm::writer::test
