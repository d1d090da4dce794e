// SPDX-License-Identifier: MIT
#include "tests/writer/HistoryTestSupport.h"

#include "sourcesafe/engine/Database.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

namespace qm::writer::test {

namespace fs = std::filesystem;

// Gives the writer tests a folder that lives as long as its object, and turns a database into text
// that can be compared as one string. ListDatabase opens the database, writes the user line and
// hands the root to List, which recurses through the projects. List relies on Escaped and Date to
// keep each version on one line and independent of the machine.
TemporaryFolder::TemporaryFolder()
{
    // mkdtemp needs the six X at the end and replaces them in place, so after the call pattern
    // holds the real name.
    std::string pattern = (fs::temp_directory_path() / "qm-writer-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder");
    m_Path = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code error;
    // The overload with an error code reports a failure instead of throwing it; an exception
    // leaving a destructor would end the program.
    fs::remove_all(m_Path, error);
}

// Line ends and control bytes are spelled out so that a text cannot break the listing's lines. The
// backslash is doubled to keep a written \n apart from a real line end. A tab, byte 0x09, becomes
// \x09.
static std::string Escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        // Bytes from 0x80 up may be negative as char; unsigned, they stay above 0x20 and pass
        // through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\\')
            out += "\\\\";
        else if (byte < 0x20)
            out += "\\x" + std::string(1, "0123456789abcdef"[byte >> 4]) + "0123456789abcdef"[byte & 15];
        else
            out += c;
    }
    return out;
}

static std::string Date(std::int64_t seconds)
{
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    // UTC, so the listing does not depend on the time zone of the machine.
    gmtime_r(&time, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

static void List(engine::Database& database,
                 const std::string& physical,
                 const std::string& path,
                 bool isProject,
                 bool deleted,
                 std::ostringstream& out)
{
    out << (isProject ? "project " : "file ") << path << (deleted ? " (deleted)" : "") << "\n";
    const engine::VersionList versions = database.Versions(physical);
    for (const engine::ItemVersion& version : *versions) {
        out << "  " << version.VersionNumber << " | " << version.User << " | " << Date(version.Time) << " | "
            << version.Action << " | " << Escaped(version.Comment);
        if (!version.Label.empty() || !version.LabelComment.empty())
            out << " | label " << version.Label << " | " << Escaped(version.LabelComment);
        if (!isProject) {
            const engine::ContentBytes content = database.Content(physical, version.VersionNumber);
            out << " | content " << Escaped(std::string(content->begin(), content->end()));
        }
        out << "\n";
    }
    if (!isProject)
        return;
    // Children inherit the deleted mark of their project. The root path already ends in a slash,
    // so A becomes $/A, while a.txt below it becomes $/A/a.txt.
    for (const engine::ChildItem& child : *database.Children(physical))
        List(database,
             child.Physical,
             (path == "$/" ? path : path + "/") + child.Name,
             child.IsProject,
             deleted || child.Deleted,
             out);
}

std::string ListDatabase(const fs::path& root, const std::string& codePage)
{
    const auto database = engine::Database::Open(root / "srcsafe.ini", "Admin", {}, codePage);
    std::ostringstream out;
    out << "users";
    for (const std::string& user : database->UserNames())
        out << " " << user;
    out << "\n";
    List(*database, "AAAAAAAA", "$/", true, false, out);
    return out.str();
}

std::string ReadSourceFile(const std::string& relativePath)
{
    std::ifstream in(fs::path(QM_WRITER_TEST_SOURCE_DIR) / relativePath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace qm::writer::test
