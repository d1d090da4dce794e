// SPDX-License-Identifier: MIT
// The in-memory database behaves as the engine's session does, since the report's tests rely on it.
#include "sourcesafe/SourceSafeItems.h"
#include "tests/support/MemoryDatabase.h"

#include <gtest/gtest.h>

namespace qm::test {
namespace {

using engine::SourceSafeError;

// Indentation gives the nesting, a trailing slash makes a project, and a numbered line is a
// version of the item above it; at the top level it belongs to the root. The arrow shares a file
// that may be described further down, as deep.txt does with shared.txt.
const QString Description = QStringLiteral(R"(
1 | Admin | 2006-03-01 | | | Root label
Web/
  index.htm
    3 | admin | 2006-03-10 14:02 | | fixed the header
    2 | Admin | 2006-03-05 | | | Build 1 | the first build
    1 | " bob" | 2006-03-01 09:00:05 | Created | first version
  old.txt [deleted]
    1 | admin | 2006-02-01
  Sub/
    deep.txt -> $/Lib/shared.txt
Lib/
  shared.txt
    2 | admin | 2006-04-02 | Checked in $/Lib
    1 | admin | 2006-04-01
  broken.txt [fail-versions]
Old/ [deleted]
  gone.txt
    1 | admin | 2005-01-01
)");

// No user or ini path has been set on these databases, so this log-in with an empty password is
// accepted.
std::unique_ptr<sourcesafe::SourceSafeSession> OpenSession(const MemoryDatabase& database)
{
    auto session = database.CreateSession();
    session->OpenDatabase(QStringLiteral("srcsafe.ini"), QStringLiteral("Admin"), QString());
    return session;
}

TEST(MemoryDatabaseTest, LooksUpItemsAsTheEngineDoes)
{
    const MemoryDatabase database(Description);
    const auto session = OpenSession(database);
    // When found is false the lookup must throw, and the last three fields are not compared.
    struct Row
    {
        const char* name;
        QString path;
        bool deleted;
        bool found;
        QString itemPath;
        int type;
        bool isDeleted;
    };
    // The expected path is the stored spelling, not the one asked for: "$/web/INDEX.htm" comes
    // back as "$/Web/index.htm". The deleted flag widens a lookup rather than limiting it to
    // deleted items, so a live item is found with it too. Deletion is inherited: gone.txt carries
    // no mark of its own but counts as deleted because Old does.
    const Row rows[] = {
        {"root", "$/", false, true, "$/", 0, false},
        {"root with two slashes", "$//", false, true, "$/", 0, false},
        {"project", "$/Web", false, true, "$/Web", 0, false},
        {"project with trailing slash", "$/Web/", false, true, "$/Web", 0, false},
        {"names ignore case", "$/web/INDEX.htm", false, true, "$/Web/index.htm", 1, false},
        {"deleted file without the flag", "$/Web/old.txt", false, false, "", 0, false},
        {"deleted file with the flag", "$/Web/old.txt", true, true, "$/Web/old.txt", 1, true},
        {"below a deleted project", "$/Old/gone.txt", false, false, "", 0, false},
        {"below a deleted project with the flag", "$/Old/gone.txt", true, true, "$/Old/gone.txt", 1, true},
        {"live item with the flag", "$/Web", true, true, "$/Web", 0, false},
        {"missing", "$/Nothing", true, false, "", 0, false},
        {"not a $ path", "Web", false, false, "", 0, false},
        {"empty element", "$/Web//index.htm", false, false, "", 0, false},
        {"below a file", "$/Web/index.htm/x", false, false, "", 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (!row.found) {
            EXPECT_THROW(session->GetItem(row.path, row.deleted), SourceSafeError);
            // There is no item to compare after a failed lookup.
            continue;
        }
        const auto item = session->GetItem(row.path, row.deleted);
        EXPECT_EQ(item->ItemPath(), row.itemPath);
        EXPECT_EQ(item->ItemType(), row.type);
        EXPECT_EQ(item->IsDeleted(), row.isDeleted);
    }
}

TEST(MemoryDatabaseTest, ListsChildrenInOrderWithAndWithoutDeleted)
{
    const MemoryDatabase database(Description);
    const auto session = OpenSession(database);
    // The parent is always looked up without the deleted flag, so only the listing of its children
    // varies.
    const auto names = [&](const QString& path, bool includeDeleted) {
        // The item is a temporary that is gone after this statement, so the child collection has
        // to remain usable without it.
        const auto children = session->GetItem(path, false)->GetChildren(includeDeleted);
        QStringList result;
        // Children are numbered from 1 up to and including Count(), as in a COM collection.
        for (int n = 1; n <= children->Count(); ++n)
            result << children->ChildAt(n).ItemPath() + (children->ChildAt(n).IsDeleted() ? " (deleted)" : "");
        return result;
    };
    EXPECT_EQ(names("$/", true), QStringList({"$/Web", "$/Lib", "$/Old (deleted)"}));
    EXPECT_EQ(names("$/", false), QStringList({"$/Web", "$/Lib"}));
    EXPECT_EQ(names("$/Web", true), QStringList({"$/Web/index.htm", "$/Web/old.txt (deleted)", "$/Web/Sub"}));
    // A file gives an empty collection instead of an error, even when deleted children are asked
    // for.
    EXPECT_EQ(names("$/Web/index.htm", true), QStringList());
}

TEST(MemoryDatabaseTest, GivesVersionsAsWrittenWithMadeUpActions)
{
    const MemoryDatabase database(Description);
    const auto session = OpenSession(database);
    const auto versions = session->GetItem("$/Web/index.htm", false)->GetVersions();
    // Asserts rather than expects, because the lines below index into the vector and must not run
    // when it is shorter.
    ASSERT_EQ(versions.size(), 3u);
    EXPECT_EQ(versions[0].VersionNumber, 3);
    // The description leaves this action empty. The made-up one names the project that holds the
    // file, not the file itself.
    EXPECT_EQ(versions[0].Action, "Checked in $/Web");
    EXPECT_EQ(versions[0].Comment, "fixed the header");
    EXPECT_EQ(versions[0].Date, OleDate::FromDateAndTime(QDate(2006, 3, 10), QTime(14, 2)));
    // A version with a label but no action of its own gets a label action quoting that label.
    EXPECT_EQ(versions[1].Action, "Labeled 'Build 1'");
    EXPECT_EQ(versions[1].Label, "Build 1");
    EXPECT_EQ(versions[1].LabelComment, "the first build");
    // Quotes in the description preserve the leading space; unquoted fields are written with
    // spaces around the bars that do not count.
    EXPECT_EQ(versions[2].User, " bob");
    EXPECT_EQ(versions[2].Action, "Created");
    EXPECT_EQ(versions[2].Date.Time(), QTime(9, 0, 5));

    const auto rootVersions = session->GetItem("$/", false)->GetVersions();
    ASSERT_EQ(rootVersions.size(), 1u);
    EXPECT_EQ(rootVersions[0].Label, "Root label");

    // Both paths lead to one stored file, so they have the same two versions and the same physical
    // name.
    const auto shared = session->GetItem("$/Web/Sub/deep.txt", false);
    EXPECT_EQ(shared->GetVersions().size(), 2u);
    EXPECT_EQ(shared->PhysicalName(), session->GetItem("$/Lib/shared.txt", false)->PhysicalName());
}

TEST(MemoryDatabaseTest, InjectedFailuresAreSourceSafeErrors)
{
    // Each mark breaks one call only: the lookup of a, c.txt and d.txt still works, and the error
    // comes when children, versions or type are read.
    const MemoryDatabase database(QStringLiteral("a/ [fail-children]\nb.txt [fail-lookup]\n"
                                                 "c.txt [fail-versions]\nd.txt [fail-type]\n"));
    const auto session = OpenSession(database);
    EXPECT_THROW(session->GetItem("$/a", false)->GetChildren(true), SourceSafeError);
    EXPECT_THROW(session->GetItem("$/b.txt", false), SourceSafeError);
    EXPECT_THROW(session->GetItem("$/b.txt", true), SourceSafeError);
    EXPECT_THROW(session->GetItem("$/c.txt", false)->GetVersions(), SourceSafeError);
    EXPECT_THROW(session->GetItem("$/d.txt", false)->ItemType(), SourceSafeError);
    // Lookups that failed are recorded as well, in call order, and one made with the deleted flag
    // is marked as such.
    EXPECT_EQ(database.Lookups(), QStringList({"$/a", "$/b.txt", "$/b.txt (deleted)", "$/c.txt", "$/d.txt"}));
}

TEST(MemoryDatabaseTest, LogInChecksUsersAndPasswords)
{
    // The braces matter: with QString() in their place this line would declare a function instead
    // of an object.
    MemoryDatabase database(QString{});
    database.AddUser("Admin", "secret");
    database.SetIniPath("/db/srcsafe.ini");
    const auto session = database.CreateSession();
    EXPECT_THROW(session->GetItem("$/", false), SourceSafeError);
    // Each of these three attempts has exactly one thing wrong, namely path, user or password, so
    // each check is tested on its own.
    EXPECT_THROW(session->OpenDatabase("/other/srcsafe.ini", "Admin", "secret"), SourceSafeError);
    EXPECT_THROW(session->OpenDatabase("/db/srcsafe.ini", "Guest", "secret"), SourceSafeError);
    EXPECT_THROW(session->OpenDatabase("/db/srcsafe.ini", "Admin", "wrong"), SourceSafeError);
    EXPECT_FALSE(session->IsOpen());
    // The same session can be opened after failed attempts. User name and password are both
    // accepted in a different case.
    session->OpenDatabase("/db/srcsafe.ini", "admin", "SECRET");
    EXPECT_TRUE(session->IsOpen());
    // Lists the name as it was added, not as it was typed at log-in.
    EXPECT_EQ(session->UserNames(), QStringList({"Admin"}));
}

TEST(MemoryDatabaseTest, ContentsByVersion)
{
    MemoryDatabase database(QStringLiteral("a.txt\n  2 | u | 2006-01-02\n  1 | u | 2006-01-01\n"));
    database.SetContent("$/a.txt", 1, "one");
    database.SetContent("$/a.txt", 2, "two");
    const auto session = OpenSession(database);
    const auto item = session->GetItem("$/a.txt", false);
    // An item looked up without a version reads the content of its newest one.
    EXPECT_EQ(item->ReadContent(), "two");
    const auto first = item->GetItemAtVersion(1);
    EXPECT_EQ(first->ReadContent(), "one");
    // The item taken at version 1 has a history of one entry although the file has two, so the
    // newer version is not visible through it.
    EXPECT_EQ(first->GetVersions().size(), 1u);
    // A number that does not exist is an error; no nearby version is given instead.
    EXPECT_THROW(item->GetItemAtVersion(7), SourceSafeError);
}

TEST(MemoryDatabaseTest, RefusesMalformedDescriptions)
{
    // Each text breaks one rule and is otherwise well formed. In the sharing of a project, for
    // instance, the target a.txt does exist, so the refusal comes from p/ being a project.
    const char* const descriptions[] = {
        "a.txt\n  b.txt\n",              // a file holds no items
        "a.txt\n  x | u | 2006-01-01\n", // not a version line, so an item below a file
        "a.txt\n  1 | u | someday\n",    // bad date
        "a.txt [frozen]\n",              // unknown attribute
        "b.txt -> $/missing.txt\n",      // nothing to share
        "p/ -> $/a.txt\na.txt\n",        // only files are shared
        "a.txt\n\tb.txt\n",              // tabs
    };
    for (const char* description : descriptions) {
        SCOPED_TRACE(description);
        // The description is parsed in the constructor. A mistake in it raises invalid_argument
        // rather than SourceSafeError, so it cannot pass for a simulated engine failure that the
        // tested code would catch.
        EXPECT_THROW(MemoryDatabase{QString::fromUtf8(description)}, std::invalid_argument);
    }
}

} // namespace
} // namespace qm::test
