// SPDX-License-Identifier: MIT
// Another reader's view of a fixture database (the *.peer.json beside it), to compare with.
#pragma once

#include <QJsonObject>

#include <string>

namespace qm::test {

// The parsed peer file of the named fixture; an empty object when it is absent.
QJsonObject ReadFixturePeer(const std::string& database);

} // namespace qm::test
