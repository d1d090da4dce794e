// SPDX-License-Identifier: MIT
#include "common/SettingsFileSync.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>
#include <QStringList>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {

namespace {

QString CannotBeWritten(const QString& reason)
{
    return reason.isEmpty()
               ? QCoreApplication::translate("SettingsFileSync", "the file cannot be written")
               : QCoreApplication::translate("SettingsFileSync", "the file cannot be written (%1)").arg(reason);
}

// A second name for a file, beside it, for as long as this lives; no bytes are copied.
class SecondName
{
public:
    explicit SecondName(const QString& path)
    {
        for (int attempt = 0; attempt < 8 && m_Path.isEmpty(); ++attempt) {
            const QString candidate =
                QStringLiteral("%1.%2~").arg(path).arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
            if (::link(QFile::encodeName(path).constData(), QFile::encodeName(candidate).constData()) == 0)
                m_Path = candidate;
            else if (errno != EEXIST)
                return;
        }
    }
    ~SecondName()
    {
        if (!m_Path.isEmpty())
            ::unlink(QFile::encodeName(m_Path).constData());
    }
    SecondName(const SecondName&) = delete;
    SecondName& operator=(const SecondName&) = delete;

    // Empty when the file system gives no second names.
    const QString& Path() const { return m_Path; }

    // The file named so takes path's place again; the second name is then gone.
    void MoveBackTo(const QString& path)
    {
        if (m_Path.isEmpty())
            return;
        const QByteArray kept = QFile::encodeName(m_Path);
        const QByteArray name = QFile::encodeName(path);
        // Renaming one name of a file onto another of the same file leaves both.
        struct stat keptFile
        {
        };
        struct stat named
        {
        };
        if (::stat(kept.constData(), &keptFile) == 0 && ::stat(name.constData(), &named) == 0 &&
            keptFile.st_dev == named.st_dev && keptFile.st_ino == named.st_ino)
            return;
        if (std::rename(kept.constData(), name.constData()) == 0)
            m_Path.clear();
    }

private:
    QString m_Path;
};

bool SameValue(const QVariant& held, const QVariant& read)
{
    // A number is written as its digits and reads back as a text.
    return held == read || held.toString() == read.toString();
}

// Whether the file at path holds what settings holds, read back under a second name, which
// QSettings has not seen, so that it reads the file from the disk.
bool HoldsWhatWasWritten(QSettings& settings, const QString& path)
{
    const bool fallbacks = settings.fallbacksEnabled();
    settings.setFallbacksEnabled(false);
    QStringList held = settings.allKeys();
    bool same = true;
    if (!QFileInfo::exists(path)) {
        same = held.isEmpty();
    } else if (const SecondName check(path); !check.Path().isEmpty()) {
        const QSettings written(check.Path(), QSettings::IniFormat);
        QStringList read = written.allKeys();
        held.sort();
        read.sort();
        same = held == read && written.status() == QSettings::NoError;
        for (qsizetype i = 0; same && i < held.size(); ++i)
            same = SameValue(settings.value(held[i]), written.value(held[i]));
    }
    settings.setFallbacksEnabled(fallbacks);
    return same;
}

// The system's answer to writing a megabyte on at the end of an open file and flushing it to
// the disk; empty when all of it went.
QString WhyWritingFails(int file)
{
    static const char Block[64 * 1024] = {};
    for (int block = 0; block < 16; ++block) {
        if (::write(file, Block, sizeof Block) < 0)
            return qt_error_string(errno);
    }
    return ::fsync(file) != 0 ? qt_error_string(errno) : QString();
}

// Why a write was cut short: the answer to writing on at the end of the file, which is removed
// or replaced afterwards.
QString WhyCutShort(const QString& path)
{
    const int file = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (file < 0)
        return qt_error_string(errno);
    const QString reason = WhyWritingFails(file);
    ::close(file);
    return reason;
}

// Why QSettings could not write the file: the system's answer to opening it for writing, and to
// making and writing a file in its folder.
QString WhyNotWritable(const QString& path)
{
    if (QFileInfo::exists(path)) {
        const int file = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
        if (file < 0)
            return qt_error_string(errno);
        ::close(file);
    }
    QTemporaryFile probe(path + QStringLiteral(".XXXXXX"));
    if (!probe.open())
        return probe.errorString();
    return WhyWritingFails(probe.handle());
}

} // namespace

QString SyncSettingsFile(QSettings& settings)
{
    const QString path = settings.fileName();
    const bool existed = QFileInfo::exists(path);
    SecondName old(path);
    // Only a file that is put back or removed afterwards may be written on to learn why.
    const bool replaceable = !existed || !old.Path().isEmpty();
    settings.sync();
    QString failure;
    switch (settings.status()) {
    case QSettings::NoError:
        if (!HoldsWhatWasWritten(settings, path))
            failure = CannotBeWritten(replaceable ? WhyCutShort(path) : QString());
        break;
    case QSettings::AccessError:
        failure = CannotBeWritten(WhyNotWritable(path));
        break;
    case QSettings::FormatError:
        failure = QCoreApplication::translate("SettingsFileSync", "the file is not a settings file");
        break;
    }
    if (failure.isEmpty())
        return {};
    if (existed)
        old.MoveBackTo(path);
    else
        QFile::remove(path);
    return failure;
}

} // namespace qm
