// SPDX-License-Identifier: MIT
// CopyFilesCommand: "Copy Files to Folder": the selected rows' versions fetched into a folder the
// user chooses, with or without the project structure, then one message on what was not copied.
#pragma once

#include "app/DialogFolders.h"
#include "sourcesafe/SourceSafeSession.h"

#include <QString>

#include <memory>

class QWidget;

namespace qm::results {
class ResultsList;
}

namespace qm::app {

class CopyFilesCommand
{
public:
    // The session is the one that produced the rows; it is held until the copy ends. The folder
    // dialog starts where the last copy went.
    CopyFilesCommand(QWidget& window,
                     const results::ResultsList& results,
                     std::shared_ptr<const sourcesafe::SourceSafeSession> session,
                     DialogFolders& folders);

    void CopyFilesToFolder();

    static constexpr const char* FolderTitle =
        QT_TRANSLATE_NOOP("CopyFilesCommand", "Select the folder to which you want to copy the matching files");
    static constexpr const char* RetainQuestion =
        QT_TRANSLATE_NOOP("CopyFilesCommand",
                          "Do you want to retain the folder structure of the matching files?\n\n"
                          "Selecting 'No' will flatten the folder structure");
    // Beyond this many rows the copy shows its progress, with a Cancel button.
    static constexpr int FewRows = 3;

private:
    QWidget& m_Window;
    const results::ResultsList& m_Results;
    std::shared_ptr<const sourcesafe::SourceSafeSession> m_Session;
    DialogFolders& m_Folders;
};

} // namespace qm::app
