// SPDX-License-Identifier: MIT
// GlobalKeys: the keys every window of the application answers, whichever control has the focus:
// F1 opens the user guide, and Shift+F10 opens the focused control's context menu as the Menu
// key does.
#pragma once

#include <QObject>

namespace qm::app {

class GlobalKeys : public QObject
{
    Q_OBJECT

public:
    // Watches the application's key presses while it lives.
    explicit GlobalKeys(QObject* parent = nullptr);
    ~GlobalKeys() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace qm::app
