// SPDX-License-Identifier: MIT
#include "app/DialogFolders.h"

#include "common/SettingsStore.h"

#include <QDir>
#include <QFileInfo>

namespace qm::app {

// Maps each kind of dialog to its own setting, through which StartFolder reads and the Remember
// methods write, so the kinds never overwrite each other's folder.
static Setting SettingOf(DialogFolders::Kind kind)
{
    switch (kind) {
    case DialogFolders::Kind::SavedText:
        return Setting::SaveFolder;
    case DialogFolders::Kind::CopiedFiles:
        return Setting::CopyFolder;
    case DialogFolders::Kind::Database:
        break;
    }
    return Setting::DatabaseFolder;
}

DialogFolders::DialogFolders(SettingsStore& store) : m_Store(store) {}

QString DialogFolders::StartFolder(Kind kind) const
{
    const QString stored = m_Store.GetString(SettingOf(kind));
    // A stored folder that is gone is passed over but not erased, so it serves again once it is
    // back.
    if (!stored.isEmpty() && QFileInfo(stored).isDir())
        return stored;
    return QDir::homePath();
}

void DialogFolders::RememberFileFolder(Kind kind, const QString& file)
{
    if (!file.isEmpty())
        RememberFolder(kind, QFileInfo(file).absolutePath());
}

void DialogFolders::RememberFolder(Kind kind, const QString& folder)
{
    // Stored absolute, since a relative path would later be resolved against another working
    // folder.
    if (!folder.isEmpty())
        m_Store.WriteString(SettingOf(kind), QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
}

} // namespace qm::app
