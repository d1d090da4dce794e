// SPDX-License-Identifier: MIT
// Compares a quillmark-dump document with another reader's view of the same database (the
// *.peer.json beside the fixtures): one line per difference, naming path, version, field and
// both values.
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace qm::test {

// Every item and every version of the peer must be in the dump with the same type, deleted flag,
// physical name, user, date, comment, label, label comment, action and content hash. Beyond the
// peer's own versions, a dump version collection holds the labels of the projects above the item
// (the peer lists each label only where it was made); those are expected where SourceSafe shows
// them, with the item's version number of that moment and the hash of that version. With a
// project, only the peer's items at or below it are expected (a dump with --project).
QStringList
CompareWithPeer(const QJsonObject& peer, const QJsonObject& dump, const QString& project = QStringLiteral("$/"));

// The leading words of the action text the dump shows for one of the peer's action names.
QString ActionWords(const QString& peerAction, const QString& label);

// Items in depth-first pre-order: every item follows its parent project and a project's items
// are contiguous. One line per item out of place.
QStringList CheckPreOrder(const QJsonObject& dump);

} // namespace qm::test
