// SPDX-License-Identifier: MIT
#include "app/SampleDatabase.h"

#include <QDir>
#include <QFileInfo>

namespace qm::app {

// Tries the installed layout before the build layout and returns the first file found as a clean
// absolute path: from /usr/bin the first candidate is /usr/share/quillmark/sample/srcsafe.ini.
QString SampleDatabase::IniPathFor(const QString& programFolder)
{
    const QDir folder(programFolder);
    for (const char* relative : {"../share/quillmark/sample/srcsafe.ini", "../sample/srcsafe.ini"}) {
        const QFileInfo ini(folder.filePath(QString::fromLatin1(relative)));
        if (ini.isFile())
            return QDir::cleanPath(ini.absoluteFilePath());
    }
    return {};
}

} // namespace qm::app
