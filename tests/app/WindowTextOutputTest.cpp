// SPDX-License-Identifier: MIT
// The six copy commands of the window, chosen by keyboard in both results menus: the selected
// rows' text on the clipboard, the same bytes in a file the user names, nothing at all when no
// row is selected, and an error box that leaves the old file alone when one cannot be written.
#include "resources/MainDialogTable.h"
#include "resources/MenuTables.h"
#include "results/HtmlRendering.h"
#include "results/Rendering.h"
#include "results/ResultsList.h"
#include "tests/app/AppWindowFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/WriteOverrideDropped.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>

namespace qm::test {
namespace {

using namespace qm::resources;

// Drives a main window through its menus and command ids, then compares what lands on the
// clipboard and on disk with what the results renderers return for the same rows. The fixture
// opens a window with two rows for each test. Choose plays the keystrokes of one Command, while
// Prompts hands file names to the Save As dialogs and records the dialogs and messages shown. A
// file name must be put into Prompts.FileNames before a file command starts. The order of Commands
// matters too: one test derives the expected form from a command's index, another picks a command
// by its position.
enum class Menu
{
    // The results list's context menu.
    Results,
    // The "&Copy Results >" button's menu.
    Copy
};

// A command as a user reaches it: which menu, and the mnemonics of the submenu and the item.
struct Command
{
    const char* Name;
    Menu From;
    Qt::Key Submenu;
    Qt::Key Item;
    // Tells the test where to look for the result; Choose does not read it, since the mnemonics
    // alone decide what happens.
    bool ToFile;
};

// The mnemonics of the two menus: "&Copy Text to Clipboard" and "Copy &Text to File..." in the
// results menu, "&Text to Clipboard" and "T&ext to File..." in the copy menu; in each submenu
// "&Tab Delimetered", "&Formatted" and "&Xml".
const Command Commands[] = {
    {"results menu, clipboard, tab-delimited", Menu::Results, Qt::Key_C, Qt::Key_T, false},
    {"results menu, clipboard, formatted", Menu::Results, Qt::Key_C, Qt::Key_F, false},
    {"results menu, clipboard, XML", Menu::Results, Qt::Key_C, Qt::Key_X, false},
    {"results menu, file, tab-delimited", Menu::Results, Qt::Key_T, Qt::Key_T, true},
    {"results menu, file, formatted", Menu::Results, Qt::Key_T, Qt::Key_F, true},
    {"results menu, file, XML", Menu::Results, Qt::Key_T, Qt::Key_X, true},
    {"copy menu, clipboard, tab-delimited", Menu::Copy, Qt::Key_T, Qt::Key_T, false},
    {"copy menu, clipboard, formatted", Menu::Copy, Qt::Key_T, Qt::Key_F, false},
    {"copy menu, clipboard, XML", Menu::Copy, Qt::Key_T, Qt::Key_X, false},
    {"copy menu, file, tab-delimited", Menu::Copy, Qt::Key_E, Qt::Key_T, true},
    {"copy menu, file, formatted", Menu::Copy, Qt::Key_E, Qt::Key_F, true},
    {"copy menu, file, XML", Menu::Copy, Qt::Key_E, Qt::Key_X, true},
};

// A text that no command produces, so finding it on the clipboard proves that nothing was copied.
const QString Sentinel = QStringLiteral("what another program put on the clipboard");

// Rows go straight into the window without a report being run. Row 0 is main.cpp and row 1 is
// util.h, and the tests rely on that order.
class WindowTextOutputTest : public AppWindowFixture
{
protected:
    // A fatal failure in here makes GoogleTest skip the test body, so no test runs with an
    // unusable output folder.
    void SetUp() override
    {
        ASSERT_TRUE(Output.isValid());
        Window = OpenWindow();
        ShowWindow(*Window);
        AppendRow(QStringLiteral("main.cpp"), QStringLiteral("Fixed crash"));
        // Bell and escape are characters that XML 1.0 forbids, which the XML test needs. The space
        // and the bracket after them also end the hex escapes; a hex digit there would be read as
        // part of the number.
        AppendRow(QStringLiteral("util.h"), QStringLiteral("bell\x07 and escape\x1b[0m"));
        QGuiApplication::clipboard()->setText(Sentinel);
    }

    // The rows differ in name and comment alone. None of the fixed values contains "util", so the
    // filter "UTIL" can keep just the second row.
    void AppendRow(const QString& name, const QString& comment)
    {
        results::VersionRecord record;
        record.Name = name;
        record.Path = QStringLiteral("$/Web");
        record.VersionNumber = 3;
        record.Comment = comment;
        record.User = QStringLiteral("admin");
        record.Moment = OleDate::FromDateAndTime(QDate(2006, 3, 5), QTime(9, 0));
        // Taken from Moment, so that both fields speak of the same day, 5 March 2006.
        record.Date = record.Moment.DatePart();
        Window->AppendRow(record);
        Window->UpdateControls();
    }

    // Opens the command's menu and chooses the item by its mnemonics, as a user would.
    void Choose(const Command& command)
    {
        bool chosen = false;
        // Queued before the menu is opened, because the keys must be delivered by the event loop
        // that runs while the menu is up. The lambda holds references to locals of Choose, so it
        // has to fire before Choose returns; the check of chosen at the end shows that it did.
        QTimer::singleShot(0, Window.get(), [&] {
            QWidget* menu = QApplication::activePopupWidget();
            if (menu == nullptr)
                return;
            QTest::keyClick(menu, command.Submenu);
            QWidget* submenu = QApplication::activePopupWidget();
            // A mnemonic that opens no submenu leaves the first menu as the active popup. It is
            // closed then, or it would go on waiting for input and the test would hang.
            if (submenu == nullptr || submenu == menu) {
                menu->close();
                return;
            }
            // Set ahead of the last key, as it only reports that the submenu was reached. Whether
            // the item took its key shows in the clipboard or the file, which the callers check.
            chosen = true;
            QTest::keyClick(submenu, command.Item);
        });
        if (command.From == Menu::Copy) {
            QTest::mouseClick(Control(*Window, IdCopyResults), Qt::LeftButton);
        } else {
            // What the menu key sends to the list.
            QWidget* viewport = Window->Results().viewport();
            // The event carries the same point twice, local to the viewport and in screen
            // coordinates. sendEvent delivers it directly and takes no ownership, so it can live
            // on the stack.
            QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(4, 4), viewport->mapToGlobal(QPoint(4, 4)));
            QApplication::sendEvent(viewport, &request);
        }
        EXPECT_TRUE(chosen) << "the menu opened and its submenu took the mnemonic";
    }

    static QString ClipboardText() { return QGuiApplication::clipboard()->text(); }

    // Deletes the folder and its contents when the test ends. As it is declared before Window, the
    // window is destroyed first.
    QTemporaryDir Output;
    std::unique_ptr<app::CQuillmarkDlg> Window;
};

// Runs the twelve commands once with both rows shown and once with the filter on, building the
// expected bytes anew for each pass.
TEST_F(WindowTextOutputTest, FileHoldsTheBytesTheClipboardGetsForEachForm)
{
    // Lives outside both loops, since the folder of the last save carries over from the first
    // filter to the second.
    QString startFolder = QDir::homePath();
    // Every row, then the one row the filter shows: the commands take the rows shown only.
    struct Filter
    {
        const char* Text;
        std::vector<QString> Names;
    };
    for (const Filter& filter : {Filter{"", {"main.cpp", "util.h"}}, Filter{"UTIL", {"util.h"}}}) {
        SCOPED_TRACE(filter.Text);
        Control<QLineEdit>(*Window, IdResultsFilter)->setText(QString::fromUtf8(filter.Text));
        // Has to follow the filter text, because the selection is meant to cover the filtered
        // rows; the names compared below confirm it before any command runs.
        Window->Results().SelectAllRows();
        const std::vector<results::RowTexts> rows = Window->Results().SelectedRowTexts();
        std::vector<QString> names;
        // Index 1 of a row's texts is the name column.
        for (const results::RowTexts& row : rows)
            names.push_back(row[1]);
        ASSERT_EQ(names, filter.Names);
        // Asked of the store instead of being worked out from the selected rows, so the expected
        // columns are laid out with the widths the store reports.
        const auto widths = Window->Results().Store().TextWidths();
        // The two text forms are headed with where the rows came from, as the XML and HTML forms are.
        const results::ReportDescription& origin = Window->ReportDescriptionOfRows();
        // Tab-delimited, formatted, XML: the same order as in each group of three in Commands.
        const QByteArray forms[] = {results::RenderHeading(origin, true) + results::RenderText(rows, widths, true),
                                    results::RenderHeading(origin, false) + results::RenderText(rows, widths, false),
                                    results::RenderXml(rows, origin.Summary)};
        for (std::size_t index = 0; index < std::size(Commands); ++index) {
            const Command& command = Commands[index];
            SCOPED_TRACE(command.Name);
            // For example, index 7 is the copy menu's formatted clipboard command, and 7 % 3 = 1
            // picks the formatted text.
            const QByteArray& expected = forms[index % 3];
            if (!command.ToFile) {
                // Overwrites what the previous command copied; otherwise a command that did
                // nothing could pass on an equal text left by an earlier one.
                QGuiApplication::clipboard()->setText(Sentinel);
                Choose(command);
                EXPECT_EQ(ClipboardText().toUtf8(), expected);
                continue;
            }
            const bool xml = index % 3 == 2;
            // Index 3 gives "results3" without a filter and "resultsUTIL3" with one, so no save
            // meets a file from another round.
            const QString typed = Output.filePath(QStringLiteral("results%1%2").arg(filter.Text).arg(index));
            Prompts.FileNames = {typed};
            // Emptied so that the count of one below speaks of this command alone.
            Prompts.FileDialogs.clear();
            Choose(command);
            ASSERT_EQ(Prompts.FileDialogs.size(), 1);
            // The first Save As starts in the home folder, each later one where the one before saved.
            EXPECT_EQ(Prompts.FileDialogs[0].InitialPath, startFolder);
            startFolder = Output.path();
            EXPECT_EQ(Prompts.FileDialogs[0].Filter, xml ? "Xml Files (*.xml)" : "Text Files (*.txt *.csv)");
            EXPECT_EQ(Prompts.FileDialogs[0].DefaultSuffix, xml ? "xml" : "txt");
            EXPECT_TRUE(Prompts.FileDialogs[0].Title.isEmpty()) << "the platform's own title";
            // The name typed without an extension gets the kind's, and the file holds exactly the
            // bytes that the clipboard command of the same form puts there.
            EXPECT_EQ(ReadFile(typed + (xml ? ".xml" : ".txt")), expected);
            EXPECT_FALSE(QFile::exists(typed));
        }
        // These two look at the expected bytes themselves, to which each output has just been
        // compared, and pin how the text forms differ at their end.
        EXPECT_FALSE(forms[0].endsWith("\r\n")) << "no line end after the last tab-delimited row";
        EXPECT_TRUE(forms[1].endsWith("\r\n"));
    }
    // Successful saves are silent: no message appeared in either pass.
    EXPECT_TRUE(Prompts.Messages.isEmpty());
}

TEST_F(WindowTextOutputTest, HtmlFromEitherMenuIsThePageOfTheSelectedRows)
{
    Window->Results().SelectAllRows();
    // Making row 1 current replaces the full selection with that row, as the next line asserts.
    // The page must then follow the narrowed selection and not the rows in the list.
    Window->Results().setCurrentIndex(Window->Results().model()->index(1, 1));
    ASSERT_EQ(Window->Results().SelectedRows(), std::vector<int>{1});
    const QByteArray expected = results::RenderHtml(Window->ReportDescriptionOfRows(), Window->Results().Store(), {1});
    // Guards the expected page itself: if the renderer ignored the row numbers, it would still
    // agree with itself in the comparison further down.
    ASSERT_TRUE(expected.contains("util.h"));
    ASSERT_FALSE(expected.contains("main.cpp"));
    const Command html[] = {
        {"results menu, file, HTML", Menu::Results, Qt::Key_T, Qt::Key_H, true},
        {"copy menu, file, HTML", Menu::Copy, Qt::Key_E, Qt::Key_H, true},
    };
    for (const Command& command : html) {
        SCOPED_TRACE(command.Name);
        // The first four letters give "resu" and "copy", so the two commands save to separate
        // files.
        const QString typed = Output.filePath(QString::fromLatin1(command.Name).left(4));
        Prompts.FileNames = {typed};
        Prompts.FileDialogs.clear();
        Choose(command);
        ASSERT_EQ(Prompts.FileDialogs.size(), 1);
        EXPECT_EQ(Prompts.FileDialogs[0].Filter, "Html Files (*.html)");
        EXPECT_EQ(Prompts.FileDialogs[0].DefaultSuffix, "html");
        EXPECT_EQ(ReadFile(typed + ".html"), expected);
    }
    EXPECT_TRUE(Prompts.Messages.isEmpty());
    Window->Results().clearSelection();
    Prompts.FileDialogs.clear();
    // The command counts as handled even with nothing to save, so the return value does not tell
    // whether a file was written.
    EXPECT_TRUE(Window->RouteCommand(CommandCopyHtmlToFile));
    EXPECT_TRUE(Prompts.FileDialogs.isEmpty()) << "nothing selected: no dialog";
}

TEST_F(WindowTextOutputTest, XmlOfACommentWithControlCharactersIsReadable)
{
    Window->Results().SelectAllRows();
    const QString path = Output.filePath(QStringLiteral("results.xml"));
    Prompts.FileNames = {path};
    // Entry 5 is the XML file command of the results menu; reordering the table would change what
    // is tested here.
    Choose(Commands[5]);
    QXmlStreamReader reader(ReadFile(path));
    QStringList comments;
    // atEnd is also true after a parse error, so malformed XML ends the loop and is reported by
    // the hasError check. readElementText moves on to the closing tag, so each comment is taken
    // once.
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QStringLiteral("COMMENT"))
            comments << reader.readElementText();
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    // One U+FFFD is expected for each forbidden character; the "[0m" after the escape is ordinary
    // text and stays.
    const QString replacement(QChar::ReplacementCharacter);
    EXPECT_EQ(comments,
              QStringList({QStringLiteral("Fixed crash"), "bell" + replacement + " and escape" + replacement + "[0m"}));
}

TEST_F(WindowTextOutputTest, NothingSelectedShowsNoDialogAndLeavesTheClipboard)
{
    // The two rows stay in the list, so it is the missing selection and not an empty list that
    // stops the commands.
    Window->Results().clearSelection();
    // Both menus gray their copy items then; the commands can still arrive by their ids.
    EXPECT_FALSE(Control(*Window, IdCopyResults)->isEnabled());
    for (int id : {CommandCopyTabToClipboard,
                   CommandCopyFormattedToClipboard,
                   CommandCopyXmlToClipboard,
                   CommandCopyTabToFile,
                   CommandCopyFormattedToFile,
                   CommandCopyXmlToFile})
        EXPECT_TRUE(Window->RouteCommand(id));
    EXPECT_EQ(ClipboardText(), Sentinel);
    EXPECT_TRUE(Prompts.FileDialogs.isEmpty());
    EXPECT_TRUE(Prompts.Messages.isEmpty());
}

TEST_F(WindowTextOutputTest, NameWithAnExtensionAndAnExistingFileAreTakenAsTheyAre)
{
    Window->Results().SelectAllRows();
    const QString csv = Output.filePath(QStringLiteral("results.csv"));
    {
        QFile old(csv);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // Made much longer than the two formatted rows, so that a save which wrote over the start
        // without truncating would leave a tail of "o".
        old.write(QByteArray(10000, 'o'));
    }
    Prompts.FileNames = {csv};
    ASSERT_TRUE(Window->RouteCommand(CommandCopyFormattedToFile));
    ASSERT_TRUE(Window->RouteCommand(CommandCopyFormattedToClipboard));
    EXPECT_EQ(ReadFile(csv), ClipboardText().toUtf8()) << "replaced without a question";
    EXPECT_TRUE(Prompts.Messages.isEmpty());
    // A single entry shows that no second extension was added, as in results.csv.txt, and that no
    // temporary file stayed behind.
    EXPECT_EQ(QDir(Output.path()).entryList(QDir::Files), QStringList({QStringLiteral("results.csv")}));
}

TEST_F(WindowTextOutputTest, UnwritableDestinationIsToldAndLeavesTheOldFile)
{
    Window->Results().SelectAllRows();
    const QString locked = Output.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(locked));
    const QString old = locked + QStringLiteral("/results.txt");
    {
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old results\r\n");
    }
    const QString folderNamed = Output.filePath(QStringLiteral("named.xml"));
    ASSERT_TRUE(QDir().mkpath(folderNamed));
    // Comes after the old file is written, since nothing can be created in the folder from here
    // on. The file keeps its own permissions, so this case rests on the folder alone.
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));

    struct Case
    {
        const char* Name;
        int Command;
        QString Path;
    };
    const Case cases[] = {
        {"a folder without write access", CommandCopyTabToFile, old},
        {"a name that is a folder", CommandCopyXmlToFile, folderNamed},
    };
    {
        // Covers the probe and the commands alike, so both meet the same access rights, and ends
        // with this block.
        const WriteOverrideDropped dropped;
        QFile probe(locked + QStringLiteral("/probe"));
        const bool lockedHolds = !probe.open(QIODevice::WriteOnly);
        for (const Case& row : cases) {
            SCOPED_TRACE(row.Name);
            if (row.Path == old && !lockedHolds) {
                std::cout << "this process writes into folders without write access; that case is left out\n";
                continue;
            }
            Prompts.Messages.clear();
            Prompts.FileNames = {row.Path};
            // True even though the save fails: the command was handled, and the message box is
            // what tells of the failure.
            ASSERT_TRUE(Window->RouteCommand(row.Command));
            ASSERT_EQ(Prompts.Messages.size(), 1);
            const app::UserPrompts::Message& message = Prompts.Messages[0];
            EXPECT_EQ(message.Caption, QStringLiteral("Quillmark"));
            EXPECT_EQ(message.Icon, QMessageBox::Critical);
            EXPECT_TRUE(message.Text.contains(row.Path)) << message.Text.toStdString();
            // Leaving out the first letter accepts both "Permission" and "permission". The second
            // text matches the system's wording for a path that is a directory.
            EXPECT_TRUE(message.Text.contains(QStringLiteral("ermission denied")) ||
                        message.Text.contains(QStringLiteral("directory")))
                << message.Text.toStdString();
        }
    }
    // Write access is given back because the temporary folder cannot delete the entries of a
    // folder it may not write to.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(ReadFile(old), QByteArray("old results\r\n"));
    EXPECT_EQ(QDir(locked).entryList(QDir::Files), QStringList({QStringLiteral("results.txt")}));
    EXPECT_TRUE(QFileInfo(folderNamed).isDir());
}

} // namespace
} // namespace qm::test
