// SPDX-License-Identifier: MIT
// SettingsFileSync: writes what a QSettings holds to its file so that a failed write replaces
// nothing. QSettings reports success when the last buffered part of its write fails (a full disk
// leaves a file cut short in place of the old one), so the file is read back under a second name
// and compared with what was written; until it matches, the old file is kept under a hard link
// beside it, and is put back when the write failed.
#pragma once

#include <QString>

class QSettings;

namespace qm {

// Returns why the file could not be written, with the system's reason ("the file cannot be
// written (No space left on device)"), or an empty text.
QString SyncSettingsFile(QSettings& settings);

} // namespace qm
