#include "resources/DatePicker.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace qm::resources {

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    lineEdit()->installEventFilter(this);
}

bool DatePicker::eventFilter(QObject* watched, QEvent* event)
{
    // As in a Windows date picker, a click selects the whole field under it, so that what is
    // typed next replaces the field instead of being refused beside its old digits. A drag
    // keeps the selection it made.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !lineEdit()->hasSelectedText() &&
        currentSection() != NoSection)
        setSelectedSection(currentSection());
    return QDateEdit::eventFilter(watched, event);
}

void DatePicker::OpenCalendar()
{
    // The edit opens its calendar only from a press on its arrow, so the keys press it there.
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QPointF arrow =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this).center();
    QMouseEvent press(
        QEvent::MouseButtonPress, arrow, mapToGlobal(arrow), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    mousePressEvent(&press);
}

void DatePicker::keyPressEvent(QKeyEvent* event)
{
    const bool altArrow =
        (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) && event->modifiers() == Qt::AltModifier;
    if (event->key() == Qt::Key_F4 || altArrow) {
        OpenCalendar();
        event->accept();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

void DatePicker::mousePressEvent(QMouseEvent* event)
{
    QDateEdit::mousePressEvent(event);
    AlignCalendar();
}

void DatePicker::AlignCalendar()
{
    QCalendarWidget* calendar = calendarWidget();
    QWidget* popup = calendar != nullptr ? calendar->window() : nullptr;
    if (popup == nullptr || popup == window() || !popup->isVisible())
        return;
    // Below (or above) the edit, as the edit placed it, but ending at its right edge.
    int left = mapToGlobal(QPoint(width(), 0)).x() - popup->width();
    if (const QScreen* screen = this->screen())
        left = qMax(left, screen->availableGeometry().left());
    popup->move(left, popup->y());
}

} // namespace qm::resources
