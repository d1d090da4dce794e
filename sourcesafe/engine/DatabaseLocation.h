// SPDX-License-Identifier: MIT
// DatabaseLocation: where a database's files lie. Reads srcsafe.ini (following a client-side one
// that only includes the real one), finds its data folder, resolves the paths the ini files give
// (a Windows drive or share path by its last folder beside srcsafe.ini) and the path of each
// physical file, whatever the case of its name on disk.
#pragma once

#include "sourcesafe/engine/CodePage.h"
#include "sourcesafe/engine/FileStore.h"
#include "sourcesafe/engine/IniFile.h"

#include <filesystem>
#include <optional>
#include <string>

namespace qm::engine {

class DatabaseLocation
{
public:
    explicit DatabaseLocation(FileStore& files) : m_Files(files) {}

    // Reads the srcsafe.ini at iniPath in that code page, or the one it includes. BadIni when
    // there is none to read.
    void ReadIni(const std::filesystem::path& iniPath, const CodePage& codePage);
    // Finds the data folder that srcsafe.ini names: BadIni when it names none, MissingData when
    // it is not there.
    void FindDataFolder(const std::filesystem::path& iniPath);

    const IniFile& Ini() const { return m_Ini; }
    // The bytes of the srcsafe.ini that names the data folder.
    const FileBytes& IniBytes() const { return m_IniBytes; }
    const std::filesystem::path& DataPath() const { return m_DataPath; }

    // A path as an ini file gives it, relative to the folder of srcsafe.ini; none when a folder
    // on the way is missing.
    std::optional<std::filesystem::path> ResolvePath(const std::string& value) const;
    // The item file of a physical name (ext empty) or its data file: Corrupt for a name that is
    // no physical name, MissingData naming the file looked for when it is not there.
    std::filesystem::path PhysicalPath(const std::string& physical, const std::string& ext) const;

private:
    void LoadIni(const std::filesystem::path& iniPath, const CodePage& codePage, int depth);

    FileStore& m_Files;
    std::filesystem::path m_Root; // the folder of srcsafe.ini
    IniFile m_Ini;
    FileBytes m_IniBytes;
    std::filesystem::path m_DataPath;
};

// Whether a name has the form of a physical name: eight capital letters.
bool IsPhysicalName(const std::string& name);

} // namespace qm::engine
