// SPDX-License-Identifier: MIT
// Crafted and damaged databases through the dump and the report, in-process: each ends with a
// clean error for its damaged part, and the rest of the database (ok.txt) still reads.
#include "cli/DumpCommand.h"
#include "cli/InMemoryRun.h"
#include "sourcesafe/EngineSession.h"
#include "tests/cli/HostileDatabases.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace qm::test {
namespace {

using Outcome = cli::InMemoryRun;

// Admin's empty password, for --password-stdin.
const QByteArray Password("\n");

// The error of the item at path, or of one of its versions; "" when none carries one.
QString ErrorAt(const QJsonArray& items, const QString& path)
{
    // The same path can be listed more than once: in the case with a file named "a/b.txt", both
    // that file and the b.txt of project a would be "$/a/b.txt". An item without an error
    // therefore does not end the search. An item's own error is returned before those of its
    // versions.
    for (const QJsonValue& value : items) {
        const QJsonObject item = value.toObject();
        if (item.value(QStringLiteral("path")).toString() != path)
            continue;
        if (item.contains(QStringLiteral("error")))
            return item.value(QStringLiteral("error")).toString();
        for (const QJsonValue& version : item.value(QStringLiteral("versions")).toArray()) {
            if (version.toObject().contains(QStringLiteral("error")))
                return version.toObject().value(QStringLiteral("error")).toString();
        }
    }
    return {};
}

class HostileDatabaseTest : public testing::TestWithParam<HostileCase>
{
};

TEST_P(HostileDatabaseTest, EndsWithAnErrorForTheDamageAndReadsTheRest)
{
    const HostileCase& hostile = GetParam();
    // The folder is deleted when this object goes out of scope, so it has to live until the last
    // run below has finished.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString ini = QString::fromStdString(WriteHostileDatabase(hostile, folder.path().toStdString()).string());

    const Outcome dump =
        cli::RunDumpInMemory({QStringLiteral("--password-stdin"), QStringLiteral("--hashes"), ini}, Password);
    EXPECT_EQ(dump.Status, hostile.DumpStatus) << dump.Errors.toStdString();
    const QJsonObject document = QJsonDocument::fromJson(dump.Output).object();
    const QJsonArray items = document.value(QStringLiteral("items")).toArray();
    // Output that is not valid JSON parses to an empty document and so to an empty list. The test
    // stops here then, with the dump's errors as the message.
    ASSERT_FALSE(items.isEmpty()) << dump.Errors.toStdString();
    const QString damagedPath = QString::fromStdString(hostile.DamagedPath);
    if (!damagedPath.isEmpty()) {
        EXPECT_TRUE(ErrorAt(items, damagedPath).contains(QString::fromUtf8(hostile.ErrorText)))
            << "error at " << hostile.DamagedPath << ": " << ErrorAt(items, damagedPath).toStdString();
    } else if (hostile.ErrorText != nullptr) {
        // Damage that belongs to no item, such as the spoiled user record, is looked for among the
        // warnings of the whole document.
        const QJsonArray warnings = document.value(QStringLiteral("warnings")).toArray();
        EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [&](const QJsonValue& warning) {
            return warning.toString().contains(QString::fromUtf8(hostile.ErrorText));
        })) << QJsonDocument(warnings).toJson().toStdString();
    }
    // The checks in the loop run only if ok.txt is met, so the flag is what makes a missing ok.txt
    // a failure.
    bool healthySeen = false;
    for (const QJsonValue& value : items) {
        const QJsonObject item = value.toObject();
        if (item.value(QStringLiteral("path")).toString() != QLatin1String("$/ok.txt"))
            continue;
        healthySeen = true;
        EXPECT_FALSE(item.contains(QStringLiteral("error")));
        const QJsonArray versions = item.value(QStringLiteral("versions")).toArray();
        // WriteHostileDatabase stores ok.txt with two versions, and --hashes asks for a hash of
        // each.
        ASSERT_EQ(versions.size(), 2);
        for (const QJsonValue& version : versions)
            EXPECT_TRUE(version.toObject().contains(QStringLiteral("sha256")));
    }
    EXPECT_TRUE(healthySeen);
    EXPECT_TRUE(document.value(QStringLiteral("users")).toArray().contains(QStringLiteral("Admin")));

    // Builds a new context for each run, so nothing carries over from the label search to the
    // dated report.
    const auto runReport = [&](const QString& after) {
        cli::ReportCommandContext context;
        context.CreateSession = sourcesafe::CreateEngineSession;
        context.Locale = QLocale(QLocale::English, QLocale::UnitedStates);
        return cli::RunReportInMemory({QStringLiteral("--database"),
                                       ini,
                                       QStringLiteral("--password-stdin"),
                                       QStringLiteral("--find"),
                                       QStringLiteral("all"),
                                       QStringLiteral("--after"),
                                       after},
                                      context,
                                      Password);
    };
    // A label that no file carries sends the label search through the whole database.
    const Outcome search = runReport(QStringLiteral("label:No such label"));
    // The refusal must be about the unknown label, which shows that the search got past the damage
    // to its end.
    EXPECT_EQ(search.Status, cli::ExitRefused);
    EXPECT_TRUE(search.Errors.contains("could not be found")) << search.Errors.toStdString();

    // With the developers' trace on, so that what the report passes over can be seen there.
    static QStringList traced;
    // The list is static because a message handler is a plain function pointer and its lambda can
    // capture nothing. It outlives a single case, so it is emptied first.
    traced.clear();
    // While this handler is installed, messages of other categories are dropped. The handler it
    // replaces is returned and kept, to be put back after the run.
    const auto handler = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
        if (QLatin1String(context.category) == QLatin1String("qm.report"))
            traced << text;
    });
    QLoggingCategory::setFilterRules(QStringLiteral("qm.report=true"));
    const Outcome report = runReport(QStringLiteral("1990-01-01"));
    // The filter rules and the handler are restored before anything is checked: a failing ASSERT
    // leaves the test at once and would otherwise pass both on to the next case.
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(handler);
    if (hostile.ReportTraceText != nullptr) {
        EXPECT_FALSE(traced.filter(QString::fromUtf8(hostile.ReportTraceText)).isEmpty())
            << traced.join(QLatin1Char('\n')).toStdString();
    }
    // Success is expected in all cases, also where the dump must end with ExitDamaged: the report
    // leaves out what it cannot read and mentions it in the trace.
    ASSERT_EQ(report.Status, cli::ExitDone) << report.Errors.toStdString();
    const QStringList rows = QString::fromUtf8(report.Output).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The tabs tie the match to whole fields, name and then project, so a longer name that ends in
    // ok.txt does not count.
    EXPECT_EQ(rows.filter(QStringLiteral("\tok.txt\t$\t")).size(), 2);
    // No path is reported more often than a database this small can hold versions.
    EXPECT_LT(rows.size(), 100);
    // Most cases set no check of their own, and calling an empty std::function would throw.
    if (hostile.CheckReport)
        hostile.CheckReport(rows);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileDatabaseTest, testing::ValuesIn(HostileCases()), HostileCaseName);

} // namespace
} // namespace qm::test
