// SPDX-License-Identifier: MIT
#include "app/ComponentCheck.h"
#include "app/UserPrompts.h"
#include "sourcesafe/EngineSession.h"
#include "tests/support/MemoryDatabase.h"
#include "tests/support/ProfileValues.h"
#include "tests/support/TemporarySettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace qm::test {
namespace {

using app::ComponentCheck;
using app::UserPrompts;
using sourcesafe::SessionFactory;
using sourcesafe::SourceSafeSession;

// Tests ComponentCheck from the version a session factory leads to, through the outcome that
// version has for the start-up, to the remembered component folder and the action words made from
// resource strings. The first two tests meet in the version number: GetSourceSafeVersion gives 6
// or -1 here, and CheckVersion turns such numbers into continuing or ending. The table tests run
// their rows under a trace that names the failing one. The offer is compared as a whole, so its
// line breaks and the spaces around them count too.
const QString RegistrationOffer = QStringLiteral(
    "Quillmark requires the Visual SourceSafe component 'ssapi.dll' which does not appear to be registered.\n\n"
    "Click 'Yes' to navigate to this component and have Quillmark register it for you, \n"
    " or 'No' to quit Quillmark and register it manually");

TEST(ComponentCheckTest, TheVersionIsSixWheneverASessionCanBeCreated)
{
    const MemoryDatabase database{QString()};
    int creations = 0;
    // Captures by reference, so the reset of creations at the start of each row reaches this
    // factory although it was copied into the table.
    const SessionFactory counting = [&]() {
        ++creations;
        return database.CreateSession();
    };
    // Creations counts only calls of the counting factory: the engine row expects 0 although it
    // does get a session. A factory that returns null, one that throws and one that is empty must
    // all end as -1, so the check may let no exception out, neither the SourceSafeError nor the
    // std::bad_function_call that calling an empty std::function throws.
    const struct
    {
        const char* Name;
        bool HeldBefore;
        SessionFactory Factory;
        int Version;
        int Creations;
    } rows[] = {
        {"created", false, counting, 6, 1},
        {"already held", true, counting, 6, 0},
        {"the engine", false, &sourcesafe::CreateEngineSession, 6, 0},
        {"no session", false, []() { return std::unique_ptr<SourceSafeSession>(); }, -1, 0},
        {"creation fails",
         false,
         []() -> std::unique_ptr<SourceSafeSession> {
             throw sourcesafe::SourceSafeError(sourcesafe::ErrorCode::Io, "cannot create");
         },
         -1,
         0},
        {"no factory", false, SessionFactory(), -1, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        creations = 0;
        std::unique_ptr<SourceSafeSession> reportConnection;
        if (row.HeldBefore)
            reportConnection = database.CreateSession();
        // Kept as a plain pointer to show below that the very same session is still held, not an
        // equal one made in its place.
        const SourceSafeSession* held = reportConnection.get();

        EXPECT_EQ(ComponentCheck::GetSourceSafeVersion(reportConnection, row.Factory), row.Version);

        EXPECT_EQ(creations, row.Creations);
        // The session created for the check stays with the caller: version 6 comes with a session
        // and -1 with a null pointer.
        EXPECT_EQ(reportConnection != nullptr, row.Version == 6);
        if (row.HeldBefore) {
            EXPECT_EQ(reportConnection.get(), held);
        }
        // The session waits unopened for the first report.
        if (reportConnection) {
            EXPECT_FALSE(reportConnection->IsOpen());
        }
    }
}

TEST(ComponentCheckTest, EachVersionTakesItsPathThroughTheStartUp)
{
    QTemporaryDir installation;
    ASSERT_TRUE(installation.isValid());
    // Only the folder exists; the file is never created. Its path serves as the user's pick, and
    // the folder is what gets remembered.
    const QString component = QDir(installation.path()).filePath(QStringLiteral("ssapi.dll"));
    // Versions 6 and 7 continue without a prompt and 5 ends after an error. For -1 the answers
    // decide: No gives EndNow, Yes without a file gives EndAfterStartup, and Yes with a picked
    // file gives Continue and a remembered folder.
    const struct
    {
        const char* Name;
        int Version;
        QList<QMessageBox::StandardButton> Answers;
        QString Picked;
        ComponentCheck::Outcome Outcome;
        QString Message;
        QMessageBox::StandardButtons Buttons;
        bool FileDialog;
        QString Folder;
    } rows[] = {
        {"version 6", 6, {}, {}, ComponentCheck::Outcome::Continue, {}, {}, false, {}},
        {"a later version", 7, {}, {}, ComponentCheck::Outcome::Continue, {}, {}, false, {}},
        {"version 5",
         5,
         {QMessageBox::Ok},
         {},
         ComponentCheck::Outcome::EndNow,
         QStringLiteral("This version of Quillmark requires Visual SourceSafe 6 to run."),
         QMessageBox::Ok,
         false,
         {}},
        {"none, No",
         -1,
         {QMessageBox::No},
         {},
         ComponentCheck::Outcome::EndNow,
         RegistrationOffer,
         QMessageBox::Yes | QMessageBox::No,
         false,
         {}},
        {"none, Yes, cancelled",
         -1,
         {QMessageBox::Yes},
         {},
         ComponentCheck::Outcome::EndAfterStartup,
         RegistrationOffer,
         QMessageBox::Yes | QMessageBox::No,
         true,
         {}},
        {"none, Yes, located",
         -1,
         {QMessageBox::Yes},
         component,
         ComponentCheck::Outcome::Continue,
         RegistrationOffer,
         QMessageBox::Yes | QMessageBox::No,
         true,
         QDir::cleanPath(installation.path())},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        // A new store for each row keeps a folder remembered in one row out of the others, which
        // expect an empty one.
        TemporarySettings settings;
        ComponentCheck check(settings.Store());
        // Must exist before CheckVersion runs, which would otherwise put up real dialogs and wait
        // for a click.
        UserPrompts::Script prompts;
        prompts.Answers = row.Answers;
        // With no name in the script the file dialog counts as cancelled, which is what the row
        // "none, Yes, cancelled" needs.
        if (!row.Picked.isEmpty())
            prompts.FileNames.append(row.Picked);

        EXPECT_EQ(check.CheckVersion(row.Version, nullptr), row.Outcome);

        // The count is asserted before Messages[0] is read, as indexing an empty list is not
        // allowed.
        ASSERT_EQ(prompts.Messages.size(), row.Message.isEmpty() ? 0 : 1);
        if (!row.Message.isEmpty()) {
            EXPECT_EQ(prompts.Messages[0].Text, row.Message);
            EXPECT_EQ(prompts.Messages[0].Caption, QStringLiteral("Quillmark"));
            EXPECT_EQ(prompts.Messages[0].Buttons, row.Buttons);
            // The version that ends the program is an error; the offer to register a warning.
            EXPECT_EQ(prompts.Messages[0].Icon,
                      row.Buttons == QMessageBox::Ok ? QMessageBox::Critical : QMessageBox::Warning);
        }
        ASSERT_EQ(prompts.FileDialogs.size(), row.FileDialog ? 1 : 0);
        if (row.FileDialog) {
            EXPECT_EQ(prompts.FileDialogs[0].Title, QStringLiteral("Locate VSS Component"));
            EXPECT_EQ(prompts.FileDialogs[0].InitialPath, QString());
            EXPECT_EQ(prompts.FileDialogs[0].Filter, QStringLiteral("ssapi.dll (ssapi.dll)"));
            EXPECT_EQ(prompts.FileDialogs[0].DefaultSuffix, QStringLiteral("dll"));
        }
        // Locating the component remembers its folder; nothing is run.
        EXPECT_EQ(check.GetComponentFolder(), row.Folder);
    }
}

TEST(ComponentCheckTest, TheComponentFolderMustBeAnExistingFolder)
{
    QTemporaryDir installation;
    ASSERT_TRUE(installation.isValid());
    // The clean form has no trailing separator, and it is the form the check must return: the row
    // that stores the folder with "/" at its end expects this same text.
    const QString folder = QDir::cleanPath(installation.path());
    const QString file = QDir(folder).filePath(QStringLiteral("ssapi.dll"));
    // The file has to exist, so that the last row is turned down for being a file and not for
    // being missing.
    QFile dll(file);
    ASSERT_TRUE(dll.open(QIODevice::WriteOnly));
    dll.close();
    // The optional keeps a value that was never written apart from one written as empty; both must
    // give an empty folder.
    const struct
    {
        const char* Name;
        std::optional<QString> Value;
        QString Folder;
    } rows[] = {
        {"not set", std::nullopt, QString()},
        {"empty", QString(), QString()},
        {"a folder", folder, folder},
        {"a folder with a trailing separator", folder + QLatin1Char('/'), folder},
        {"a missing folder", folder + QStringLiteral("/missing"), QString()},
        {"a file", file, QString()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        TemporarySettings settings;
        if (row.Value)
            WriteProfileString(
                settings.Store(), QStringLiteral("Settings"), QStringLiteral("ComponentFolder"), *row.Value);
        EXPECT_EQ(ComponentCheck(settings.Store()).GetComponentFolder(), row.Folder);
    }
}

TEST(ComponentCheckTest, ActionWordsFromCountryStrings)
{
    // The expected words fit one order of steps: the placeholder goes, then pairs of apostrophes
    // if Labeled is set, then the ends are trimmed and the text is upper-cased. "Labeled '%s'"
    // becomes "Labeled ''", then "Labeled " and then "LABELED". Taking the pairs out first would
    // miss the last one, because %s still stands between its apostrophes. Upper-casing also
    // reaches text that stays, so "%d" ends as "%D".
    const struct
    {
        const char* Name;
        QString Text;
        bool Labeled;
        QString Word;
    } rows[] = {
        {"a word, a space and a placeholder between two apostrophes",
         QStringLiteral("Labeled '%s'"),
         true,
         QStringLiteral("LABELED")},
        {"trimmed and upper-cased", QStringLiteral("  checked in\t"), false, QStringLiteral("CHECKED IN")},
        {"the placeholder vanishes", QStringLiteral("%sCreated"), false, QStringLiteral("CREATED")},
        {"apostrophes stay outside the labeled string",
         QStringLiteral("Created ''"),
         false,
         QStringLiteral("CREATED ''")},
        {"every pair of apostrophes goes", QStringLiteral("''Beschriftet '%s'"), true, QStringLiteral("BESCHRIFTET")},
        {"a doubled percent is one", QStringLiteral("100%% done"), false, QStringLiteral("100% DONE")},
        {"another placeholder stays text", QStringLiteral("Created %d"), false, QStringLiteral("CREATED %D")},
        {"a percent at the end", QStringLiteral("Created %"), false, QStringLiteral("CREATED %")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(ComponentCheck::ActionWordFromString(row.Text, row.Labeled), row.Word);
    }
}

TEST(ComponentCheckTest, LoadingActionWordsReplacesOnlyTheWordsTheLibraryHolds)
{
    // The words are passed by reference and changed in place, so they hold the defaults beforehand
    // and the second call starts from what the first one left.
    QString created = QStringLiteral("CREATED");
    QString checkedIn = QStringLiteral("CHECKED IN");
    QString labeled = QStringLiteral("LABELED");

    // No country library on this platform: the defaults stay.
    ComponentCheck::LoadActionWords(created, checkedIn, labeled);
    EXPECT_EQ(QStringList({created, checkedIn, labeled}),
              QStringList({QStringLiteral("CREATED"), QStringLiteral("CHECKED IN"), QStringLiteral("LABELED")}));

    // There is deliberately no entry for the checked-in string: its word must keep the default
    // while the other two change.
    const std::map<int, QString> german{{ComponentCheck::CreatedString, QStringLiteral("Erstellt")},
                                        {ComponentCheck::LabeledString, QStringLiteral("Beschriftet '%s'")}};
    ComponentCheck::LoadActionWords(created, checkedIn, labeled, [&](int id) -> std::optional<QString> {
        const auto found = german.find(id);
        // nullopt says that the library has no such string. The explicit optional gives both
        // branches a common type, which nullopt and a bare QString do not have.
        return found == german.end() ? std::nullopt : std::optional<QString>(found->second);
    });
    EXPECT_EQ(QStringList({created, checkedIn, labeled}),
              QStringList({QStringLiteral("ERSTELLT"), QStringLiteral("CHECKED IN"), QStringLiteral("BESCHRIFTET")}));
}

} // namespace
} // namespace qm::test
