// SPDX-License-Identifier: MIT
#include "app/WindowLayout.h"

#include "resources/DialogBuilder.h"
#include "resources/MainDialogTable.h"

#include <QWidget>

namespace qm::app {

using namespace qm::resources;

// The distance kept between the end of the status line and "Done".
static constexpr int StatusGap = 10;

WindowLayout::WindowLayout(QWidget& window) : m_Window(window) {}

QWidget* WindowLayout::Control(int controlId) const
{
    return FindControl(m_Window, controlId);
}

void WindowLayout::Apply(QWidget& control, const QRect& rect)
{
    if (control.geometry() == rect)
        return;
    control.setGeometry(rect);
}

QRect WindowLayout::OffsetControl(int controlId, int dx, int dy)
{
    QWidget* control = Control(controlId);
    if (control == nullptr)
        return {};
    const QRect rect = control->geometry().translated(dx, dy);
    if (dx != 0 || dy != 0)
        Apply(*control, rect);
    return rect;
}

QRect WindowLayout::StretchControl(int controlId, int dx, int dy)
{
    QWidget* control = Control(controlId);
    if (control == nullptr)
        return {};
    // The clip uses the window's present rectangle, so the window must already have its new size
    // when a pass runs.
    const QRect rect = control->geometry().adjusted(0, 0, dx, dy).intersected(m_Window.rect());
    if (!rect.isEmpty())
        Apply(*control, rect);
    return rect;
}

void WindowLayout::OnSize(const QSize& clientSize, bool minimised, bool maximised)
{
    if (minimised)
        return;
    if (m_PreviousClientSize.width() != 0 && m_PreviousClientSize.height() != 0) {
        const int dx = clientSize.width() - m_PreviousClientSize.width();
        const int dy = clientSize.height() - m_PreviousClientSize.height();
        // The whole pass is painted once, as the deferred moves of one batch would be.
        const bool updates = m_Window.updatesEnabled();
        m_Window.setUpdatesEnabled(false);

        if (dy != 0) {
            // The left column follows the bottom edge.
            for (int id : {IdActiveQueryLabel,
                           IdQuerySummary,
                           IdEditQuery,
                           IdQueryLine,
                           IdReport,
                           IdStop,
                           IdRecursive,
                           IdIgnoreDeleted})
                OffsetControl(id, 0, dy);
            StretchControl(IdProjectTree, 0, dy);
        }
        if (dx != 0 || dy != 0) {
            OffsetControl(IdSizeGrip, dx, dy);
            OffsetControl(IdFoundText, 0, dy);
            StretchControl(IdColumnLine, 0, dy);
            QRect done;
            for (int id : {IdCopyResults, IdDiffConfig, IdPrint, IdDone})
                done = OffsetControl(id, dx, dy);
            if (QWidget* status = Control(IdStatusText)) {
                QRect rect = status->geometry().translated(0, dy);
                rect.setWidth(done.left() - StatusGap - rect.left());
                Apply(*status, rect);
            }
            // The filter above the list grows and shrinks with it.
            StretchControl(IdResultsFilter, dx, 0);
            if (QWidget* list = Control(IdResultsList))
                Apply(*list, list->geometry().adjusted(0, 0, dx, dy));
            if (QWidget* line = Control(IdBottomLine))
                Apply(*line, line->geometry().translated(0, dy).adjusted(0, 0, dx, 0));
        }
        if (QWidget* grip = Control(IdSizeGrip))
            grip->setVisible(!maximised);

        m_Window.setUpdatesEnabled(updates);
    }
    m_PreviousClientSize = clientSize;
}

} // namespace qm::app
