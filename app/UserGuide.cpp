// SPDX-License-Identifier: MIT
#include "app/UserGuide.h"

#include "app/UserPrompts.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace qm::app {

// Finds the guide on disk and passes it to the desktop. Open asks Path, which calls Locate with
// the running program's folder; Locate prefers the copy beside the program to the one in the build
// folder. Nothing is cached, so each call looks again.
QString UserGuide::Locate(const QString& programFolder)
{
    // A program in /usr/bin gives /usr/bin/../share/doc/quillmark/user-guide.html, and cleanPath
    // removes the ".." before the path is returned or shown.
    const QString installed = QDir(programFolder).absoluteFilePath(QStringLiteral("../") + RelativePath);
    if (QFileInfo(installed).isFile())
        return QDir::cleanPath(installed);
    // A program built elsewhere in the build folder (a test) finds the build's copy.
    const QString built = QDir(QStringLiteral(QM_BUILD_FOLDER)).absoluteFilePath(RelativePath);
    if (QFileInfo(built).isFile())
        return QDir::cleanPath(built);
    return {};
}

QString UserGuide::Path()
{
    return Locate(QCoreApplication::applicationDirPath());
}

void UserGuide::Open(QWidget* parent)
{
    const QString guide = Path();
    QString failure;
    // An empty path must be caught first, for there would be no file to open. Both failures fill
    // the same text, which stays empty on success.
    if (guide.isEmpty())
        failure = QCoreApplication::translate(
                      "UserGuide",
                      "The user guide cannot be found: it is installed as %1 beside the programs, and "
                      "that file is missing.")
                      .arg(RelativePath);
    else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(guide)))
        failure = QCoreApplication::translate("UserGuide",
                                              "The user guide could not be opened: no program to show %1 was found.")
                      .arg(QDir::toNativeSeparators(guide));
    if (!failure.isEmpty())
        UserPrompts::ShowMessage(parent, failure, UserPrompts::ProductName, QMessageBox::Ok, QMessageBox::Warning);
}

} // namespace qm::app
