// SPDX-License-Identifier: MIT
#include "tests/support/StandInProgram.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace qm::test {

// Writes a shell script that records its arguments, environment and command line in files beside
// itself, and reads those records back. The script creates ".done" last, so a test calls
// WaitForRun before it reads. A record that cannot be opened reads as empty.
StandInProgram::StandInProgram(const QString& folder, const QString& name, bool executable)
    : m_Path(folder + QLatin1Char('/') + name)
{
    // The records are written under other names first, so that a half-written one is never read.
    const QByteArray script = "#!/bin/sh\n"
                              "out='" +
                              m_Path.toUtf8() +
                              "'\n"
                              ": > \"$out.args.part\"\n"
                              "for argument in \"$@\"; do printf '%s\\n' \"$argument\" >> \"$out.args.part\"; done\n"
                              "env > \"$out.env.part\"\n"
                              "cat /proc/$$/cmdline > \"$out.cmdline.part\"\n"
                              "mv \"$out.args.part\" \"$out.args\"\n"
                              "mv \"$out.env.part\" \"$out.env\"\n"
                              "mv \"$out.cmdline.part\" \"$out.cmdline\"\n"
                              ": > \"$out.done\"\n";
    QFile file(m_Path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(script);
    // Closed before anyone starts it, since Linux refuses to execute a file that is open for
    // writing.
    file.close();
    QFile::Permissions rights = QFile::ReadOwner | QFile::WriteOwner;
    // Without this right the file exists but cannot be started.
    if (executable)
        rights |= QFile::ExeOwner;
    file.setPermissions(rights);
}

bool StandInProgram::HasRun() const
{
    return QFileInfo::exists(m_Path + QStringLiteral(".done"));
}

bool StandInProgram::WaitForRun() const
{
    // Gives up after ten seconds, looking every 10 ms.
    const QDeadlineTimer deadline(10000);
    while (!HasRun()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(10);
    }
    return true;
}

QByteArray StandInProgram::Recorded(const char* suffix) const
{
    QFile file(m_Path + QLatin1String(suffix));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList StandInProgram::Arguments() const
{
    QStringList arguments = QString::fromUtf8(Recorded(".args")).split(QLatin1Char('\n'));
    // Each argument ends with a line feed, which leaves one empty piece after the last. Dropping
    // just that one keeps a real empty argument: "a\n\n" gives "a" and "".
    if (!arguments.isEmpty() && arguments.last().isEmpty())
        arguments.removeLast();
    return arguments;
}

QStringList StandInProgram::Environment() const
{
    return QString::fromUtf8(Recorded(".env")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString StandInProgram::EnvironmentValue(const QString& name) const
{
    // The "=" keeps a longer name with the same beginning from matching.
    const QString prefix = name + QLatin1Char('=');
    for (const QString& line : Environment()) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    }
    return {};
}

QByteArray StandInProgram::CommandLine() const
{
    // The raw bytes from /proc, with a NUL after each argument and the shell that runs the script
    // in front.
    return Recorded(".cmdline");
}

} // namespace qm::test
