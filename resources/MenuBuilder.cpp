// SPDX-License-Identifier: MIT
#include "resources/MenuBuilder.h"

#include "resources/TableTexts.h"

#include <vector>

namespace qm::resources {

std::unique_ptr<QMenu> BuildMenu(std::span<const MenuEntry> table)
{
    auto root = std::make_unique<QMenu>();
    std::vector<QMenu*> open{root.get()};
    for (const MenuEntry& entry : table) {
        QMenu* current = open.back();
        switch (entry.Kind) {
        case MenuEntryKind::Item: {
            QAction* action = current->addAction(MenuText(entry.Text));
            action->setData(entry.Command);
            action->setObjectName(QString::number(entry.Command));
            break;
        }
        case MenuEntryKind::Separator:
            current->addSeparator();
            break;
        case MenuEntryKind::PopupBegin:
            open.push_back(current->addMenu(MenuText(entry.Text)));
            break;
        case MenuEntryKind::PopupEnd:
            if (open.size() == 1)
                return nullptr;
            open.pop_back();
            break;
        }
    }
    if (open.size() != 1)
        return nullptr;
    return root;
}

std::unique_ptr<QMenu> LoadMenu(int menuId)
{
    const auto table = MenuTable(menuId);
    if (table.empty())
        return nullptr;
    return BuildMenu(table);
}

QMenu* FirstPopup(const QMenu& menu)
{
    const auto actions = menu.actions();
    // Owned by the menu, which must outlive it.
    return actions.isEmpty() ? nullptr : actions.first()->menu();
}

int CommandOf(const QAction& action)
{
    return action.data().toInt();
}

} // namespace qm::resources
