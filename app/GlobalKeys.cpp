// SPDX-License-Identifier: MIT
#include "app/GlobalKeys.h"

#include "app/UserGuide.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QWidget>

namespace qm::app {

GlobalKeys::GlobalKeys(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

GlobalKeys::~GlobalKeys()
{
    qApp->removeEventFilter(this);
}

bool GlobalKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    auto* widget = static_cast<QWidget*>(watched);
    if (key.key() == Qt::Key_F1 && key.modifiers() == Qt::NoModifier) {
        // A key held down opens the guide once.
        if (!key.isAutoRepeat())
            UserGuide::Open(widget->window());
        return true;
    }
    if (key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier) {
        // The request the Menu key makes; a control that shows its menu at a place of its own (the
        // results list, at its current row) takes it from there.
        const QPoint centre = widget->rect().center();
        QContextMenuEvent request(QContextMenuEvent::Keyboard, centre, widget->mapToGlobal(centre));
        QCoreApplication::sendEvent(widget, &request);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace qm::app
