// SPDX-License-Identifier: MIT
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

namespace {

// The bytes written to it go to a sink; a write the sink refuses fails, and so does every later one.
class SinkDevice : public QIODevice
{
public:
    explicit SinkDevice(std::function<bool(QByteArrayView)> sink) : m_Sink(std::move(sink))
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* bytes, qint64 size) override
    {
        m_Failed = m_Failed || !m_Sink(QByteArrayView(bytes, size));
        return m_Failed ? -1 : size;
    }

private:
    std::function<bool(QByteArrayView)> m_Sink;
    bool m_Failed = false;
};

} // namespace

// A device or a pipe named as the output ("/dev/stdout", a shell's "<(...)") takes the bytes as it
// is: it cannot be replaced, and a file put in its place would hide it.
static QString WriteIntoSpecialFile(const QString& path, const std::function<void(QIODevice&)>& write, FileCalls& calls)
{
    const int file = calls.OpenAt(AT_FDCWD, QFile::encodeName(path).constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC, 0);
    if (file < 0)
        return FileFailure{FileFailure::Kind::System, errno, path}.Reason();
    int error = 0;
    {
        SinkDevice device([&](QByteArrayView bytes) {
            error = WriteAll(calls, file, bytes);
            return error == 0;
        });
        write(device);
    }
    if (calls.Close(file) != 0 && error == 0)
        return FileFailure{FileFailure::Kind::System, errno, path}.Reason();
    return error == 0 ? QString() : FileFailure{FileFailure::Kind::System, error, path}.Reason();
}

QString WriteTextFile(const QString& path, const std::function<void(QIODevice&)>& write, FileCalls& calls)
{
    // A link the user keeps there stays a link: the file it leads to is the one replaced.
    const QFileInfo named(path);
    const QFileInfo target(named.isSymLink() && named.exists() ? named.canonicalFilePath() : path);
    if (target.exists() && !target.isFile() && !target.isDir())
        return WriteIntoSpecialFile(target.filePath(), write, calls);
    const FolderHandle folder = FolderHandle::Open(target.absolutePath(), calls);
    FileReplacement file(folder, target.fileName());
    if (!file.Failed()) {
        SinkDevice device([&](QByteArrayView bytes) { return file.Write(bytes); });
        write(device);
    }
    if (file.Commit())
        return {};
    return file.Failure().Reason();
}

QString WriteTextFile(const QString& path, const QByteArray& text, FileCalls& calls)
{
    return WriteTextFile(
        path, [&](QIODevice& device) { device.write(text); }, calls);
}

} // namespace qm::results
