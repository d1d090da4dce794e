// SPDX-License-Identifier: MIT
// The files the results are saved in: the extension a name typed without one gets, and writing
// the rendered bytes. Each format's save filter and extension are in its row of the formats.
#pragma once

#include "common/FileCalls.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>

namespace qm::results {

// The name as typed when it ends in an extension ("results.csv"), else with the suffix
// ("results" becomes "results.txt" with "txt").
QString WithDefaultSuffix(const QString& path, const QString& suffix);

// Replaces the file with the bytes exactly as they are. The bytes go to a temporary file beside
// it first and take its name only when all of them are on disk, so that a failure leaves an
// existing file as it was; a device or pipe of that name is written into instead. Returns the
// system's reason why the file could not be written, or an empty text.
QString WriteTextFile(const QString& path, const QByteArray& text, FileCalls& calls = FileCalls::System());
// The same with the bytes that write puts on the device it is given, as it makes them: a large
// rendering goes to the file in pieces and is never whole in memory.
QString WriteTextFile(const QString& path,
                      const std::function<void(QIODevice&)>& write,
                      FileCalls& calls = FileCalls::System());

} // namespace qm::results
