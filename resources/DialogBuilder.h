// SPDX-License-Identifier: MIT
// DialogBuilder: creates a dialog template's controls as widgets and places them, converting
// dialog units with the dialog font's base units.
#pragma once

#include "resources/DialogFont.h"
#include "resources/DialogTemplate.h"

#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace qm::resources {

// Makes the widget of a control whose class the dialog chooses itself (a project tree, a
// results list); null leaves the control to the builder.
using CustomControlFactory = std::function<QWidget*(const ControlEntry& entry, QWidget* parent)>;

class DialogBuilder
{
public:
    explicit DialogBuilder(const DialogFont& font);

    // Gives the dialog the template's font, caption and client size, then creates every control
    // as its child in template order, which is also the tab order. Each widget of a control with
    // an id is named by that id ("1049"); a label's mnemonic moves the focus to the next control
    // that can take it, as in a Windows dialog. A label whose text grew it over the control after
    // it on its row moves that control's left edge along. Returns the widgets in template order.
    std::vector<QWidget*>
    Build(QWidget& dialog, const DialogTemplate& dialogTemplate, const CustomControlFactory& customFactory = {}) const;

    // The client size of the template in pixels.
    QSize ClientSize(const DialogTemplate& dialogTemplate) const;
    // Where a control goes: its template rectangle in pixels, except that a drop-down combo box
    // keeps the height its font gives it (the template's height is that of its open list), and a
    // one-line label, a check box and a radio button are at least as wide as their text.
    QRect PlacedRect(const ControlEntry& entry, const QWidget& control) const;

    static QString ObjectNameOf(int controlId) { return QString::number(controlId); }

private:
    QWidget* CreateControl(const ControlEntry& entry, QWidget* parent) const;

    const DialogFont& m_Font;
};

// The child of a dialog named by its control id, or null.
template <typename Widget = QWidget> Widget* FindControl(const QWidget& dialog, int controlId)
{
    return dialog.findChild<Widget*>(DialogBuilder::ObjectNameOf(controlId), Qt::FindDirectChildrenOnly);
}

} // namespace qm::resources
