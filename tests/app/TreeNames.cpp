// SPDX-License-Identifier: MIT
#include "tests/app/TreeNames.h"

namespace qm::test {

// Reads the first top-level item's children by index; a null root ends the loop before childCount
// is called.
QStringList RootChildren(const sourcesafe::ProjectTree& tree)
{
    QStringList names;
    const QTreeWidgetItem* root = tree.topLevelItem(0);
    for (int index = 0; root != nullptr && index < root->childCount(); ++index)
        names.append(root->child(index)->text(0));
    return names;
}

} // namespace qm::test
