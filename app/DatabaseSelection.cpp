// SPDX-License-Identifier: MIT
#include "app/DatabaseSelection.h"

#include "app/UserPrompts.h"
#include "sourcesafe/ProjectTree.h"

#include <QActionGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalBlocker>
#include <QtGlobal>

#if defined(Q_OS_UNIX)
#include <pwd.h>
#include <unistd.h>
#endif

namespace qm::app {

// Watches the combo for what Qt's own handling of it does not tell: whether a choice came from
// the arrow keys or the wheel, a wheel turned over it without the focus, the focus leaving it.
class DatabaseSelection::ComboWatcher : public QObject
{
public:
    ComboWatcher(DatabaseSelection& selection, QComboBox& combo) : m_Selection(selection), m_Combo(combo)
    {
        combo.installEventFilter(this);
    }

    // Whether the combo's last input was a key or a wheel turn that moves its entry.
    bool Stepping() const { return m_Stepping; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_Combo)
            return false;
        // Only input says where the next choice comes from: the combo gets other events (a child
        // added) while it handles one.
        switch (event->type()) {
        case QEvent::Wheel:
            // Only a list with the focus takes a wheel turn: a turn meant for the window must not
            // change the database.
            if (!m_Combo.hasFocus())
                return true;
            m_Stepping = true;
            break;
        case QEvent::KeyPress:
            m_Stepping = IsStep(*static_cast<QKeyEvent*>(event));
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            m_Stepping = false;
            break;
        case QEvent::FocusOut:
            // Leaving the list is stopping on its entry.
            m_Selection.SettlePendingChoice();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // A key that moves the closed list to another entry; Alt with an arrow opens it instead.
    static bool IsStep(const QKeyEvent& key)
    {
        if (key.modifiers() & Qt::AltModifier)
            return false;
        switch (key.key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            return true;
        default:
            return false;
        }
    }

    DatabaseSelection& m_Selection;
    QComboBox& m_Combo;
    bool m_Stepping = false;
};

struct CodePageEntry
{
    const char* Name;
    const char* Title;
};

// clang-format off
static const CodePageEntry CodePageEntries[] = {
    {"auto",   QT_TRANSLATE_NOOP("DatabaseSelection", "Automatic")},
    {"cp1252", QT_TRANSLATE_NOOP("DatabaseSelection", "Western European (cp1252)")},
    {"cp1250", QT_TRANSLATE_NOOP("DatabaseSelection", "Central European (cp1250)")},
    {"cp1251", QT_TRANSLATE_NOOP("DatabaseSelection", "Cyrillic (cp1251)")},
    {"cp932",  QT_TRANSLATE_NOOP("DatabaseSelection", "Japanese (cp932)")},
    {"cp936",  QT_TRANSLATE_NOOP("DatabaseSelection", "Simplified Chinese (cp936)")},
    {"cp949",  QT_TRANSLATE_NOOP("DatabaseSelection", "Korean (cp949)")},
    {"cp950",  QT_TRANSLATE_NOOP("DatabaseSelection", "Traditional Chinese (cp950)")},
};
// clang-format on

// The form in which two paths that name the same file are equal: absolute, cleaned, case kept.
static QString CleanPath(const QString& path)
{
    return path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

DatabaseSelection::DatabaseSelection(DatabaseSelectionHost& host,
                                     QComboBox& databases,
                                     sourcesafe::ProjectTree& tree,
                                     DatabaseFields fields,
                                     DialogFolders& folders)
    : m_Host(host), m_Databases(databases), m_Tree(tree), m_Fields(fields), m_Folders(folders),
      m_Watcher(std::make_unique<ComboWatcher>(*this, databases))
{
    m_Settle.setSingleShot(true);
    m_Settle.setInterval(SettleMilliseconds);
    m_Settle.callOnTimeout(m_Watcher.get(), [this] {
        // A report running disables the list: it shows the database open again, which the
        // report reads.
        if (m_Databases.isEnabled())
            ChooseDatabase();
        else
            SelectEntryFor(m_OpenDatabase);
    });
    // The wheel moves the entry only for a list that has the focus, and gives it none.
    m_Databases.setFocusPolicy(Qt::StrongFocus);
    m_Databases.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&m_Databases, &QComboBox::activated, m_Watcher.get(), [this] { OnActivated(); });
    QObject::connect(&m_Databases, &QWidget::customContextMenuRequested, m_Watcher.get(), [this](const QPoint& at) {
        const std::unique_ptr<QMenu> menu = CreateListMenu();
        menu->exec(m_Databases.mapToGlobal(at));
    });
}

DatabaseSelection::~DatabaseSelection() = default;

QStringList DatabaseSelection::CodePages()
{
    QStringList names;
    for (const CodePageEntry& entry : CodePageEntries)
        names.append(QLatin1String(entry.Name));
    return names;
}

QString DatabaseSelection::CodePageTitle(const QString& codePage)
{
    for (const CodePageEntry& entry : CodePageEntries) {
        if (codePage == QLatin1String(entry.Name))
            return QCoreApplication::translate("DatabaseSelection", entry.Title);
    }
    return codePage;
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
    const QString wanted = CleanPath(text);
    if (wanted.isEmpty())
        return -1;
    for (int index = 0; index < m_Databases.count(); ++index) {
        if (CleanPath(m_Databases.itemText(index)) == wanted)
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

bool DatabaseSelection::AddDatabase(const QString& path, const QString& codePage)
{
    if (path.isEmpty() || EntryFor(path) >= 0)
        return false;
    int index = 0;
    while (index < m_Databases.count() && m_Databases.itemText(index).compare(path, Qt::CaseInsensitive) <= 0)
        ++index;
    const QSignalBlocker quiet(&m_Databases);
    const bool hadSelection = m_Databases.currentIndex() >= 0;
    m_Databases.insertItem(index, path, codePage.isEmpty() ? AutomaticCodePage : codePage);
    // A combo that was empty selects its first entry by itself; the list adds without selecting.
    if (!hadSelection)
        m_Databases.setCurrentIndex(-1);
    return true;
}

QString DatabaseSelection::CodePageOf(const QString& path) const
{
    const int index = EntryFor(path);
    const QString codePage = index < 0 ? QString() : m_Databases.itemData(index).toString();
    return codePage.isEmpty() ? AutomaticCodePage : codePage;
}

void DatabaseSelection::SetCodePage(const QString& codePage)
{
    const int index = m_Databases.currentIndex();
    if (index < 0 || codePage == CodePageOf(m_Databases.itemText(index)))
        return;
    m_Databases.setItemData(index, codePage);
    const QString path = m_Databases.itemText(index);
    if (CleanPath(path) != CleanPath(m_OpenDatabase))
        return;
    // The names in the tree and in the results were read in the other code page.
    m_Host.PullFields();
    if (Connect(path, m_Fields.Password)) {
        m_Host.ClearResults();
        m_Fields.FoundText.clear();
        m_Host.PushFields();
    }
}

void DatabaseSelection::RemoveSelectedEntry()
{
    const int index = m_Databases.currentIndex();
    if (index < 0)
        return;
    const QString path = m_Databases.itemText(index);
    m_Settle.stop();
    {
        const QSignalBlocker quiet(&m_Databases);
        m_Databases.removeItem(index);
    }
    if (CleanPath(path) == CleanPath(m_OpenDatabase)) {
        m_Tree.DisconnectDatabase();
        m_OpenDatabase.clear();
        m_Host.OpenDatabaseChanged(QString());
        m_Host.ClearResults();
        m_Fields.FoundText.clear();
    }
    SelectEntryFor(m_OpenDatabase);
    m_Host.UpdateControls();
    m_Host.PushFields();
}

void DatabaseSelection::AskToRemoveSelectedEntry()
{
    const int index = m_Databases.currentIndex();
    if (index < 0)
        return;
    const QMessageBox::StandardButton answer = UserPrompts::ShowMessage(
        m_Databases.window(),
        QCoreApplication::translate("DatabaseSelection",
                                    "Remove '%1' from the list of databases?\n\nThe database itself is not changed.")
            .arg(QDir::toNativeSeparators(m_Databases.itemText(index))),
        UserPrompts::ProductName,
        QMessageBox::Yes | QMessageBox::No,
        QMessageBox::Question);
    if (answer == QMessageBox::Yes)
        RemoveSelectedEntry();
}

std::unique_ptr<QMenu> DatabaseSelection::CreateListMenu()
{
    auto menu = std::make_unique<QMenu>();
    const bool selected = m_Databases.currentIndex() >= 0;
    QAction* remove = menu->addAction(QCoreApplication::translate("DatabaseSelection", "Remove from list"));
    remove->setEnabled(selected);
    QObject::connect(remove, &QAction::triggered, m_Watcher.get(), [this] { AskToRemoveSelectedEntry(); });
    QMenu* codePages = menu->addMenu(QCoreApplication::translate("DatabaseSelection", "Code page"));
    codePages->setEnabled(selected);
    auto* group = new QActionGroup(codePages);
    const QString current = selected ? CodePageOf(m_Databases.currentText()) : AutomaticCodePage;
    // For the open database, Automatic says what it found.
    const bool open = selected && CleanPath(m_Databases.currentText()) == CleanPath(m_OpenDatabase);
    const QString found = open ? m_Tree.CodePage() : QString();
    for (const QString& codePage : CodePages()) {
        QString title = CodePageTitle(codePage);
        if (codePage == AutomaticCodePage && !found.isEmpty())
            title += QStringLiteral(" (%1)").arg(found);
        QAction* action = codePages->addAction(title);
        action->setCheckable(true);
        action->setChecked(codePage == current);
        action->setData(codePage);
        group->addAction(action);
        QObject::connect(action, &QAction::triggered, m_Watcher.get(), [this, codePage] { SetCodePage(codePage); });
    }
    return menu;
}

void DatabaseSelection::OnActivated()
{
    if (m_Watcher->Stepping()) {
        m_Settle.start();
        return;
    }
    ChooseDatabase();
}

bool DatabaseSelection::Connect(const QString& path, const QString& password)
{
    if (!m_Tree.ConnectDatabase(path, m_Fields.UserName, password, CodePageOf(path)))
        return false;
    m_OpenDatabase = path;
    m_Host.OpenDatabaseChanged(path);
    return true;
}

void DatabaseSelection::ChooseDatabase()
{
    m_Settle.stop();
    m_Host.PullFields();
    const QString chosen = m_Fields.DatabasePath;
    // Choosing the entry that is open changes nothing: its results and its project stay.
    if (!chosen.isEmpty() && CleanPath(chosen) == CleanPath(m_OpenDatabase))
        return;
    if (Connect(chosen, m_Fields.Password)) {
        m_Host.ClearResults();
        m_Fields.FoundText.clear();
        m_Host.PushFields();
        return;
    }
    // With no database open before, no entry is selected again: that is the state restored.
    SelectEntryFor(m_OpenDatabase);
    UserPrompts::ShowMessage(
        m_Databases.window(),
        QCoreApplication::translate("DatabaseSelection",
                                    "The SourceSafe database '%1'\ncould not be found or could not be "
                                    "opened.\n\nThe previously open database has been restored.")
            .arg(chosen),
        UserPrompts::ProductName,
        QMessageBox::Ok,
        QMessageBox::Warning);
    m_Host.PullFields();
}

void DatabaseSelection::BrowseDatabase()
{
    const QString path = UserPrompts::GetOpenFileName(
        m_Databases.window(),
        QCoreApplication::translate("DatabaseSelection", "Open Database"),
        m_Folders.StartFolder(DialogFolders::Kind::Database),
        QCoreApplication::translate("DatabaseSelection", "SourceSafe databases (srcsafe.ini);;All files (*)"));
    if (path.isEmpty())
        return;
    m_Folders.RememberFileFolder(DialogFolders::Kind::Database, path);
    if (!Connect(path, m_Fields.Password)) {
        UserPrompts::ShowMessage(
            m_Databases.window(),
            QCoreApplication::translate("DatabaseSelection",
                                        "Please ensure that the user name and password are correct and "
                                        "\nthat the named user has the correct access rights."),
            QCoreApplication::translate("DatabaseSelection", "Unable to Open Vss Database"),
            QMessageBox::Ok,
            QMessageBox::Critical);
        return;
    }
    m_Fields.DatabasePath = path;
    AddDatabase(path);
    SelectEntryFor(path);
    m_Host.PushFields();
    m_Host.UpdateControls();
}

bool DatabaseSelection::OpenGivenDatabase(const QString& file)
{
    const QString path = CleanPath(file);
    const QFileInfo info(path);
    QString refusal;
    if (!info.exists())
        refusal = QCoreApplication::translate("DatabaseSelection", "The file '%1' does not exist.");
    else if (info.isDir())
        refusal = QCoreApplication::translate("DatabaseSelection",
                                              "'%1' is a folder: name the srcsafe.ini file of a SourceSafe database.");
    else if (!info.isReadable())
        refusal = QCoreApplication::translate("DatabaseSelection",
                                              "The file '%1' cannot be read: you have no permission to read it.");
    if (!refusal.isEmpty()) {
        UserPrompts::ShowMessage(
            m_Databases.window(), refusal.arg(path), UserPrompts::ProductName, QMessageBox::Ok, QMessageBox::Critical);
        return false;
    }
    m_Settle.stop();
    m_Host.PullFields();
    const bool opened = Connect(path, m_Fields.Password);
    const std::optional<sourcesafe::ErrorCode> failure = m_Tree.LastFailure();
    const bool needsLogIn =
        !opened && (failure == sourcesafe::ErrorCode::WrongPassword || failure == sourcesafe::ErrorCode::UnknownUser);
    if (!opened && !needsLogIn) {
        UserPrompts::ShowMessage(
            m_Databases.window(),
            QCoreApplication::translate("DatabaseSelection",
                                        "The file '%1'\ncould not be opened as a SourceSafe database.")
                .arg(path),
            UserPrompts::ProductName,
            QMessageBox::Ok,
            QMessageBox::Critical);
        return false;
    }
    if (needsLogIn) {
        // The tree must not go on showing another database under this one's entry.
        m_Tree.DisconnectDatabase();
        m_OpenDatabase.clear();
    }
    m_Host.ClearResults();
    m_Fields.FoundText.clear();
    m_Fields.DatabasePath = path;
    AddDatabase(path);
    SelectEntryFor(path);
    if (QTreeWidgetItem* root = opened ? m_Tree.topLevelItem(0) : nullptr)
        m_Tree.setCurrentItem(root);
    m_Host.PushFields();
    m_Host.UpdateControls();
    if (needsLogIn)
        m_Host.FocusPassword();
    return true;
}

void DatabaseSelection::SettlePendingChoice()
{
    if (ChoicePending())
        ChooseDatabase();
}

void DatabaseSelection::ReopenDatabase()
{
    if (ChoicePending()) {
        ChooseDatabase();
        return;
    }
    m_Host.PullFields();
    if (!m_Fields.DatabasePath.isEmpty())
        Connect(m_Fields.DatabasePath, m_Fields.Password);
}

void DatabaseSelection::OpenLastDatabase()
{
    // The password is never stored, so the last database opens only where none is needed; where
    // one is, the entry waits for it.
    if (m_Fields.DatabasePath.isEmpty()) {
        SelectEntryFor({});
        return;
    }
    if (!Connect(m_Fields.DatabasePath, {})) {
        if (m_Tree.LastFailure() != sourcesafe::ErrorCode::WrongPassword) {
            SelectEntryFor({});
            return;
        }
        AddDatabase(m_Fields.DatabasePath);
        SelectEntryFor(m_Fields.DatabasePath);
        m_Host.FocusPassword();
        return;
    }
    AddDatabase(m_Fields.DatabasePath);
    SelectEntryFor(m_Fields.DatabasePath);
    if (QTreeWidgetItem* root = m_Tree.topLevelItem(0))
        m_Tree.setCurrentItem(root);
}

} // namespace qm::app
