/*
 * Supplies the file dialog's filter and default extension for each kind of results file, completes
 * a typed name, and writes the finished bytes through a temporary file that replaces the target
 * only on commit.
 */
#include "results/TextFile.h"

#include <QFileInfo>
#include <QSaveFile>

namespace qm::results {

QString SaveFilter(TextFileKind kind)
{
    switch (kind) {
    case TextFileKind::Text:
        return QStringLiteral("Text Files (*.txt *.csv)");
    case TextFileKind::Xml:
        return QStringLiteral("Xml Files (*.xml)");
    case TextFileKind::Html:
        return QStringLiteral("Html Files (*.html)");
    }
    return {};
}

QString DefaultSuffix(TextFileKind kind)
{
    switch (kind) {
    case TextFileKind::Text:
        return QStringLiteral("txt");
    case TextFileKind::Xml:
        return QStringLiteral("xml");
    case TextFileKind::Html:
        return QStringLiteral("html");
    }
    return {};
}

QString WithDefaultSuffix(const QString& path, TextFileKind kind)
{
    // Whatever follows the last dot of the file name counts as an extension, so "report.v2" stays
    // as it is.
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + u'.' + DefaultSuffix(kind);
}

QString WriteTextFile(const QString& path, const QByteArray& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(text) != text.size()) {
        // The reason is taken before the cancellation, which could change the file's error state.
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    // The target is replaced only here, so a failure at this point must be reported like a failed
    // write.
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace qm::results
