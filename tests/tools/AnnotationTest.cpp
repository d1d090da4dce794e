// SPDX-License-Identifier: MIT
// Annotations of files whose history each test states: lines added, changed, removed and restored,
// a label, a branch, a share, a binary file and a version that cannot be rebuilt, against tables
// of the version, user and text of each line.
#include "sourcesafe/EngineSession.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/WrittenDatabase.h"
#include "tools/Annotation.h"

#include <QFile>

#include <gtest/gtest.h>

namespace qm::tools {
namespace {

using test::WrittenDatabase;

// Four versions of main.c: two lines changed and one added, one removed, the removed one put
// back; a label on the file; then a share into $/Other that is branched and changed there.
const char History[] = R"(user Ann
user Bob
project $/ by Admin at 2024-01-01 08:00:00
project $/App
project $/Other
add $/App/main.c by Ann at 2024-01-01 09:00:00 comment "First cut" content <<END
one
two
three
END
checkin $/App/main.c by Bob at 2024-01-02 09:00:00 comment "Two in capitals, four" content <<END
one
TWO
three
four
END
checkin $/App/main.c by Ann at 2024-01-03 09:00:00 comment "Three goes" content <<END
one
TWO
four
END
checkin $/App/main.c by Bob at 2024-01-04 09:00:00 comment "Three is back" content <<END
one
TWO
three
four
END
label $/App/main.c "Build 1" by Ann at 2024-01-05 09:00:00
share $/App/main.c $/Other by Ann at 2024-01-06 09:00:00
add $/App/shared.h by Bob at 2024-01-06 10:00:00 content <<END
int Shared();
END
share $/App/shared.h $/Other by Bob
branch $/Other/main.c by Bob at 2024-01-07 09:00:00 comment "Other's own"
checkin $/Other/main.c by Bob at 2024-01-08 09:00:00 comment "Only in Other" content <<END
one
TWO
three
four
five
END
checkin $/App/shared.h by Ann at 2024-01-09 09:00:00 comment "Shared grows" content <<END
int Shared();
int More();
END
add $/App/logo.gif binary by Ann at 2024-01-10 09:00:00 content "GIF89a\x00\x01\x02"
)";

// Each line as "VERSION USER TEXT".
std::vector<std::string> Table(const Annotation& annotation)
{
    std::vector<std::string> rows;
    for (const Annotation::Line& line : annotation.Lines()) {
        const Annotation::CheckIn* checkIn = annotation.CheckInOf(line.VersionNumber);
        rows.push_back(std::to_string(line.VersionNumber) + " " + (checkIn ? checkIn->User.toStdString() : "?") + " " +
                       line.Text.toStdString());
    }
    return rows;
}

class AnnotationTest : public ::testing::Test
{
protected:
    AnnotationTest() : Database(WrittenDatabase::FromHistoryText(History))
    {
        Session = sourcesafe::CreateEngineSession();
        Session->OpenDatabase(Database.IniPath(), QStringLiteral("Ann"), QString());
    }

    std::unique_ptr<sourcesafe::SourceSafeItem> File(const char* path) const
    {
        return Session->GetItem(QString::fromUtf8(path), false);
    }

    WrittenDatabase Database;
    std::unique_ptr<sourcesafe::SourceSafeSession> Session;
};

TEST_F(AnnotationTest, EachLineNamesTheCheckInThatLastChangedIt)
{
    struct Case
    {
        const char* path;
        int version;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"$/App/main.c", 1, {"1 Ann one", "1 Ann two", "1 Ann three"}},
        {"$/App/main.c", 2, {"1 Ann one", "2 Bob TWO", "1 Ann three", "2 Bob four"}},
        {"$/App/main.c", 3, {"1 Ann one", "2 Bob TWO", "2 Bob four"}},
        // A line put back is the work of the check-in that put it back.
        {"$/App/main.c", 4, {"1 Ann one", "2 Bob TWO", "4 Bob three", "2 Bob four"}},
        // The label's version changes no line.
        {"$/App/main.c", 0, {"1 Ann one", "2 Bob TWO", "4 Bob three", "2 Bob four"}},
        // The branch inherits the versions before it, and its own check-in adds the last line.
        {"$/Other/main.c", 0, {"1 Ann one", "2 Bob TWO", "4 Bob three", "2 Bob four", "7 Bob five"}},
        // A shared file is the same file in both projects.
        {"$/Other/shared.h", 0, {"1 Bob int Shared();", "2 Ann int More();"}},
        {"$/App/shared.h", 1, {"1 Bob int Shared();"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " version " + std::to_string(c.version));
        const Annotation annotation = Annotation::Compute(*File(c.path), c.version);
        EXPECT_EQ(annotation.Result(), Annotation::Outcome::Annotated);
        EXPECT_EQ(annotation.ProblemText(QString::fromUtf8(c.path)), QString());
        EXPECT_EQ(Table(annotation), c.lines);
    }
}

TEST_F(AnnotationTest, CheckInsCarryTheirDateAndCommentAndTheVersionBeforeEachChange)
{
    const Annotation annotation = Annotation::Compute(*File("$/Other/main.c"));
    EXPECT_EQ(annotation.VersionNumber(), 7);
    const Annotation::CheckIn* second = annotation.CheckInOf(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->User, "Bob");
    EXPECT_EQ(second->Comment, "Two in capitals, four");
    EXPECT_EQ(second->Date.Date(), QDate(2024, 1, 2));
    EXPECT_EQ(second->Date.Time(), QTime(9, 0));
    EXPECT_EQ(annotation.CheckInOf(7)->Comment, "Only in Other");
    EXPECT_EQ(annotation.CheckInOf(8), nullptr);

    // Line by line: the version to annotate to see the line before its change.
    const std::vector<int> before = {0, 1, 3, 1, 6};
    for (int line = 0; line < 5; ++line) {
        SCOPED_TRACE(line);
        EXPECT_EQ(annotation.VersionBeforeChange(line), before[static_cast<std::size_t>(line)]);
    }
    EXPECT_EQ(annotation.VersionBeforeChange(5), 0);

    // Where each changed line stood before its change: "TWO" replaced line 2 of version 1, "three"
    // came back before "four" (line 3 of version 3), "four" followed line 3 of version 1 and
    // "five" follows the four lines of version 6.
    std::vector<int> places;
    for (const Annotation::Line& line : annotation.Lines())
        places.push_back(line.LineBefore);
    EXPECT_EQ(places, (std::vector<int>{0, 1, 2, 3, 4}));
    const Annotation moved = Annotation::Compute(*File("$/App/main.c"), 3);
    // Version 3 removed "three": "four" moved up, but it came with version 2 after line 3.
    EXPECT_EQ(moved.Lines().at(2).Text, "four");
    EXPECT_EQ(moved.Lines().at(2).LineBefore, 3);
    EXPECT_EQ(annotation.VersionBeforeChange(-1), 0);
}

TEST_F(AnnotationTest, ABinaryFileHasNoLinesAndSaysSo)
{
    const Annotation annotation = Annotation::Compute(*File("$/App/logo.gif"));
    EXPECT_EQ(annotation.Result(), Annotation::Outcome::Binary);
    EXPECT_TRUE(annotation.Lines().empty());
    EXPECT_EQ(annotation.ProblemText(QStringLiteral("$/App/logo.gif")),
              "Version 1 of $/App/logo.gif is a binary file: it has no lines to annotate.");
}

TEST_F(AnnotationTest, AVersionThatIsNotThereIsNotFound)
{
    EXPECT_THROW(Annotation::Compute(*File("$/App/main.c"), 9), sourcesafe::SourceSafeError);
}

// The reverse delta that turns version 3 into version 2 is damaged: versions 3 and 4 still read,
// version 2 (and so version 1) cannot be rebuilt, and the annotation names version 2.
TEST_F(AnnotationTest, AVersionThatCannotBeRebuiltIsNamed)
{
    const QString itemFile = Database.PhysicalFile(File("$/App/main.c")->PhysicalName());
    QFile file(itemFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    const qsizetype entry = test::FindLogEntry(bytes, 3);
    ASSERT_GT(entry, 0);
    const auto delta = static_cast<qsizetype>(test::ReadU32(bytes, entry + 8 + 0x58)); // CheckIn +58: its FD
    ASSERT_GT(delta, 0);
    ASSERT_EQ(test::RecordType(bytes, delta), "FD");
    bytes[delta + 8] = static_cast<char>(bytes[delta + 8] ^ 0x5A);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();

    const auto session = sourcesafe::CreateEngineSession();
    session->OpenDatabase(Database.IniPath(), QStringLiteral("Ann"), QString());
    const auto damaged = session->GetItem(QStringLiteral("$/App/main.c"), false);
    const Annotation annotation = Annotation::Compute(*damaged);
    EXPECT_EQ(annotation.Result(), Annotation::Outcome::NotRebuilt);
    EXPECT_EQ(annotation.FailedVersion(), 2);
    EXPECT_TRUE(annotation.Lines().empty());
    EXPECT_FALSE(annotation.Failure().isEmpty());
    EXPECT_TRUE(annotation.ProblemText(QStringLiteral("$/App/main.c"))
                    .startsWith(QStringLiteral("Version 2 of $/App/main.c cannot be rebuilt (")));
    EXPECT_TRUE(annotation.ProblemText(QStringLiteral("$/App/main.c"))
                    .endsWith(QStringLiteral("), so version 5 cannot be annotated.")));
}

} // namespace
} // namespace qm::tools
