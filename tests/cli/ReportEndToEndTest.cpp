// The quillmark-report executable over the engine and a real database: its rows are those the
// other reader's view of the database predicts.
#include "tests/support/FixturePaths.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qm::test {
namespace {

struct ReportProcess
{
    int ExitCode = -1;
    QByteArray Output;
    QByteArray Errors;
};

ReportProcess RunReportExecutable(const QStringList& arguments, const QByteArray& input)
{
    QTemporaryDir config;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A private settings folder: no stored query or sort state of the user's.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QM_REPORT_EXECUTABLE), arguments);
    ReportProcess result;
    if (!process.waitForStarted())
        return result;
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.ExitCode = process.exitCode();
    result.Output = process.readAllStandardOutput();
    result.Errors = process.readAllStandardError();
    return result;
}

// "path vN" of every created or checked-in version of every live file, from the peer's view.
QSet<QString> PeerVersions(const std::string& database)
{
    QFile file(QString::fromStdString((FixturesDir() / (database + ".peer.json")).string()));
    QSet<QString> versions;
    if (!file.open(QIODevice::ReadOnly))
        return versions;
    const QJsonArray items = QJsonDocument::fromJson(file.readAll()).object().value("items").toArray();
    for (const QJsonValue& value : items) {
        const QJsonObject item = value.toObject();
        if (item.value("type").toString() != "file" || item.value("deleted").toBool())
            continue;
        for (const QJsonValue& version : item.value("versions").toArray()) {
            const QString action = version.toObject().value("action").toString();
            if (action == "CreateFile" || action == "CheckinFile")
                versions.insert(QStringLiteral("%1 v%2")
                                    .arg(item.value("path").toString())
                                    .arg(version.toObject().value("version").toInt()));
        }
    }
    return versions;
}

// The same from the report's XML: FILE, PATH and VERSION of every RESULT.
QSet<QString> ReportedVersions(const QByteArray& xml)
{
    QSet<QString> versions;
    const QString text = QString::fromUtf8(xml);
    const auto element = [&text](const QString& name, qsizetype from) {
        const QString open = QLatin1Char('<') + name + QLatin1Char('>');
        const qsizetype begin = text.indexOf(open, from) + open.size();
        return text.mid(begin, text.indexOf(QStringLiteral("</") + name, begin) - begin);
    };
    for (qsizetype at = text.indexOf("<RESULT>"); at >= 0; at = text.indexOf("<RESULT>", at + 1)) {
        const QString path = element("PATH", at);
        const QString file = (path == "$" ? QStringLiteral("$/") : path + QLatin1Char('/')) + element("FILE", at);
        versions.insert(QStringLiteral("%1 v%2").arg(file, element("VERSION", at)));
    }
    return versions;
}

TEST(ReportEndToEndTest, AllVersionsOfMediumAreThoseThePeerLists)
{
    QM_REQUIRE_FIXTURE("medium");
    const QString ini = QString::fromStdString(FixtureIni("medium").string());
    const ReportProcess run = RunReportExecutable({"--database",
                                                   ini,
                                                   "--password-stdin",
                                                   "--find",
                                                   "all",
                                                   "--after",
                                                   "1990-01-01",
                                                   "--ignore-deleted",
                                                   "--format",
                                                   "xml"},
                                                  "\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_TRUE(run.Errors.isEmpty());
    const QSet<QString> expected = PeerVersions("medium");
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(run.Output.count("<RESULT>"), expected.size());
    EXPECT_EQ(ReportedVersions(run.Output), expected);
}

TEST(ReportEndToEndTest, AnUnknownCodePageOrPasswordDoesNotOpen)
{
    QM_REQUIRE_FIXTURE("medium");
    const QString ini = QString::fromStdString(FixtureIni("medium").string());
    for (const char* encoding : {"no-such-code-page", "cp1252"}) {
        SCOPED_TRACE(encoding);
        const QByteArray password = QByteArray(encoding) == "cp1252" ? "wrong\n" : "\n";
        const ReportProcess run = RunReportExecutable(
            {"--database", ini, "--password-stdin", "--encoding", encoding, "--find", "all", "--after", "1990-01-01"},
            password);
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_EQ(run.Errors, "quillmark-report: Unable to open SourceSafe database\n");
        EXPECT_TRUE(run.Output.isEmpty());
    }
}

} // namespace
} // namespace qm::test
