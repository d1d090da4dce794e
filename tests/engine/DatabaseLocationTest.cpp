// SPDX-License-Identifier: MIT
// DatabaseLocation alone, on ini files laid out in a temporary folder: which srcsafe.ini is read,
// which data folder it names, and the paths of physical files whatever their case on disk.
#include "sourcesafe/engine/DatabaseLocation.h"
#include "tests/support/SourceSafeFailure.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace qm::test {
namespace {

namespace fs = std::filesystem;
using engine::DatabaseLocation;
using engine::ErrorCode;

// Lays out small databases as plain files and runs the two steps that locate one: ReadIni on the
// ini path, then FindDataFolder on the same path. Paths are asked for after both steps have
// passed. The first test walks a table of good and bad ini layouts; the second checks how a
// physical name becomes a path in a folder named by its first letter. WriteText makes missing
// parent folders first, since opening a stream does not create them.
void WriteText(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

struct LocationRow
{
    const char* Name;
    std::vector<std::pair<const char*, const char*>> Files; // path below the folder, text
    const char* Ini;                                        // the srcsafe.ini opened
    std::optional<ErrorCode> Failure;                       // none: it finds the data folder
    const char* DataFolder;                                 // below the folder
};

TEST(DatabaseLocation, FindsTheDataFolderThatTheIniNames)
{
    // A relative Data_Path counts from the ini that holds it, not from the one opened:
    // client/srcsafe.ini leads to server/data. Of a share path the last part is looked for beside
    // the ini, which gives db/data.
    const LocationRow rows[] = {
        {"beside the ini", {{"db/srcsafe.ini", "Data_Path = data\n"}}, "db/srcsafe.ini", std::nullopt, "db/data"},
        {"through a client-side include",
         {{"client/srcsafe.ini", "#include ../server/srcsafe.ini\n"}, {"server/srcsafe.ini", "Data_Path = data\n"}},
         "client/srcsafe.ini",
         std::nullopt,
         "server/data"},
        {"a share path by its last folder",
         {{"db/srcsafe.ini", "Data_Path = \\\\server\\vss\\data\n"}},
         "db/srcsafe.ini",
         std::nullopt,
         "db/data"},
        {"in another case", {{"db/srcsafe.ini", "Data_Path = DATA\n"}}, "db/srcsafe.ini", std::nullopt, "db/data"},
        {"no Data_Path", {{"db/srcsafe.ini", "Users_Txt = users.txt\n"}}, "db/srcsafe.ini", ErrorCode::BadIni, ""},
        {"no such folder",
         {{"db/srcsafe.ini", "Data_Path = elsewhere\n"}},
         "db/srcsafe.ini",
         ErrorCode::MissingData,
         ""},
        {"an include of a Windows path",
         {{"db/srcsafe.ini", "#include \\\\server\\vss\\srcsafe.ini\n"}},
         "db/srcsafe.ini",
         ErrorCode::BadIni,
         ""},
        {"includes without end",
         {{"db/srcsafe.ini", "#include srcsafe.ini\n"}},
         "db/srcsafe.ini",
         ErrorCode::BadIni,
         ""},
        {"no ini at all", {}, "db/srcsafe.ini", ErrorCode::BadIni, ""},
    };
    for (const LocationRow& row : rows) {
        SCOPED_TRACE(row.Name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const fs::path root = dir.path().toStdString();
        // Both data folders exist for each row, so a row that must fail does so through its ini
        // and not for want of a folder; elsewhere is the name that nothing creates.
        fs::create_directories(root / "db" / "data");
        fs::create_directories(root / "server" / "data");
        for (const auto& [path, text] : row.Files)
            WriteText(root / path, text);
        engine::FileStore files;
        DatabaseLocation location(files);
        try {
            location.ReadIni(root / row.Ini, engine::CodePage("cp1252"));
            location.FindDataFolder(root / row.Ini);
            EXPECT_FALSE(row.Failure.has_value()) << "found a data folder although it should not";
            // Canonical paths compare equal although one side may hold a .. from the include or a
            // link in the temporary folder's path.
            EXPECT_EQ(fs::canonical(location.DataPath()), fs::canonical(root / row.DataFolder));
        } catch (const engine::SourceSafeError& failure) {
            // No row expects Io, so it serves as the code to compare with when a row that should
            // succeed is refused.
            EXPECT_EQ(failure.Code(), row.Failure.value_or(ErrorCode::Io)) << failure.what();
        }
    }
}

TEST(DatabaseLocation, FindsPhysicalFilesWhateverTheirCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const fs::path root = dir.path().toStdString();
    WriteText(root / "srcsafe.ini", "Data_Path = data\n");
    // One folder and file in lower case and one in upper case, so that neither spelling can be
    // assumed when the path is put together.
    WriteText(root / "data" / "a" / "aaaaaaaa", "item");
    WriteText(root / "data" / "B" / "BAAAAAAA.A", "data");
    engine::FileStore files;
    DatabaseLocation location(files);
    location.ReadIni(root / "srcsafe.ini", engine::CodePage("cp1252"));
    location.FindDataFolder(root / "srcsafe.ini");

    EXPECT_EQ(location.PhysicalPath("AAAAAAAA", ""), location.DataPath() / "a" / "aaaaaaaa");
    EXPECT_EQ(location.PhysicalPath("BAAAAAAA", "a"), location.DataPath() / "B" / "BAAAAAAA.A");
    ExpectFailure([&] { location.PhysicalPath("CAAAAAAA", ""); }, ErrorCode::MissingData, "CAAAAAAA");
    try {
        // The message is compared here, so the exception is caught by hand; ADD_FAILURE covers a
        // call that returns.
        location.PhysicalPath("CAAAAAAA", "b");
        ADD_FAILURE() << "a missing file was found";
    } catch (const engine::SourceSafeError& failure) {
        EXPECT_EQ(failure.Message(), "physical file missing: data/c/caaaaaaa.b") << "the file as it is looked for";
    }
    // Malformed names are Corrupt rather than MissingData: lower case, seven characters, and two
    // of nine characters with a slash. The first is refused even though a/aaaaaaaa is on disk.
    for (const char* name : {"aaaaaaaa", "AAAAAAA", "AAAAAAAA/", "../AAAAAA"}) {
        SCOPED_TRACE(name);
        ExpectFailure([&] { location.PhysicalPath(name, ""); }, ErrorCode::Corrupt);
    }
    ExpectFailure([&] { location.PhysicalPath("AAAAAAAA", "ab"); }, ErrorCode::Corrupt);
}

} // namespace
} // namespace qm::test
