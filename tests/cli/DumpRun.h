// SPDX-License-Identifier: MIT
// Runs the real quillmark-dump executable and keeps what it printed, for the dump's tests.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace qm::test {

struct DumpRun
{
    bool Finished = false; // started and ended within the time limit
    bool Crashed = false;  // ended by a signal
    int ExitCode = -1;
    QByteArray Output;
    QByteArray Errors;

    // How the run ended, with the start of its standard error, for failure messages.
    QString Describe() const;
    // Standard error holds exactly one non-empty line.
    bool HasOneErrorLine() const;
};

// The fixture's srcsafe.ini as an argument for the dump; empty when the fixture is absent.
QString FixtureIniArgument(const std::string& database);

// Runs quillmark-dump with these arguments, writing input to its standard input.
DumpRun RunDump(const QStringList& arguments, const QByteArray& input = QByteArray(), int timeoutMs = 300000);

// The dump's JSON document; an empty object and a reason in error when the output is not one.
QJsonObject ParseDump(const DumpRun& run, QString* error);

// The item of the dump at that "$/" path; an empty object when it lists none.
QJsonObject FindItem(const QJsonObject& dump, const QString& path);
// The item's own "error", or one on any of its versions.
bool HasError(const QJsonObject& item);

} // namespace qm::test
