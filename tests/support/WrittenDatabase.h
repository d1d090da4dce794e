// SPDX-License-Identifier: MIT
// Databases the project writes itself, for tests that must run without ../shared: the sample
// database built with the programs, a history written into a temporary folder, or a generated
// database.
#pragma once

#include "sourcesafe/writer/DatabaseGenerator.h"

#include <QString>
#include <QTemporaryDir>

#include <string>

namespace qm::test {

// The srcsafe.ini of the sample database that the build writes and a first start opens.
QString SampleDatabaseIni();

class WrittenDatabase
{
public:
    // Writes a history of the source tree ("sourcesafe/writer/sample/sample.history",
    // "tests/writer/histories/every-feature.history").
    static WrittenDatabase FromHistory(const std::string& sourcePath);
    // Writes the history of that text, for a test whose database is a few lines.
    static WrittenDatabase FromHistoryText(const std::string& history);
    static WrittenDatabase Generated(const writer::GeneratorOptions& options);

    WrittenDatabase(WrittenDatabase&&) = default;

    QString Root() const { return m_Dir->path() + QStringLiteral("/db"); }
    QString IniPath() const { return Root() + QStringLiteral("/srcsafe.ini"); }
    // The item file (or, with a suffix such as ".a", the data file) of a physical name.
    QString PhysicalFile(const QString& physicalName, const QString& suffix = QString()) const;

private:
    WrittenDatabase();
    std::unique_ptr<QTemporaryDir> m_Dir;
};

} // namespace qm::test
