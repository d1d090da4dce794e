// SPDX-License-Identifier: MIT
// StandInProgram: a small shell script a test writes in place of an external program (a
// difference tool, SourceSafe Explorer); each run records its arguments one per line, its
// environment and its /proc command line, so that the test can see exactly what it was given.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qm::test {

class StandInProgram
{
public:
    // Writes the script as folder/name, executable unless asked otherwise.
    StandInProgram(const QString& folder, const QString& name, bool executable = true);

    QString Path() const { return m_Path; }

    // Waits up to a few seconds for a run to finish recording; false when none did.
    bool WaitForRun() const;
    bool HasRun() const;
    QStringList Arguments() const;
    // The recorded environment, "NAME=value" per line.
    QStringList Environment() const;
    // The value of one variable of the recorded environment; empty when it was not set.
    QString EnvironmentValue(const QString& name) const;
    // The bytes of /proc/PID/cmdline of the run: every argument, separated by NUL.
    QByteArray CommandLine() const;

private:
    QByteArray Recorded(const char* suffix) const;

    QString m_Path;
};

} // namespace qm::test
