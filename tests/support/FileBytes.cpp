// SPDX-License-Identifier: MIT
#include "tests/support/FileBytes.h"

#include <QFile>

namespace qm::test {

// Handles a whole file per call, the local QFile closing it on return. ReadFile gives the same
// empty array for an empty file as for an unreadable one.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace qm::test
