// SPDX-License-Identifier: MIT
#include "tests/support/WrittenDatabase.h"

#include "sourcesafe/writer/HistoryReader.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qm::test {

// Finds the sample database of the build and writes other databases from a history or from
// generator options. Each factory makes an object that owns a new temporary folder, lets the
// writer fill Root() inside it, and hands the object to the caller.
QString SampleDatabaseIni()
{
    return QStringLiteral(QM_SAMPLE_DATABASE_DIR "/srcsafe.ini");
}

WrittenDatabase::WrittenDatabase() : m_Dir(std::make_unique<QTemporaryDir>()) {}

WrittenDatabase WrittenDatabase::FromHistory(const std::string& sourcePath)
{
    std::ifstream in(std::string(QM_SOURCE_DIR) + "/" + sourcePath, std::ios::binary);
    if (!in)
        throw std::runtime_error("history not found: " + sourcePath);
    std::ostringstream text;
    text << in.rdbuf();
    return FromHistoryText(text.str());
}

WrittenDatabase WrittenDatabase::FromHistoryText(const std::string& history)
{
    // The folder lives as long as the returned object; if the writer throws, it goes with this
    // local.
    WrittenDatabase database;
    writer::HistoryReader::Write(history, database.Root().toStdString());
    return database;
}

WrittenDatabase WrittenDatabase::Generated(const writer::GeneratorOptions& options)
{
    WrittenDatabase database;
    writer::DatabaseGenerator::Write(options, database.Root().toStdString());
    return database;
}

QString WrittenDatabase::PhysicalFile(const QString& physicalName, const QString& suffix) const
{
    // Files are spread over folders by first letter, all in lower case: "AAAAAAAB" with ".A" gives
    // data/a/aaaaaaab.a under Root().
    const QString name = physicalName.toLower();
    return Root() + QStringLiteral("/data/") + name.left(1) + QLatin1Char('/') + name + suffix.toLower();
}

} // namespace qm::test
