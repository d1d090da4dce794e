// SPDX-License-Identifier: MIT
// FileBytes: a file's bytes read or written whole, for tests that compare what lands on disk.
#pragma once

#include <QByteArray>
#include <QString>

namespace qm::test {

// The file's bytes; empty when it cannot be read.
QByteArray ReadFile(const QString& path);
// Replaces the file's content with the bytes; whether all of them were written.
bool WriteFile(const QString& path, const QByteArray& bytes);

} // namespace qm::test
