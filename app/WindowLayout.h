// SPDX-License-Identifier: MIT
// WindowLayout: moves and stretches the main window's controls by the change of its client
// size, keeps the size grip in the corner, and holds the client size of the last pass.
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace qm::app {

class WindowLayout
{
public:
    // The window's controls are its direct children named by their control ids.
    explicit WindowLayout(QWidget& window);

    // The client size seen by the last pass; 0 x 0 before the first size notification.
    QSize PreviousClientSize() const { return m_PreviousClientSize; }

    // One size notification. A minimised window changes nothing; the first notification only
    // records the size, so later passes move the controls relative to where they stood then.
    void OnSize(const QSize& clientSize, bool minimised, bool maximised);

    // Moves a control by dx, dy, keeping its size; with 0, 0 only its rectangle is returned.
    // An empty rectangle, and nothing done, for an id the window lacks.
    QRect OffsetControl(int controlId, int dx, int dy);
    // Moves a control's right edge by dx and bottom edge by dy, clipped to the client area;
    // an empty clipped rectangle is not applied.
    QRect StretchControl(int controlId, int dx, int dy);

private:
    QWidget* Control(int controlId) const;
    // Skips an unchanged rectangle; the window batches the repaint of the whole pass.
    static void Apply(QWidget& control, const QRect& rect);

    QWidget& m_Window;
    QSize m_PreviousClientSize{0, 0};
};

} // namespace qm::app
