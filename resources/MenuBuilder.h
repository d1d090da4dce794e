// SPDX-License-Identifier: MIT
// Makes QMenus from the menu tables; every item's QAction carries its command id.
#pragma once

#include "resources/MenuTables.h"

#include <QAction>
#include <QMenu>

#include <memory>
#include <span>

namespace qm::resources {

// The whole menu resource: a menu whose entries are its top-level popups. Null when the table
// does not close every popup it opens.
std::unique_ptr<QMenu> BuildMenu(std::span<const MenuEntry> table);
// The menu resource with the id, or null when there is none.
std::unique_ptr<QMenu> LoadMenu(int menuId);
// The first popup of a menu resource ("Results", "Copy"), or null.
QMenu* FirstPopup(const QMenu& menu);
// The command id an item sends; 0 for separators and popups.
int CommandOf(const QAction& action);

} // namespace qm::resources
