// SPDX-License-Identifier: MIT
// quillmark-dump --hashes on the three fixture databases against another reader's view of them.
#include "tests/cli/DumpRun.h"
#include "tests/cli/PeerComparison.h"
#include "tests/support/FixturePaths.h"
#include "tests/support/FixturePeer.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <functional>

namespace qm::test {
namespace {

// A fixture and a user who can open it with an empty password, since DumpOf sends just a line end.
struct PeerCase
{
    const char* Database;
    const char* User; // small's Admin has a password, its Guest has none
};

// Differences as one block for the failure message, cut where a broken engine would flood it.
std::string Listing(const QStringList& differences)
{
    // Lines shown, not lines counted: with 450 differences the text starts with "450
    // differences:", lists 200 and ends with "... and 250 more".
    constexpr qsizetype shown = 200;
    QString text = QStringLiteral("%1 differences:\n").arg(differences.size());
    text += differences.mid(0, shown).join(QLatin1Char('\n'));
    if (differences.size() > shown)
        text += QStringLiteral("\n... and %1 more").arg(differences.size() - shown);
    return text.toStdString();
}

// Dumps a fixture in the way the peer read it. A failure is recorded with EXPECT, because ASSERT
// cannot be used in a function that returns a value. The caller therefore still gets an object,
// empty if the output could not be parsed, and has to check it.
QJsonObject DumpOf(const PeerCase& row, const QJsonObject& peer, const QStringList& extraArguments = {})
{
    // The encoding comes from the peer's own file. With another code page, names and comments
    // outside ASCII could differ without any fault in the reading.
    QStringList arguments{QStringLiteral("--user"),
                          QLatin1String(row.User),
                          QStringLiteral("--password-stdin"),
                          QStringLiteral("--encoding"),
                          peer.value(QStringLiteral("encoding")).toString(),
                          QStringLiteral("--hashes")};
    arguments << extraArguments << FixtureIniArgument(row.Database);
    const DumpRun run = RunDump(arguments, "\n");
    // Status 0 is required, so a single item marked as damaged already fails here.
    EXPECT_TRUE(run.Finished && !run.Crashed && run.ExitCode == 0) << run.Describe().toStdString();
    QString error;
    const QJsonObject dump = ParseDump(run, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return dump;
}

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PeerCase. Without it, failures would show the parameter as raw bytes.
void PrintTo(const PeerCase& row, std::ostream* out)
{
    *out << row.Database << " as " << row.User;
}

class DumpPeerTest : public testing::TestWithParam<PeerCase>
{
};

TEST_P(DumpPeerTest, ListsEveryItemAndVersionOfThePeer)
{
    QM_REQUIRE_FIXTURE(GetParam().Database);
    const QJsonObject peer = ReadFixturePeer(GetParam().Database);
    // A fixture that is there without its peer file is a failure. An empty peer would otherwise
    // leave nothing to compare with.
    ASSERT_FALSE(peer.isEmpty()) << "no " << GetParam().Database << ".peer.json beside the fixture";
    const QJsonObject dump = DumpOf(GetParam(), peer);
    ASSERT_FALSE(dump.isEmpty());

    // Compares both sides; the order check below needs only the dump.
    const QStringList differences = CompareWithPeer(peer, dump);
    EXPECT_TRUE(differences.isEmpty()) << Listing(differences);
    const QStringList outOfOrder = CheckPreOrder(dump);
    EXPECT_TRUE(outOfOrder.isEmpty()) << Listing(outOfOrder);
}

// The database is the test name, and names must be unique within the suite. A second user on the
// same database would need a name built from both fields.
INSTANTIATE_TEST_SUITE_P(Fixtures,
                         DumpPeerTest,
                         testing::Values(PeerCase{"tiny", "Admin"},
                                         PeerCase{"small", "Guest"},
                                         PeerCase{"medium", "Admin"}),
                         [](const testing::TestParamInfo<PeerCase>& row) { return row.param.Database; });

// A dump of one project holds that project and everything below it, reached by their full paths,
// so the labels of the projects above still show in the histories.
TEST(DumpProjectTest, ListsTheSubtreeOfTheProjectGiven)
{
    QM_REQUIRE_FIXTURE("small");
    const QJsonObject peer = ReadFixturePeer("small");
    ASSERT_FALSE(peer.isEmpty());
    struct Row
    {
        const char* Argument;
        const char* Project;
    };
    // The second row ends in a slash and expects the path without it: both spellings mean the same
    // project.
    const Row rows[] = {
        {"$/Eagent.root/Eagent", "$/Eagent.root/Eagent"},
        {"$/imgproc.root/", "$/imgproc.root"},
        {"$/imgproc.root/imgproc/res", "$/imgproc.root/imgproc/res"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Argument);
        const QJsonObject dump =
            DumpOf({"small", "Guest"}, peer, {QStringLiteral("--project"), QLatin1String(row.Argument)});
        ASSERT_FALSE(dump.value(QStringLiteral("items")).toArray().isEmpty());
        // The project asked for must itself come first, ahead of what lies below it.
        EXPECT_EQ(dump.value(QStringLiteral("items")).toArray().first().toObject().value(QStringLiteral("path")),
                  QLatin1String(row.Project));
        // The third argument limits the comparison to this project; the rest of the peer's items
        // are rightly absent from the dump.
        const QStringList differences = CompareWithPeer(peer, dump, QLatin1String(row.Project));
        EXPECT_TRUE(differences.isEmpty()) << Listing(differences);
    }
}

// The comparison above is only as good as its eye for faults: a dump made from the peer itself
// agrees, and each kind of fault planted in it is reported with path, version and field.
TEST(PeerComparisonTest, ReportsEachKindOfDifference)
{
    QM_REQUIRE_FIXTURE("tiny");
    const QJsonObject peer = ReadFixturePeer("tiny");
    ASSERT_FALSE(peer.isEmpty());
    QJsonArray items;
    for (const QJsonValue& value : peer.value(QStringLiteral("items")).toArray()) {
        QJsonObject item = value.toObject();
        QJsonArray versions;
        for (const QJsonValue& version : item.value(QStringLiteral("versions")).toArray()) {
            QJsonObject shown = version.toObject();
            // The peer does not word its actions as the dump does, so ActionWords supplies the
            // wording for an empty name and one fixed name is added to all versions. The check of
            // the faithful dump below shows that the comparison accepts this.
            shown.insert(QStringLiteral("action"),
                         ActionWords(shown.value(QStringLiteral("action")).toString(), QString()) +
                             QStringLiteral("esign-java-authenticator"));
            versions.append(shown);
        }
        item.insert(QStringLiteral("versions"), versions);
        items.append(item);
    }
    const QJsonObject faithful{{QStringLiteral("users"), peer.value(QStringLiteral("users"))},
                               {QStringLiteral("items"), items}};
    // Has to hold before faults are planted. Otherwise a row could find its expected text in a
    // difference that was there from the start.
    ASSERT_TRUE(CompareWithPeer(peer, faithful).isEmpty()) << Listing(CompareWithPeer(peer, faithful));

    using Edit = std::function<void(QJsonArray&)>;
    // Item 2 is $/esign-java-authenticator/clingBling.txt (versions 3, 2, 1), item 3 is Le.txt.
    const auto editVersion = [](int item, int version, const char* field, QJsonValue value) {
        return Edit([=](QJsonArray& all) {
            // Qt's JSON containers hand out values, not references. The change is therefore put
            // back step by step, entry into versions, versions into item, item into the list;
            // leaving out one step would lose the edit.
            QJsonObject changed = all.at(item).toObject();
            QJsonArray versions = changed.value(QStringLiteral("versions")).toArray();
            QJsonObject entry = versions.at(version).toObject();
            // Inserting an undefined value removes the member, which is how the "no hash" row
            // takes sha256 away.
            entry.insert(QLatin1String(field), value);
            versions.replace(version, entry);
            changed.insert(QStringLiteral("versions"), versions);
            all.replace(item, changed);
        });
    };
    struct Row
    {
        const char* Name;
        Edit Change;
        const char* Reported;
    };
    const Row rows[] = {
        {"user",
         editVersion(2, 1, "user", QStringLiteral("Johns")),
         "$/esign-java-authenticator/clingBling.txt v2 user: peer \"johns\", dump \"Johns\""},
        {"comment blank",
         editVersion(2, 0, "comment", QStringLiteral("I want to make changes ")),
         "clingBling.txt v3 comment"},
        {"date", editVersion(3, 0, "date", QStringLiteral("2023-05-05 11:34:16")), "Le.txt v2 date"},
        {"hash", editVersion(3, 1, "sha256", QStringLiteral("00")), "Le.txt v1 sha256"},
        {"no hash", editVersion(3, 1, "sha256", QJsonValue(QJsonValue::Undefined)), "dump (absent)"},
        {"label comment", editVersion(3, 1, "label_comment", QStringLiteral("x")), "Le.txt v1 label_comment"},
        {"action", editVersion(3, 0, "action", QStringLiteral("Created Le.txt")), "Le.txt v2 action"},
        {"number", editVersion(3, 0, "version", 5), "Le.txt v2: missing from the dump"},
        {"deleted",
         [](QJsonArray& all) {
             QJsonObject root = all.at(0).toObject();
             root.insert(QStringLiteral("deleted"), true);
             all.replace(0, root);
         },
         "$/ deleted: peer false, dump true"},
        {"missing item", [](QJsonArray& all) { all.removeAt(3); }, "Le.txt: missing from the dump"},
        {"order",
         [](QJsonArray& all) {
             // Swaps the outer two versions, so 3, 2, 1 becomes 1, 2, 3. No version is lost or
             // altered, which leaves the order as the only fault.
             QJsonObject file = all.at(2).toObject();
             QJsonArray versions = file.value(QStringLiteral("versions")).toArray();
             const QJsonValue newest = versions.at(0);
             versions.replace(0, versions.at(2));
             versions.replace(2, newest);
             file.insert(QStringLiteral("versions"), versions);
             all.replace(2, file);
         },
         "clingBling.txt: versions in another order"},
        {"error",
         [](QJsonArray& all) {
             QJsonObject file = all.at(3).toObject();
             file.insert(QStringLiteral("error"), QStringLiteral("physical file missing"));
             all.replace(3, file);
         },
         "Le.txt error"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // A copy for each row, so that faults do not add up from row to row.
        QJsonArray changed = items;
        row.Change(changed);
        QJsonObject dump = faithful;
        dump.insert(QStringLiteral("items"), changed);
        const QStringList differences = CompareWithPeer(peer, dump);
        // Looks for part of the text, since one fault may be reported in more than one line.
        EXPECT_TRUE(differences.join(QLatin1Char('\n')).contains(QLatin1String(row.Reported))) << Listing(differences);
    }
}

} // namespace
} // namespace qm::test
