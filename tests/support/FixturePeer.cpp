// SPDX-License-Identifier: MIT
#include "tests/support/FixturePeer.h"

#include "tests/support/FixturePaths.h"

#include <QFile>
#include <QJsonDocument>

namespace qm::test {

// Reads the peer file directly under FixturesDir(), so "tiny" means tiny.peer.json. Invalid JSON,
// or a top level that isn't an object, also gives an empty object.
QJsonObject ReadFixturePeer(const std::string& database)
{
    QFile file(QString::fromStdString((FixturesDir() / (database + ".peer.json")).string()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace qm::test
