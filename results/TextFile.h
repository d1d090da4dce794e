// The files the results are saved in: the two kinds the save dialog offers, the extension a
// name typed without one gets, and writing the rendered bytes.
#pragma once

#include "common/FileCalls.h"

#include <QByteArray>
#include <QString>

namespace qm::results {

enum class TextFileKind
{
    Text,
    Xml,
    Html
};

// The save dialog's filter in Qt's form, patterns separated by spaces.
QString SaveFilter(TextFileKind kind);
// "txt", "xml" or "html".
QString DefaultSuffix(TextFileKind kind);
// The name as typed when it ends in an extension ("results.csv"), else with the kind's
// ("results" becomes "results.txt").
QString WithDefaultSuffix(const QString& path, TextFileKind kind);

// Replaces the file with the bytes exactly as they are. The bytes go to a temporary file beside
// it first and take its name only when all of them are on disk, so that a failure leaves an
// existing file as it was; a device or pipe of that name is written into instead. Returns the
// system's reason why the file could not be written, or an empty text.
QString WriteTextFile(const QString& path, const QByteArray& text, FileCalls& calls = FileCalls::System());

} // namespace qm::results
