// SPDX-License-Identifier: MIT
#include "app/CountLine.h"

#include "report/ResultRows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace qm::app {

// Builds the line from the fields alone in three steps: the origin of the rows, the count worded
// around it, and the stopped mark last.
QString CountLine::Text() const
{
    // Where the rows came from, when that is no longer what the window shows.
    QString origin;
    if (OtherDatabase)
        origin += QCoreApplication::translate("CountLine", " in %1").arg(DatabaseName);
    if (OtherQuery)
        origin += QCoreApplication::translate("CountLine", " by the previous query");

    QString text;
    // Tests that a filter is set, not its count, so 0 gives "0 of 655 versions shown".
    if (ShownCount) {
        text = QCoreApplication::translate("CountLine", "%1 of %2 versions shown").arg(*ShownCount).arg(RowCount);
        if (!origin.isEmpty())
            text += QCoreApplication::translate("CountLine", ", found") + origin;
    } else if (origin.isEmpty()) {
        text = report::ResultRows::FoundText(RowCount);
    } else {
        text = QCoreApplication::translate("CountLine", "%1 versions found").arg(RowCount) + origin;
    }
    if (Stopped)
        text += QCoreApplication::translate("CountLine", " (Stopped)");
    return text;
}

QString CountLine::DatabaseNameOf(const QString& iniPath)
{
    // "/data/medium/srcsafe.ini" gives "medium"; a file directly in the root has no folder name,
    // so its whole path is returned.
    const QString folder = QFileInfo(iniPath).absoluteDir().dirName();
    return folder.isEmpty() ? QDir::toNativeSeparators(iniPath) : folder;
}

} // namespace qm::app
