// SPDX-License-Identifier: MIT
// qm-guide-screenshots SRCSAFE_INI FOLDER: takes the user guide's pictures of the real window on
// the sample database, as Ann, and writes them into the folder as PNG files. Run it on the
// offscreen platform (cmake --build build --target guide-screenshots); never installed. The
// window speaks the language of the system locale, as the program does (LANG=zh_CN.UTF-8).
#include "app/CQuillmarkDlg.h"
#include "app/UserPrompts.h"
#include "app/WindowTranslations.h"
#include "common/OleDate.h"
#include "common/SettingsStore.h"
#include "query/CEditQueryDlg.h"
#include "query/QueryDefinition.h"
#include "query/QueryPersistence.h"
#include "resources/DialogBuilder.h"
#include "resources/DiffToolDialogTable.h"
#include "resources/MainDialogTable.h"
#include "resources/MenuBuilder.h"
#include "resources/MenuTables.h"
#include "results/ResultsList.h"
#include "sourcesafe/EngineSession.h"
#include "sourcesafe/ProjectTree.h"
#include "tools/CDiffToolDlg.h"
#include "tools/CDiffViewerDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <functional>

namespace {

using namespace qm;

// Lets the window lay itself out and paint, as a user would see it a moment later.
void Settle()
{
    for (int pass = 0; pass < 5; ++pass)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool Save(const QPixmap& picture, const QDir& folder, const QString& name)
{
    const QString path = folder.filePath(name);
    if (picture.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "qm-guide-screenshots: cannot write %s\n", qUtf8Printable(path));
    return false;
}

// The picture of a modal dialog, taken from inside its loop; the dialog is then closed.
QPixmap GrabModal(QDialog& dialog, const std::function<void()>& prepare = {})
{
    QPixmap picture;
    QTimer::singleShot(0, &dialog, [&] {
        if (prepare)
            prepare();
        Settle();
        picture = dialog.grab();
        dialog.reject();
    });
    dialog.exec();
    return picture;
}

// A part of the window with a popup menu drawn over it where the menu opened.
QPixmap GrabWithMenu(QWidget& window, const QRect& part, QMenu& menu, const QPoint& globalPosition)
{
    menu.popup(globalPosition);
    Settle();
    QPixmap picture = window.grab();
    QPainter painter(&picture);
    painter.drawPixmap(window.mapFromGlobal(menu.pos()), menu.grab());
    painter.end();
    menu.close();
    return picture.copy(part);
}

// Copies the database's folder, so that the pictures show a path a reader could have.
bool CopyFolder(const QString& from, const QString& to)
{
    QDirIterator files(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(file));
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(file, target))
            return false;
    }
    return true;
}

QTreeWidgetItem* FindNode(const QTreeWidget& tree, const QString& name)
{
    const QList<QTreeWidgetItem*> found = tree.findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

// Selects the rows of one file's versions, the newest two.
void SelectTwoVersions(results::ResultsList& list, const QString& name)
{
    list.clearSelection();
    int chosen = 0;
    for (int row = 0; row < list.RowCount() && chosen < 2; ++row) {
        if (list.Store().CellText(row, static_cast<int>(results::Column::Name)) != name)
            continue;
        list.selectionModel()->select(list.model()->index(row, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
        ++chosen;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    // Fetched versions go to a folder of this run, not the user's own.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath(QStringLiteral("cache"))));
    QApplication application(argc, argv);
    const qm::app::WindowTranslations translations(QLocale::system(), QCoreApplication::applicationDirPath());
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3 || !home.isValid()) {
        std::fputs("usage: qm-guide-screenshots SRCSAFE_INI FOLDER\n", stderr);
        return 2;
    }
    const QDir folder(arguments[2]);
    QTemporaryDir databases(QDir::temp().filePath(QStringLiteral("vss-XXXXXX")));
    const QString ini = QDir(databases.path()).filePath(QStringLiteral("Stockroom/srcsafe.ini"));
    if (!databases.isValid() || !CopyFolder(QFileInfo(arguments[1]).absolutePath(), QFileInfo(ini).path())) {
        std::fputs("qm-guide-screenshots: cannot copy the database\n", stderr);
        return 1;
    }

    QSettings settings(home.filePath(QStringLiteral("Quillmark.conf")), QSettings::IniFormat);
    SettingsStore store(settings);
    store.WriteString(Setting::Username, QStringLiteral("Ann"));
    store.WriteString(Setting::Database, ini);
    store.WriteInt(Setting::DatabaseCount, 1);
    store.WriteString(Setting::RememberedDatabase, ini, 1);
    store.WriteInt(Setting::DiffToolBuiltInViewer, 1);
    // Every version of the sample's year.
    query::QueryDefinition query;
    query.FindFilter = query::FindKind::AllVersions;
    query.DateFilter = query::DateWindow::After;
    query.TypeFilter = query::BoundKind::Date;
    query.DateAfter = OleDate::FromDateAndTime(QDate(2023, 1, 1), QTime(0, 0));
    query::StoreQuery(query, store);

    // A message box would wait for a click: each is told on standard error instead.
    const app::UserPrompts::Script prompts;
    app::CQuillmarkDlg window(store, sourcesafe::CreateEngineSession);
    window.resize(1400, 660);
    window.show();
    Settle();

    bool written = true;
    sourcesafe::ProjectTree& tree = window.Tree();
    if (QTreeWidgetItem* root = tree.topLevelItem(0))
        root->setExpanded(true);
    Settle();
    if (QTreeWidgetItem* project = FindNode(tree, QStringLiteral("Stockroom")))
        tree.setCurrentItem(project);
    Settle();
    // The half of the window that opens a database, up to the line between the halves.
    const QWidget* divider = resources::FindControl(window, resources::IdColumnLine);
    const QRect databaseHalf(0, 0, divider ? divider->geometry().right() + 1 : window.width(), window.height());
    written &= Save(window.grab(databaseHalf), folder, QStringLiteral("main-window.png"));

    {
        query::CEditQueryDlg dialog(store, &window);
        written &= Save(GrabModal(dialog), folder, QStringLiteral("edit-query.png"));
    }

    window.RouteCommand(resources::IdReport);
    results::ResultsList& list = window.Results();
    list.Model().ShowPendingRows();
    SelectTwoVersions(list, QStringLiteral("stock.cpp"));
    window.UpdateControls();
    Settle();
    written &= Save(window.grab(), folder, QStringLiteral("results.png"));

    // The half of the window that shows the results.
    const QRect resultsHalf(databaseHalf.width(), 0, window.width() - databaseHalf.width(), window.height());
    if (const std::unique_ptr<QMenu> menu = list.CreateResultsMenu()) {
        QMenu* results = resources::FirstPopup(*menu);
        const QRect row = list.visualRect(list.selectionModel()->selectedRows().value(0));
        written &= Save(GrabWithMenu(window, resultsHalf, *results, list.viewport()->mapToGlobal(row.center())),
                        folder,
                        QStringLiteral("results-menu.png"));
    }

    // The rows of the bug fixes alone, whatever the case of their comments.
    auto* filter = resources::FindControl<QLineEdit>(window, resources::IdResultsFilter);
    filter->setText(QStringLiteral("bug 10"));
    // The clear button fades in.
    QEventLoop fading;
    QTimer::singleShot(400, &fading, &QEventLoop::quit);
    fading.exec();
    Settle();
    written &= Save(window.grab(resultsHalf), folder, QStringLiteral("results-filter.png"));
    // The filter hid a version selected: the two are selected again.
    filter->clear();
    SelectTwoVersions(list, QStringLiteral("stock.cpp"));
    Settle();

    {
        // As for a tool of the desktop's; closed without storing it.
        tools::CDiffToolDlg dialog(store, &window);
        written &= Save(
            GrabModal(
                dialog,
                [&dialog] {
                    resources::FindControl<QCheckBox>(dialog, resources::IdDiffToolBuiltInViewer)->setChecked(false);
                    resources::FindControl<QLineEdit>(dialog, resources::IdToolPath)
                        ->setText(QStringLiteral("/usr/bin/meld"));
                }),
            folder,
            QStringLiteral("diff-config.png"));
    }

    window.RouteCommand(resources::CommandShowDifferences);
    Settle();
    const QList<tools::CDiffViewerDlg*> viewers = window.findChildren<tools::CDiffViewerDlg*>();
    if (viewers.isEmpty()) {
        std::fputs("qm-guide-screenshots: the differences did not open\n", stderr);
        written = false;
    } else {
        viewers.front()->resize(900, 340);
        Settle();
        written &= Save(viewers.front()->grab(), folder, QStringLiteral("differences.png"));
    }
    for (const app::UserPrompts::Message& message : prompts.Messages)
        std::fprintf(stderr, "qm-guide-screenshots: the window said: %s\n", qUtf8Printable(message.Text));
    return written && prompts.Messages.isEmpty() ? 0 : 1;
}
