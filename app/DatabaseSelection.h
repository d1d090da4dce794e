// SPDX-License-Identifier: MIT
// DatabaseSelection: the remembered databases, each with the code page its texts are read in,
// choosing and browsing for one, and the log-in that opens it in the project tree.
#pragma once

#include "app/DialogFolders.h"

#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

class QComboBox;
class QMenu;
class QObject;

namespace qm::sourcesafe {
class ProjectTree;
}

namespace qm::app {

// What the main window lends to the database selection.
class DatabaseSelectionHost
{
public:
    virtual ~DatabaseSelectionHost() = default;

    // Every control's value into its field, and back.
    virtual void PullFields() = 0;
    virtual void PushFields() = 0;
    // Pulls, then applies the enabling rules.
    virtual void UpdateControls() = 0;
    // Deletes every row of the results list.
    virtual void ClearResults() = 0;
    // Puts the keyboard focus into the password box.
    virtual void FocusPassword() = 0;
    // The tree opened the database of that srcsafe.ini, or closed its database ("").
    virtual void OpenDatabaseChanged(const QString& iniPath) { (void)iniPath; }
};

// The window's fields that the selection reads and writes.
struct DatabaseFields
{
    QString& DatabasePath;
    QString& UserName;
    QString& Password;
    QString& FoundText;
};

class DatabaseSelection
{
public:
    // The code page of an entry nobody chose one for: guessed from the database's names.
    static inline const QString AutomaticCodePage = QStringLiteral("auto");
    // How long the entry that the arrow keys or the wheel moved to must stay before it opens.
    static constexpr int SettleMilliseconds = 400;

    // The combo is the databases list, kept sorted ignoring case; the selection handles its
    // choices, wheel and context menu. Message boxes belong to the combo's window.
    DatabaseSelection(DatabaseSelectionHost& host,
                      QComboBox& databases,
                      sourcesafe::ProjectTree& tree,
                      DatabaseFields fields,
                      DialogFolders& folders);
    ~DatabaseSelection();
    DatabaseSelection(const DatabaseSelection&) = delete;
    DatabaseSelection& operator=(const DatabaseSelection&) = delete;

    // The login name of the process owner when it has at most 15 characters, else "".
    static QString DefaultUserName();
    static QString AcceptedLogonName(const QString& name);
    // The code pages an entry can be read in, AutomaticCodePage first, and what the menu calls them.
    static QStringList CodePages();
    static QString CodePageTitle(const QString& codePage);

    // The entry that names the same file as the text: the whole path, made absolute and cleaned,
    // compared with its case; -1 for none or for "".
    int EntryFor(const QString& text) const;
    // Selects the entry for the text, or none; a change made here is not a user's choice, so
    // the combo's signals stay quiet.
    void SelectEntryFor(const QString& text);
    // The selected entry's text, "" when none is selected: what pulling gives DatabasePath.
    QString SelectedDatabase() const;
    // Adds the path at its sorted place unless it is empty or already an entry; the selection
    // does not change. Returns whether it was added.
    bool AddDatabase(const QString& path, const QString& codePage = AutomaticCodePage);
    // The code page of the entry for the path; AutomaticCodePage for a path not in the list.
    QString CodePageOf(const QString& path) const;
    // Sets the code page of the selected entry; its database, when open, is opened again in it.
    void SetCodePage(const QString& codePage);
    // Removes the selected entry from the list; its database, when open, is closed.
    void RemoveSelectedEntry();
    // Asks whether to remove the selected entry, and removes it when the answer is Yes: what
    // "Remove from list" does.
    void AskToRemoveSelectedEntry();
    // The context menu of the list, for the selected entry: "Remove from list" and the code pages.
    std::unique_ptr<QMenu> CreateListMenu();

    // The user chose an entry: open it in the tree, or restore the previous entry and say so.
    // The entry already open is not opened again.
    void ChooseDatabase();
    // Button "...": open a srcsafe.ini picked in a file dialog and remember it. The dialog starts in
    // the folder of the last one browsed to.
    void BrowseDatabase();
    // Enter in the credentials or the combo: an entry the arrow keys stopped on opens now, as
    // chosen; otherwise pull, then re-open DatabasePath in the tree, silently.
    void ReopenDatabase();
    // At start-up, after the remembered entries were added: open DatabasePath with the user
    // name and no password and select the tree's root. When it needs a password the entry stays
    // selected and the password box takes the focus; on any other failure no entry is selected.
    void OpenLastDatabase();
    // A srcsafe.ini named from outside (the command line, a file manager): opened as a browsed
    // file is, with the user name and password as they are, remembered and selected, its root
    // project selected. Where it needs another user name or a password, its entry is selected
    // with the tree empty and the password box takes the focus. A file that is missing, cannot be
    // read or holds no database is refused with a message saying so, and nothing changes.
    // Returns whether the entry was selected.
    bool OpenGivenDatabase(const QString& file);
    // Whether an entry reached with the arrow keys or the wheel waits to be opened.
    bool ChoicePending() const { return m_Settle.isActive(); }
    // Opens the entry that waits, as chosen; nothing when none waits.
    void SettlePendingChoice();

private:
    class ComboWatcher;

    // The combo reported a choice: from the popup it opens now; from the arrow keys or the
    // wheel, when the entry has stayed a moment.
    void OnActivated();
    bool Connect(const QString& path, const QString& password);

    DatabaseSelectionHost& m_Host;
    QComboBox& m_Databases;
    sourcesafe::ProjectTree& m_Tree;
    DatabaseFields m_Fields;
    DialogFolders& m_Folders;
    QString m_OpenDatabase; // the path of the database open in the tree, "" for none
    QTimer m_Settle;
    std::unique_ptr<ComboWatcher> m_Watcher;
};

} // namespace qm::app
