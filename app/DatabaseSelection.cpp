#include "app/DatabaseSelection.h"

#include "app/UserPrompts.h"
#include "sourcesafe/ProjectTree.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QtGlobal>

#if defined(Q_OS_UNIX)
#include <pwd.h>
#include <unistd.h>
#endif

namespace qm::app {

DatabaseSelection::DatabaseSelection(DatabaseSelectionHost& host,
                                     QComboBox& databases,
                                     sourcesafe::ProjectTree& tree,
                                     DatabaseFields fields)
    : m_Host(host), m_Databases(databases), m_Tree(tree), m_Fields(fields)
{
}

QString DatabaseSelection::AcceptedLogonName(const QString& name)
{
    // The name is read into a buffer of 16 characters, its terminator included: a longer one
    // fails the read, so it is not taken at all rather than cut.
    return name.size() <= 15 ? name : QString();
}

QString DatabaseSelection::DefaultUserName()
{
    QString name;
#if defined(Q_OS_UNIX)
    if (const passwd* entry = getpwuid(geteuid()); entry != nullptr && entry->pw_name != nullptr)
        name = QString::fromLocal8Bit(entry->pw_name);
#endif
    if (name.isEmpty())
        name = qEnvironmentVariable("USER");
    return AcceptedLogonName(name);
}

int DatabaseSelection::EntryFor(const QString& text) const
{
    if (text.isEmpty())
        return -1;
    for (int index = 0; index < m_Databases.count(); ++index) {
        if (m_Databases.itemText(index).startsWith(text, Qt::CaseInsensitive))
            return index;
    }
    return -1;
}

void DatabaseSelection::SelectEntryFor(const QString& text)
{
    const QSignalBlocker quiet(&m_Databases);
    m_Databases.setCurrentIndex(EntryFor(text));
}

QString DatabaseSelection::SelectedDatabase() const
{
    return m_Databases.currentIndex() < 0 ? QString() : m_Databases.currentText();
}

bool DatabaseSelection::AddDatabase(const QString& path)
{
    if (path.isEmpty() || EntryFor(path) >= 0)
        return false;
    int index = 0;
    while (index < m_Databases.count() && m_Databases.itemText(index).compare(path, Qt::CaseInsensitive) <= 0)
        ++index;
    const QSignalBlocker quiet(&m_Databases);
    const bool hadSelection = m_Databases.currentIndex() >= 0;
    m_Databases.insertItem(index, path);
    // A combo that was empty selects its first entry by itself; the list adds without selecting.
    if (!hadSelection)
        m_Databases.setCurrentIndex(-1);
    return true;
}

void DatabaseSelection::ChooseDatabase()
{
    const QString previous = m_Fields.DatabasePath;
    m_Host.PullFields();
    const QString chosen = m_Fields.DatabasePath;
    if (m_Tree.ConnectDatabase(chosen, m_Fields.UserName, m_Fields.Password)) {
        m_Host.ClearResults();
        m_Fields.FoundText.clear();
        m_Host.PushFields();
        return;
    }
    // With no database open before, no entry is selected again: that is the state restored.
    SelectEntryFor(previous);
    UserPrompts::ShowMessage(m_Databases.window(),
                             QStringLiteral("The SourceSafe database '%1'\ncould not be found or could not be "
                                            "opened.\n\nThe previously open database has been restored.")
                                 .arg(chosen),
                             UserPrompts::ProductName);
    m_Host.PullFields();
}

void DatabaseSelection::BrowseDatabase()
{
    const QString path =
        UserPrompts::GetOpenFileName(m_Databases.window(),
                                     QStringLiteral("Open Database"),
                                     m_Fields.DatabasePath,
                                     QStringLiteral("SourceSafe databases (srcsafe.ini);;All files (*)"));
    if (path.isEmpty())
        return;
    if (!m_Tree.ConnectDatabase(path, m_Fields.UserName, m_Fields.Password)) {
        UserPrompts::ShowMessage(m_Databases.window(),
                                 QStringLiteral("Please ensure that the user name and password are correct and "
                                                "\nthat the named user has the correct access rights."),
                                 QStringLiteral("Unable to Open Vss Database"));
        return;
    }
    m_Fields.DatabasePath = path;
    AddDatabase(path);
    SelectEntryFor(path);
    m_Host.PushFields();
    m_Host.UpdateControls();
}

void DatabaseSelection::ReopenDatabase()
{
    m_Host.PullFields();
    if (!m_Fields.DatabasePath.isEmpty())
        m_Tree.ConnectDatabase(m_Fields.DatabasePath, m_Fields.UserName, m_Fields.Password);
}

void DatabaseSelection::OpenLastDatabase()
{
    // The password is never stored, so the last database opens only where none is needed.
    if (m_Fields.DatabasePath.isEmpty() || !m_Tree.ConnectDatabase(m_Fields.DatabasePath, m_Fields.UserName, {})) {
        SelectEntryFor({});
        return;
    }
    AddDatabase(m_Fields.DatabasePath);
    SelectEntryFor(m_Fields.DatabasePath);
    if (QTreeWidgetItem* root = m_Tree.topLevelItem(0))
        m_Tree.setCurrentItem(root);
}

} // namespace qm::app
