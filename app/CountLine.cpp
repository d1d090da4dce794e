#include "app/CountLine.h"

#include "report/ResultRows.h"

#include <QDir>
#include <QFileInfo>

namespace qm::app {

QString CountLine::Text() const
{
    QString text;
    if (!OtherDatabase && !OtherQuery) {
        text = report::ResultRows::FoundText(RowCount);
    } else {
        text = QStringLiteral("%1 versions found").arg(RowCount);
        if (OtherDatabase)
            text += QStringLiteral(" in %1").arg(DatabaseName);
        if (OtherQuery)
            text += QStringLiteral(" by the previous query");
    }
    if (Stopped)
        text += QStringLiteral(" (Stopped)");
    return text;
}

QString CountLine::DatabaseNameOf(const QString& iniPath)
{
    const QString folder = QFileInfo(iniPath).absoluteDir().dirName();
    return folder.isEmpty() ? QDir::toNativeSeparators(iniPath) : folder;
}

} // namespace qm::app
