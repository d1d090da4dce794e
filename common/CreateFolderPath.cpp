#include "common/CreateFolderPath.h"

#include "common/Text.h"

#include <QDir>
#include <QFileInfo>

namespace qm {

bool CreateFolderPath(const QString& path)
{
    if (QFileInfo(path).isDir())
        return true;
    QString folder = TrimEnd(path);
    if (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    if (folder.isEmpty())
        return false;
    // mkpath creates level by level from the root and fails where a level is a file.
    return QDir().mkpath(folder);
}

} // namespace qm
