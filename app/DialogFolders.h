// SPDX-License-Identifier: MIT
// DialogFolders: where each kind of file dialog starts: in the folder last used for that kind,
// kept in the settings store, or else in the home folder (never in the program's working
// folder, which may be anything).
#pragma once

#include <QString>

namespace qm {
class SettingsStore;
}

namespace qm::app {

class DialogFolders
{
public:
    enum class Kind
    {
        SavedText,   // Save As of the text, XML and HTML forms
        CopiedFiles, // Copy Files to Folder
        Database,    // browsing for a srcsafe.ini
    };

    explicit DialogFolders(SettingsStore& store);

    // The folder last used for the kind while it still exists, else the home folder.
    QString StartFolder(Kind kind) const;
    // Remembers the folder that holds a chosen file; an empty path (a cancelled dialog) is passed
    // over.
    void RememberFileFolder(Kind kind, const QString& file);
    // Remembers a chosen folder itself.
    void RememberFolder(Kind kind, const QString& folder);

private:
    SettingsStore& m_Store;
};

} // namespace qm::app
