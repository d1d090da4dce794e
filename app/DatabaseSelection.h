// DatabaseSelection: the remembered databases, choosing and browsing for one, and the log-in that
// opens it in the project tree.
#pragma once

#include <QString>

class QComboBox;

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
    // The combo is the databases list, kept sorted ignoring case. Message boxes belong to the
    // combo's window.
    DatabaseSelection(DatabaseSelectionHost& host,
                      QComboBox& databases,
                      sourcesafe::ProjectTree& tree,
                      DatabaseFields fields);

    // The login name of the process owner when it has at most 15 characters, else "".
    static QString DefaultUserName();
    static QString AcceptedLogonName(const QString& name);

    // The first entry that begins with the text, ignoring case; -1 for none or for "".
    int EntryFor(const QString& text) const;
    // Selects the entry for the text, or none; a change made here is not a user's choice, so
    // the combo's signals stay quiet.
    void SelectEntryFor(const QString& text);
    // The selected entry's text, "" when none is selected: what pulling gives DatabasePath.
    QString SelectedDatabase() const;
    // Adds the path at its sorted place unless it is empty or an entry begins with it; the
    // selection does not change. Returns whether it was added.
    bool AddDatabase(const QString& path);

    // The user chose an entry (connect QComboBox::activated): open it in the tree, or restore
    // the previous entry and say so.
    void ChooseDatabase();
    // Button "...": open a srcsafe.ini picked in a file dialog and remember it.
    void BrowseDatabase();
    // Enter in the credentials or the combo: pull, then re-open DatabasePath in the tree,
    // silently.
    void ReopenDatabase();
    // At start-up, after the remembered entries were added: open DatabasePath with the user
    // name and no password and select the tree's root; on failure leave no entry selected.
    void OpenLastDatabase();

private:
    DatabaseSelectionHost& m_Host;
    QComboBox& m_Databases;
    sourcesafe::ProjectTree& m_Tree;
    DatabaseFields m_Fields;
};

} // namespace qm::app
