#include "results/TextFile.h"

#include "common/FileReplacement.h"
#include "common/FolderHandle.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>

namespace qm::results {

QString WithDefaultSuffix(const QString& path, const QString& suffix)
{
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + u'.' + suffix;
}

// A device or a pipe named as the output ("/dev/stdout", a shell's "<(...)") takes the bytes as it
// is: it cannot be replaced, and a file put in its place would hide it.
static QString WriteIntoSpecialFile(const QString& path, const QByteArray& text, FileCalls& calls)
{
    const int file = calls.OpenAt(AT_FDCWD, QFile::encodeName(path).constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC, 0);
    if (file < 0)
        return FileFailure{FileFailure::Kind::System, errno, path}.Reason();
    const int error = WriteAll(calls, file, text);
    if (calls.Close(file) != 0 && error == 0)
        return FileFailure{FileFailure::Kind::System, errno, path}.Reason();
    return error == 0 ? QString() : FileFailure{FileFailure::Kind::System, error, path}.Reason();
}

QString WriteTextFile(const QString& path, const QByteArray& text, FileCalls& calls)
{
    // A link the user keeps there stays a link: the file it leads to is the one replaced.
    const QFileInfo named(path);
    const QFileInfo target(named.isSymLink() && named.exists() ? named.canonicalFilePath() : path);
    if (target.exists() && !target.isFile() && !target.isDir())
        return WriteIntoSpecialFile(target.filePath(), text, calls);
    const FolderHandle folder = FolderHandle::Open(target.absolutePath(), calls);
    FileReplacement file(folder, target.fileName());
    if (file.Write(text) && file.Commit())
        return {};
    return file.Failure().Reason();
}

} // namespace qm::results
