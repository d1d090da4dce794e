// SPDX-License-Identifier: MIT
// TreeNames: what a project tree shows under its root, for the window's tests to compare with
// the projects a database holds.
#pragma once

#include "sourcesafe/ProjectTree.h"

#include <QStringList>

namespace qm::test {

// The names of the root's children in the order shown; none when the tree has no root.
QStringList RootChildren(const sourcesafe::ProjectTree& tree);

} // namespace qm::test
