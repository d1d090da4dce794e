// SPDX-License-Identifier: MIT
#include "tests/cli/DumpRun.h"

#include "tests/support/FixturePaths.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QProcess>

namespace qm::test {

// The exit code is shown only for a run that ended by itself. The error text is cut at 2000 bytes
// to keep failure messages readable.
QString DumpRun::Describe() const
{
    QString state;
    if (!Finished)
        state = QStringLiteral("did not finish");
    else if (Crashed)
        state = QStringLiteral("crashed");
    else
        state = QStringLiteral("exit status %1").arg(ExitCode);
    return state + QStringLiteral(", stderr: ") + QString::fromUtf8(Errors.left(2000));
}

bool DumpRun::HasOneErrorLine() const
{
    // One final line end is allowed. "x" and "x\n" pass; "", "\n", "x\ny" and "x\n\n" do not.
    QByteArray text = Errors;
    if (text.endsWith('\n'))
        text.chop(1);
    return !text.trimmed().isEmpty() && !text.contains('\n');
}

QString FixtureIniArgument(const std::string& database)
{
    return QString::fromStdString(FixtureIni(database).string());
}

DumpRun RunDump(const QStringList& arguments, const QByteArray& input, int timeoutMs)
{
    QProcess process;
    process.start(QStringLiteral(QM_DUMP_EXECUTABLE), arguments);
    DumpRun run;
    if (!process.waitForStarted())
        return run;
    process.write(input);
    // Gives the program its end of input. One that reads on would otherwise wait until the
    // timeout.
    process.closeWriteChannel();
    run.Finished = process.waitForFinished(timeoutMs);
    if (!run.Finished) {
        process.kill();
        // Waits for the killed process to end, so that its status and output can be read below.
        // Crashed is then set as well, which is why Describe asks for Finished first.
        process.waitForFinished();
    }
    run.Crashed = process.exitStatus() == QProcess::CrashExit;
    run.ExitCode = process.exitCode();
    run.Output = process.readAllStandardOutput();
    run.Errors = process.readAllStandardError();
    return run;
}

// error is written only on failure, so callers pass an empty string and test it afterwards.
QJsonObject ParseDump(const DumpRun& run, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(run.Output, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error =
            QStringLiteral("output is not JSON: %1 at byte %2").arg(parseError.errorString()).arg(parseError.offset);
        return {};
    }
    if (!document.isObject()) {
        *error = QStringLiteral("output is not a JSON object");
        return {};
    }
    return document.object();
}

// The path must match exactly, case included; an empty object means not found.
QJsonObject FindItem(const QJsonObject& dump, const QString& path)
{
    for (const QJsonValue& value : dump.value(QStringLiteral("items")).toArray()) {
        if (value.toObject().value(QStringLiteral("path")).toString() == path)
            return value.toObject();
    }
    return {};
}

bool HasError(const QJsonObject& item)
{
    // The member's presence counts, whatever its value.
    if (item.contains(QStringLiteral("error")))
        return true;
    for (const QJsonValue& version : item.value(QStringLiteral("versions")).toArray()) {
        if (version.toObject().contains(QStringLiteral("error")))
            return true;
    }
    return false;
}

} // namespace qm::test
