// SPDX-License-Identifier: MIT
// A writable copy of a fixture database (or of one a test wrote) in a temporary folder, for tests
// that damage a database: the fixtures themselves are never changed.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <filesystem>
#include <string>

namespace qm::test {

class FixtureCopy
{
public:
    // Copies the named fixture (tiny, small, medium); IsValid() is false when that failed.
    explicit FixtureCopy(const std::string& database);
    // Copies the database of that srcsafe.ini into a folder called name.
    FixtureCopy(const std::filesystem::path& ini, const std::string& name);

    bool IsValid() const { return m_Valid; }
    // The folder of the copy, holding srcsafe.ini.
    QString Root() const { return m_Root; }
    QString IniPath() const;
    // A path inside the copy, relative to its root ("data/um.dat").
    QString FilePath(const QString& relativePath) const;
    // The item file of a physical name ("CAAAAAAA" -> data/c/caaaaaaa); suffix ".a" or ".b" for
    // the data files.
    QString PhysicalFile(const QString& physicalName, const QString& suffix = QString()) const;
    // The data file of a physical name: whichever of ".a" and ".b" the copy holds (".a" when both).
    QString DataFile(const QString& physicalName) const;

    // These take a path relative to the root or one that FilePath/PhysicalFile gave.
    QByteArray Read(const QString& path) const;
    // Replaces a file of the copy; false when it cannot be written.
    bool Write(const QString& path, const QByteArray& bytes) const;
    bool Remove(const QString& path) const;

private:
    QTemporaryDir m_Dir;
    QString m_Root;
    bool m_Valid = false;
};

} // namespace qm::test
