/*
 * Opens a database step by step and marks where an outer call begins and ends. Open follows the
 * ini to the data folder, loads the names, settles the code page, logs in and then checks that the
 * root is a project. Nested scopes share one call number, which GetItem compares with the number
 * stored in a kept item.
 */
#include "sourcesafe/engine/Database.h"

#include "sourcesafe/engine/CodePageGuess.h"

namespace qm::engine {

namespace fs = std::filesystem;

Database::CallScope::CallScope(Database& database) : m_Database(database)
{
    // A scope around two lookups takes m_OpenCalls through 1, 2, 1, 2, 1, yet m_Call rises once.
    if (m_Database.m_OpenCalls++ == 0) {
        ++m_Database.m_Call;
        m_Database.m_Files.Refresh();
    }
}

Database::CallScope::~CallScope()
{
    --m_Database.m_OpenCalls;
}

std::unique_ptr<Database> Database::Open(const fs::path& iniPath,
                                         const std::string& userName,
                                         const std::string& password,
                                         const std::string& codePage)
{
    std::unique_ptr<Database> database(new Database());
    const bool guess = codePage == AutomaticCodePage;
    database->m_CodePage = CodePage(guess ? "cp1252" : codePage);
    database->LoadIni(iniPath, 0);

    const std::optional<std::string> dataPath = database->m_Ini.Value("", "Data_Path");
    if (!dataPath || dataPath->empty())
        throw SourceSafeError(ErrorCode::BadIni, "srcsafe.ini names no Data_Path", iniPath.string());
    const std::optional<fs::path> data = database->ResolvePath(*dataPath);
    std::error_code error;
    if (!data || !fs::is_directory(*data, error))
        throw SourceSafeError(ErrorCode::MissingData, "data folder not found", *dataPath);
    database->m_DataPath = *data;
    database->LoadNames();
    // The guess needs the loaded names; the ini is then parsed again because its first parse used
    // cp1252.
    if (guess) {
        database->m_CodePage = CodePage(GuessCodePage(database->NameBytes()));
        database->LoadIni(iniPath, 0);
    }

    database->LogIn(userName, password);

    if (!database->IsProject(std::string(format::RootPhysicalName)))
        throw SourceSafeError(ErrorCode::Corrupt, "the root is not a project", std::string(format::RootPhysicalName));
    return database;
}

} // namespace qm::engine
