// SPDX-License-Identifier: MIT
#include "tests/support/FixtureCopy.h"

#include "tests/support/FixturePaths.h"

#include <QDir>
#include <QFile>

#include <filesystem>

namespace qm::test {

// The fixtures are read-only on disk and copies keep their modes; tests must be able to change the
// copy and the temporary folder must be able to remove it, whoever runs the tests.
static void MakeWritable(const std::filesystem::path& root, std::error_code& error)
{
    using std::filesystem::perms;
    // The root comes first, since its owner needs read and search rights before the iterator can
    // list it.
    std::filesystem::permissions(root, perms::owner_all, std::filesystem::perm_options::add, error);
    // The iterator enters a subfolder only when it advances, after the body has given that folder
    // its rights.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root, error)) {
        // Folders also need the execute bit, without which nothing inside them can be reached.
        const perms wanted = entry.is_directory() ? perms::owner_all : perms::owner_read | perms::owner_write;
        std::filesystem::permissions(entry.path(), wanted, std::filesystem::perm_options::add, error);
        if (error)
            return;
    }
}

// An absent fixture gives an empty ini path, which the other constructor turns into an invalid
// copy.
FixtureCopy::FixtureCopy(const std::string& database) : FixtureCopy(FixtureIni(database), database) {}

FixtureCopy::FixtureCopy(const std::filesystem::path& ini, const std::string& name)
{
    // Leaves m_Root empty and m_Valid false, so check IsValid() before using any path.
    if (ini.empty() || !m_Dir.isValid())
        return;
    m_Root = QDir(m_Dir.path()).filePath(QString::fromStdString(name));
    std::error_code error;
    const std::filesystem::path target = m_Root.toStdString();
    // Copies the whole folder that holds the ini, subfolders included, not just the ini.
    std::filesystem::copy(ini.parent_path(), target, std::filesystem::copy_options::recursive, error);
    if (!error)
        MakeWritable(target, error);
    // Covers both steps: error holds a failure of the copy or, after a good copy, one from
    // MakeWritable.
    m_Valid = !error;
}

QString FixtureCopy::IniPath() const
{
    return FilePath(QStringLiteral("srcsafe.ini"));
}

QString FixtureCopy::FilePath(const QString& relativePath) const
{
    return QDir(m_Root).filePath(relativePath);
}

QString FixtureCopy::PhysicalFile(const QString& physicalName, const QString& suffix) const
{
    // Lower case matters where file names are case-sensitive: "CAAAAAAA" with ".a" becomes
    // data/c/caaaaaaa.a.
    const QString name = physicalName.toLower();
    return FilePath(QStringLiteral("data/") + name.left(1) + QStringLiteral("/") + name + suffix);
}

QString FixtureCopy::DataFile(const QString& physicalName) const
{
    // Picks ".b" only when it stands alone; with neither file present the ".a" path comes back, so
    // the result may name no file.
    const QString b = PhysicalFile(physicalName, QStringLiteral(".b"));
    return QFile::exists(b) && !QFile::exists(PhysicalFile(physicalName, QStringLiteral(".a")))
               ? b
               : PhysicalFile(physicalName, QStringLiteral(".a"));
}

QByteArray FixtureCopy::Read(const QString& path) const
{
    // absoluteFilePath leaves an absolute path as it is, which is why both relative paths and
    // those from FilePath work here.
    QFile file(QDir(m_Root).absoluteFilePath(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool FixtureCopy::Write(const QString& path, const QByteArray& bytes) const
{
    QFile file(QDir(m_Root).absoluteFilePath(path));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

bool FixtureCopy::Remove(const QString& path) const
{
    return QFile::remove(QDir(m_Root).absoluteFilePath(path));
}

} // namespace qm::test
