// SPDX-License-Identifier: MIT
#include "tests/cli/HostileDatabases.h"

#include "cli/ExitStatus.h"
#include "sourcesafe/ItemPaths.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace qm::test {

namespace {

using Database = HandMadeDatabase;
using sourcesafe::MaxPathDepth;
// The parent to pass for items directly under "$": a file ok.txt added to it is listed as
// "$/ok.txt".
constexpr const char* Root = HandMadeDatabase::RootPhysical;

// A project holding a child under a name that cannot be part of a path.
void ChildNamed(Database& database, const std::string& name, bool isProject)
{
    // The project has an ordinary file beside the odd child. The case then expects the error at
    // the parent's path, a slash and the raw name, so a child named "/" is looked for at "$/p//".
    const std::string project = database.AddProject(Root, "p");
    database.AddFile(project, "f.txt", {"f\r\n"});
    if (isProject)
        database.AddFile(database.AddProject(project, name), "g.txt", {"g\r\n"});
    else
        database.AddFile(project, name, {"h\r\n"});
}

// Each level lists the next project twice, so that 20 levels give a million paths to one file.
void SharedLevels(Database& database)
{
    std::string level = Root;
    for (int depth = 0; depth < 20; ++depth) {
        // AddProject lists the new project as a, and AddEntry lists that same project again as b.
        // Paths double with each level: 2 after the first, 4 after the second, 1,048,576 after the
        // twentieth. The case expects the error at "$/b", the second way into the first shared
        // project.
        const std::string next = database.AddProject(level, "a");
        database.AddEntry(level, "b", next);
        level = next;
    }
    database.AddFile(level, "deep.txt", {"deep\r\n"});
}

// Version 1 is one byte; the check-in to version 2 says it was 1 MB copied a thousand times.
void GreedyDeltas(Database& database)
{
    const std::string megabyte(std::size_t{1} << 20, 'm');
    for (const char* name : {"big1.bin", "big2.bin", "big3.bin"}) {
        // The file itself stays small to build, as only two short lists of content are given. The
        // delta set below replaces the one for version 2.
        const std::string file = database.AddFile(Root, name, {"x", megabyte});
        std::vector<std::uint8_t> delta;
        for (int copy = 0; copy < 1000; ++copy) {
            // Each operation names the same megabyte from offset 0, so a thousand of them describe
            // 1,048,576,000 bytes for one file, and there are three such files.
            const std::vector<std::uint8_t> op = Database::Copy(0, static_cast<std::uint32_t>(megabyte.size()));
            delta.insert(delta.end(), op.begin(), op.end());
        }
        // The end marker closes the list of operations and has to come after the last copy.
        const std::vector<std::uint8_t> end = Database::End();
        delta.insert(delta.end(), end.begin(), end.end());
        database.SetDelta(file, 2, delta);
    }
}

void DeepNesting(Database& database)
{
    // Each new project becomes the parent of the next, which gives one chain without branches. The
    // leaf lies below 10,000 projects, and the case expects the error at the first project beyond
    // MaxPathDepth.
    std::string level = Root;
    for (int depth = 0; depth < 10000; ++depth)
        level = database.AddProject(level, "n");
    database.AddFile(level, "leaf.txt", {"leaf\r\n"});
}

// A file named "a/b.txt" beside a project a that holds a b.txt of its own.
void SlashBesideProject(Database& database)
{
    // Both files would be "$/a/b.txt" if names were simply joined. Their version counts differ, 2
    // and 4, so a report that mixed them would show 6 rows where the case expects 2.
    const std::string project = database.AddProject(Root, "a");
    database.AddFile(project, "b.txt", {"mine 1\r\n", "mine 2\r\n"});
    database.AddFile(Root, "a/b.txt", {"other 1\r\n", "other 2\r\n", "other 3\r\n", "other 4\r\n"});
}

void ShortChain(Database& database)
{
    // The case expects the figure 3, the number of versions added here, in the error text.
    const std::string file = database.AddFile(Root, "cut.txt", {"1\r\n", "2\r\n", "3\r\n"});
    database.CutHistory(file, 1);
}

void LongCount(Database& database)
{
    // The chain holds fewer entries than the 5 the header now claims, and the error must name that
    // figure.
    const std::string file = database.AddFile(Root, "counted.txt", {"1\r\n", "2\r\n"});
    database.SetLogEntryCount(file, 5);
}

void ShortCount(Database& database)
{
    // The opposite mismatch: the chain goes on after the single entry that the header admits, and
    // the error must mention both figures.
    const std::string file = database.AddFile(Root, "few.txt", {"1\r\n", "2\r\n", "3\r\n"});
    database.SetLogEntryCount(file, 1);
}

// broken.txt has five versions; the log entry of version 3 is spoiled.
void BrokenHistory(Database& database, HandMadeDatabase::EntrySpoil spoil)
{
    const std::string file = database.AddFile(Root, "broken.txt", {"1\r\n", "2\r\n", "3\r\n", "4\r\n", "5\r\n"});
    // Entries are counted from 0 and versions from 1, so entry 2 belongs to version 3.
    database.SpoilLogEntry(file, 2, spoil);
}

// The report keeps the rows of the versions read before the history failed, newest first.
std::function<void(const QStringList&)> KeepsVersions(const QStringList& versions)
{
    // The list is captured by value, because the returned function is stored in the table of cases
    // and runs long after the argument is gone.
    return [versions](const QStringList& rows) {
        QStringList found;
        // Fields are counted from 0, so this takes the fourth one, the version. With a bad
        // checksum in version 3 the rows must give 5, 4; when only its link to the previous entry
        // is bad, version 3 itself still reads and they give 5, 4, 3.
        for (const QString& row : rows.filter(QStringLiteral("\tbroken.txt\t$\t")))
            found.append(row.section(QLatin1Char('\t'), 3, 3));
        EXPECT_EQ(found, versions);
    };
}

// Used to write the path of the first project that is too deep. With a limit of 3, "$/" +
// Repeated("n/", 3) + "n" would be "$/n/n/n/n", one level more than the limit.
std::string Repeated(const std::string& text, int times)
{
    std::string out;
    for (int n = 0; n < times; ++n)
        out += text;
    return out;
}

} // namespace

const std::vector<HostileCase>& HostileCases()
{
    // Built on the first call and kept to the end of the program, so the returned reference stays
    // valid. The values follow the order of the fields in HostileCase: a case that sets the trace
    // text but needs no report check must pass {} in between, or the text would land in the wrong
    // field.
    static const std::vector<HostileCase> cases = {
        {"a project named \"\"",
         [](Database& d) { ChildNamed(d, "", true); },
         cli::ExitDamaged,
         "$/p/",
         "path",
         {},
         "$/p/: the name"},
        {"a file named \"/\"",
         [](Database& d) { ChildNamed(d, "/", false); },
         cli::ExitDamaged,
         "$/p//",
         "path",
         {},
         "$/p//: the name"},
        {"a project named \"..\"",
         [](Database& d) { ChildNamed(d, "..", true); },
         cli::ExitDamaged,
         "$/p/..",
         "path",
         {},
         "$/p/..: the name"},
        {"a file named \".\"",
         [](Database& d) { ChildNamed(d, ".", false); },
         cli::ExitDamaged,
         "$/p/.",
         "path",
         {},
         "$/p/.: the name"},
        {"an empty long name in names.dat",
         [](Database& d) {
             // The project is created under the usable name sub and only then given an empty long
             // name. The error is expected at "$/q/", so the long name is the one that must count
             // in the path.
             const std::string project = d.AddProject(Root, "q");
             d.AddFile(d.AddProject(project, "sub"), "g.txt", {"g\r\n"});
             d.GiveLongName(project, "sub", "");
         },
         cli::ExitDamaged,
         "$/q/",
         "path",
         {},
         "$/q/: the name"},
        {"a project reachable by two paths at each of 20 levels",
         SharedLevels,
         cli::ExitDamaged,
         "$/b",
         "already",
         {},
         "entered already by another path"},
        {"deltas that copy the same 1 MB a thousand times", GreedyDeltas, cli::ExitDamaged, "$/big1.bin", "delta"},
        {"10,000 nested projects",
         DeepNesting,
         cli::ExitDamaged,
         "$/" + Repeated("n/", MaxPathDepth) + "n",
         "deeper",
         {},
         "deeper than a path can reach"},
        {"a name holding \"/\" beside a project of that name",
         SlashBesideProject,
         cli::ExitDamaged,
         "$/a/b.txt",
         "path",
         // Only the two versions of the project's own b.txt are listed under its path.
         [](const QStringList& rows) { EXPECT_EQ(rows.filter(QStringLiteral("\tb.txt\t$/a\t")).size(), 2); },
         "$/a/b.txt: the name"},
        {"a log chain cut short", ShortChain, cli::ExitDamaged, "$/cut.txt", "3"},
        {"a header counting more log entries than the chain holds", LongCount, cli::ExitDamaged, "$/counted.txt", "5"},
        {"a header counting fewer log entries than the chain holds",
         ShortCount,
         cli::ExitDamaged,
         "$/few.txt",
         "3 of the 1 log"},
        {"a database file with a modification time after 2262",
         [](Database& d) {
             // 2300-01-01: past the last moment one signed count of nanoseconds since 1970 holds.
             d.SetModificationTime(d.AddFile(Root, "future.txt", {"later\r\n"}), 10413792000);
         },
         cli::ExitDone,
         "",
         nullptr},
        {"a history whose third entry fails its checksum",
         [](Database& d) { BrokenHistory(d, HandMadeDatabase::EntrySpoil::Checksum); },
         cli::ExitDamaged,
         "$/broken.txt",
         "CRC",
         KeepsVersions({"5", "4"}),
         "$/broken.txt: [corrupt] CRC"},
        {"a history whose third entry points back past the end of its file",
         [](Database& d) { BrokenHistory(d, HandMadeDatabase::EntrySpoil::PreviousPastTheEnd); },
         cli::ExitDamaged,
         "$/broken.txt",
         "",
         KeepsVersions({"5", "4", "3"}),
         "$/broken.txt: [corrupt]"},
        {"a history whose third entry has its comment past the end of its file",
         [](Database& d) { BrokenHistory(d, HandMadeDatabase::EntrySpoil::CommentPastTheEnd); },
         cli::ExitDamaged,
         "$/broken.txt",
         "",
         KeepsVersions({"5", "4"}),
         "$/broken.txt: [corrupt]"},
        {"a um.dat user record with a damaged type",
         [](Database& d) { d.AddUserRecordOfType("Guest", "UX"); },
         cli::ExitDone,
         "",
         "user 2"},
    };
    return cases;
}

std::string HostileCaseName(const testing::TestParamInfo<HostileCase>& param)
{
    // The index keeps the names apart once the punctuation is gone: the files named "/" and "."
    // would both be afilenamed, and become 1_afilenamed and 3_afilenamed.
    std::string name = std::to_string(param.index) + "_";
    for (const char* c = param.param.Name; *c != '\0'; ++c) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can hold.
        if (std::isalnum(static_cast<unsigned char>(*c)) != 0)
            name += *c;
    }
    return name;
}

std::filesystem::path WriteHostileDatabase(const HostileCase& hostile, const std::filesystem::path& folder)
{
    HandMadeDatabase database;
    // The healthy file goes in before the case adds its damage, and the database is written only
    // after both, so what Build changes is part of what reaches the disk.
    database.AddFile(Root, "ok.txt", {"one\r\n", "two\r\n"});
    hostile.Build(database);
    return database.Write(folder);
}

} // namespace qm::test
