// SPDX-License-Identifier: MIT
// Real databases as people have them: copies that lost names.dat or a data file, user files with
// records left over from deleted users, single damaged records. Each row damages a copy of a
// fixture in one way and reads all of it: what still reads, and the error the rest gets. A damaged
// piece costs only the items or versions that need it. The names.dat and um.dat rows also run on
// databases the project writes, which are there where ../shared is absent.
#include "sourcesafe/SourceSafeItems.h"
#include "tests/sourcesafe/FullRead.h"
#include "tests/support/FixtureCopy.h"
#include "tests/support/FixturePaths.h"
#include "tests/support/FixtureTwin.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/SourceSafeFailure.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace qm::test {
namespace {

using Damage = std::function<bool(const FixtureCopy&)>;

// The bytes of a file of the copy, changed by edit and written back.
Damage Edit(const QString& path, const std::function<void(QByteArray&)>& edit)
{
    return [=](const FixtureCopy& copy) {
        QByteArray bytes = copy.Read(path);
        if (bytes.isEmpty())
            return false;
        edit(bytes);
        return copy.Write(path, bytes);
    };
}

// One byte of a record's payload changed, its CRC left as it was.
void SpoilRecord(QByteArray& bytes, qsizetype record)
{
    bytes[record + 8 + 2] = static_cast<char>(bytes[record + 8 + 2] ^ 0x55);
}

// A record of a deleted user after the ones um.dat counts: a copy of its last user, renamed.
Damage LeftoverUser(const char* name)
{
    return Edit(QStringLiteral("data/um.dat"), [=](QByteArray& bytes) {
        QByteArray record = bytes.right(64);
        record.replace(8, 32, QByteArray(name).leftJustified(32, '\0'));
        FixCrc(record, 0);
        bytes += record;
    });
}

struct Row
{
    const char* Name;
    const char* Database; // a fixture, or a history of the source tree ("....history")
    const char* User;
    Damage Change;
    const char* Warning;              // part of the one warning of the open; "" for none
    std::vector<const char*> Present; // paths the read still finds
    std::vector<const char*> Errors;  // each part of exactly one error line of the read
    const char* Users = nullptr;      // the user list, where the row is about it
    const char* Refused = nullptr;    // a name that must not log in
};

QString Listing(const QStringList& lines)
{
    return lines.isEmpty() ? QStringLiteral("(none)") : lines.join(QLatin1Char('\n'));
}

// Every path of a full read, projects and files.
QStringList Paths(const sourcesafe::SourceSafeSession& session)
{
    QStringList paths;
    std::function<void(const sourcesafe::SourceSafeItem&)> visit = [&](const sourcesafe::SourceSafeItem& item) {
        paths << item.ItemPath();
        if (item.ItemType() != sourcesafe::SourceSafeItem::Project)
            return;
        try {
            const auto children = item.GetChildren(true);
            for (int i = 1; i <= children->Count(); ++i)
                visit(children->ChildAt(i));
        } catch (const sourcesafe::SourceSafeError&) {
        }
    };
    visit(*session.GetItem(QStringLiteral("$/"), false));
    return paths;
}

const QString Names = QStringLiteral("data/names.dat");

// The rows on medium and small.
std::vector<Row> FixtureRows()
{
    const auto physical = [](const char* name, const char* suffix = "") {
        return [=](const FixtureCopy& copy) { return copy.PhysicalFile(QLatin1String(name), QLatin1String(suffix)); };
    };
    return {
        {"names.dat emptied",
         "medium",
         "Admin",
         Edit(Names, [](QByteArray& bytes) { bytes.clear(); }),
         "names.dat cannot be read",
         {"$/Invetory_Shaili/Inventory_Shaili"},
         {}},
        {"names.dat without a name, its header sound",
         "medium",
         "Admin",
         Edit(Names, [](QByteArray& bytes) { bytes.truncate(0x58); }),
         "names.dat holds no names",
         {"$/Invetory_Shaili/Inventory_Shaili"},
         {}},
        {"names.dat removed",
         "medium",
         "Admin",
         [](const FixtureCopy& copy) { return copy.Remove(Names); },
         "names.dat is missing",
         {"$/Invetory_Shaili/Inventory_Shaili"},
         {}},
        {"one name record damaged",
         "medium",
         "Admin",
         Edit(Names, [](QByteArray& bytes) { SpoilRecord(bytes, 0x58); }),
         "",
         {"$/Invetory_Shaili/Inventory Shaili/Software Projects"},
         {}},
        {"names.dat cut inside a name record",
         "medium",
         "Admin",
         Edit(Names, [](QByteArray& bytes) { bytes.truncate(0x99 + 12); }),
         "",
         {"$/Invetory Shaili/Inventory Shaili/Software_Projects"},
         {}},
        {"um.dat with a record past its count, not read but told",
         "small",
         "Guest",
         LeftoverUser("Ghost"),
         "user records, its header counts",
         {"$/Eagent.root/Eagent/Agent.cpp"},
         {},
         "Admin,Alex,Guest",
         "Ghost"},
        {"um.dat with a copy of a user past its count, not read but told",
         "small",
         "Guest",
         LeftoverUser("Alex"),
         "user records, its header counts",
         {},
         {},
         "Admin,Alex,Guest"},
        {"um.dat with a damaged user",
         "small",
         "Guest",
         Edit(QStringLiteral("data/um.dat"), [](QByteArray& bytes) { SpoilRecord(bytes, 0xBC); }),
         "um.dat: user 2 cannot be read",
         {},
         {},
         "Admin,Guest",
         "Alex"},
        {"data file renamed away",
         "small",
         "Guest",
         [=](const FixtureCopy& copy) {
             return QFile::rename(physical("XAAAAAAA", ".b")(copy), physical("XAAAAAAA", ".b.jpg")(copy));
         },
         "",
         {"$/imgproc.root/imgproc/imgproc.rc", "$/imgproc.root/imgproc/imgprocDlg.cpp"},
         {"imgproc.rc v1 content: [missing data] physical file missing: data/x/xaaaaaaa.b",
          "imgproc.rc v2 content: [missing data] physical file missing: data/x/xaaaaaaa.b"}},
        {"one entry of a child list damaged",
         "small",
         "Guest",
         [=](const FixtureCopy& copy) {
             return Edit(physical("CAAAAAAA", ".a")(copy), [](QByteArray& bytes) { SpoilRecord(bytes, 2 * 64); })(copy);
         },
         "",
         {"$/Eagent.root/Eagent/Agent.h", "$/Eagent.root/Eagent/dlldatax.c"},
         {"$/Eagent.root/Eagent/(damaged entry 3) versions: [corrupt] CRC mismatch"}},
        {"history of a labeled project damaged",
         "small",
         "Guest",
         [=](const FixtureCopy& copy) {
             return Edit(physical("CAAAAAAA")(copy),
                         [](QByteArray& bytes) { SpoilRecord(bytes, FindLogEntry(bytes, 18)); })(copy);
         },
         "",
         {"$/Eagent.root/Eagent/Agent.cpp"},
         {"$/Eagent.root/Eagent versions: [corrupt] CRC mismatch"}},
    };
}

// The names.dat rows on the every-feature database, whose two long project names are the first
// two records of names.dat, and the um.dat rows on the sample database (Admin, Ann, Bob, Chen).
std::vector<Row> WrittenRows()
{
    const char* const features = "tests/writer/histories/every-feature.history";
    const char* const sample = "sourcesafe/writer/sample/sample.history";
    const char* const shortNames = "$/Shared_Library/A_project_name_longer_than_the_th";
    return {
        {"names.dat emptied",
         features,
         "Admin",
         Edit(Names, [](QByteArray& bytes) { bytes.clear(); }),
         "names.dat cannot be read",
         {shortNames},
         {}},
        {"names.dat without a name, its header sound",
         features,
         "Admin",
         Edit(Names, [](QByteArray& bytes) { bytes.truncate(0x58); }),
         "names.dat holds no names",
         {shortNames},
         {}},
        {"names.dat removed",
         features,
         "Admin",
         [](const FixtureCopy& copy) { return copy.Remove(Names); },
         "names.dat is missing",
         {shortNames},
         {}},
        {"one name record damaged",
         features,
         "Admin",
         Edit(Names, [](QByteArray& bytes) { SpoilRecord(bytes, 0x58); }),
         "",
         {"$/Shared_Library/A project name longer than the thirty-three byte field"},
         {}},
        {"names.dat cut inside a name record",
         features,
         "Admin",
         Edit(Names, [](QByteArray& bytes) { bytes.truncate(0x77 + 12); }),
         "",
         {"$/Shared Library/A_project_name_longer_than_the_th"},
         {}},
        {"um.dat with a record past its count, not read but told",
         sample,
         "Admin",
         LeftoverUser("Ghost"),
         "user records, its header counts",
         {"$/Stockroom/src/main.cpp"},
         {},
         "Admin,Ann,Bob,Chen",
         "Ghost"},
        {"um.dat with a copy of a user past its count, not read but told",
         sample,
         "Admin",
         LeftoverUser("Chen"),
         "user records, its header counts",
         {},
         {},
         "Admin,Ann,Bob,Chen"},
        {"um.dat with a damaged user",
         sample,
         "Admin",
         Edit(QStringLiteral("data/um.dat"), [](QByteArray& bytes) { SpoilRecord(bytes, 0xBC); }),
         "um.dat: user 2 cannot be read",
         {},
         {},
         "Admin,Bob,Chen",
         "Ann"},
    };
}

class DamagedCopyTest : public testing::TestWithParam<const char*>
{
};

TEST_P(DamagedCopyTest, ADamagedPieceCostsOnlyWhatNeedsIt)
{
    const bool written = std::string(GetParam()) == "written";
    if (!written) {
        QM_REQUIRE_FIXTURE("small");
        QM_REQUIRE_FIXTURE("medium");
    }
    for (const Row& row : written ? WrittenRows() : FixtureRows()) {
        SCOPED_TRACE(row.Name);
        const std::unique_ptr<FixtureCopy> copied = CopyOf(row.Database);
        const FixtureCopy& copy = *copied;
        ASSERT_TRUE(copy.IsValid());
        const QStringList intact = Paths(*OpenEngine(copy.IniPath(), QLatin1String(row.User)));
        ASSERT_TRUE(row.Change(copy)) << "could not damage the copy";

        std::unique_ptr<sourcesafe::SourceSafeSession> session;
        try {
            session = OpenEngine(copy.IniPath(), QLatin1String(row.User));
        } catch (const sourcesafe::SourceSafeError& error) {
            FAIL() << "the damaged copy does not open: " << error.what();
        }
        const QStringList warnings = session->Warnings();
        if (*row.Warning == '\0') {
            EXPECT_TRUE(warnings.isEmpty()) << Listing(warnings).toStdString();
        } else {
            ASSERT_EQ(warnings.size(), 1) << Listing(warnings).toStdString();
            EXPECT_TRUE(warnings.front().contains(QLatin1String(row.Warning))) << warnings.front().toStdString();
        }

        const QStringList paths = Paths(*session);
        EXPECT_EQ(paths.size(), intact.size()) << "every item is still listed";
        for (const char* path : row.Present)
            EXPECT_TRUE(paths.contains(QLatin1String(path))) << path << " in\n" << Listing(paths).toStdString();

        const FullReadResult all = ReadEverything(*session, true);
        // Projects whose only name was in names.dat are left with an empty one: each is listed
        // with that error alone, since a path through it would name its parent.
        QStringList errors = all.Errors;
        errors.removeIf([](const QString& error) { return error.contains(QLatin1String("cannot be part of a path")); });
        EXPECT_EQ(errors.size(), static_cast<qsizetype>(row.Errors.size())) << Listing(errors).toStdString();
        for (const char* error : row.Errors) {
            EXPECT_EQ(errors.filter(QLatin1String(error)).size(), 1) << error << " in\n"
                                                                     << Listing(errors).toStdString();
        }

        if (row.Users) {
            EXPECT_EQ(session->UserNames().join(QLatin1Char(',')), QLatin1String(row.Users));
        }
        if (row.Refused) {
            EXPECT_EQ(ErrorOf([&] { OpenEngine(copy.IniPath(), QLatin1String(row.Refused)); }),
                      engine::ErrorCode::UnknownUser);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Databases, DamagedCopyTest, testing::Values("fixtures", "written"));

} // namespace
} // namespace qm::test
