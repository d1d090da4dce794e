// SPDX-License-Identifier: MIT
#include "resources/DatePicker.h"

#include "resources/TypedDate.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>

#include <algorithm>

namespace qm::resources {

// Keeps a day and an editable text in step, in both directions. SetDate writes the text from the
// day, while OnTextChanged parses typed text and takes over the day only when it lies in the
// range; m_HoldsDate records whether the text currently names one. Stepping and click selection
// find the day, month and year by measuring the display format, so they work only on text in that
// format. The calendar replaces the combo box's own list and hands its choice back through
// SetDate.
DatePicker::DatePicker(QWidget* parent) : QComboBox(parent), m_Date(QDate::currentDate())
{
    // Must come first: a combo box has no line edit until it is editable, and the calls below use
    // it.
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    m_Format = locale().dateFormat(QLocale::ShortFormat);
    lineEdit()->installEventFilter(this);
    connect(lineEdit(), &QLineEdit::textChanged, this, &DatePicker::OnTextChanged);
    // Enter and leaving the picker write a day typed in another form as the picker shows days.
    connect(lineEdit(), &QLineEdit::editingFinished, this, &DatePicker::ShowDate);
    ShowDate();
}

void DatePicker::SetDate(const QDate& date)
{
    // An invalid date leaves the current day in place, and one outside the range moves to the
    // nearer bound. std::clamp requires that m_First is not after m_Last, so SetDateRange must be
    // given them in order.
    const QDate bounded = date.isValid() ? std::clamp(date, m_First, m_Last) : m_Date;
    const bool changed = bounded != m_Date;
    m_Date = bounded;
    m_HoldsDate = true;
    // setText emits textChanged before it returns; the flag keeps OnTextChanged from parsing the
    // picker's own text.
    m_Showing = true;
    lineEdit()->setText(locale().toString(m_Date, m_Format));
    m_Showing = false;
    ShowHoldsDate();
    // Emitted last, so that a slot reading the picker finds the day, text and flag already in
    // agreement.
    if (changed)
        emit DateChanged(m_Date);
}

void DatePicker::SetDisplayFormat(const QString& format)
{
    m_Format = format;
    // Rewrites the text in the new format. A text that named no day is replaced by the last day
    // held.
    SetDate(m_Date);
}

void DatePicker::SetDateRange(const QDate& first, const QDate& last)
{
    m_First = first;
    m_Last = last;
    // A day outside the new range moves to the nearer bound, which emits DateChanged.
    SetDate(m_Date);
}

QString DatePicker::Text() const
{
    return lineEdit()->text();
}

void DatePicker::OnTextChanged(const QString& text)
{
    if (m_Showing)
        return;
    const std::optional<QDate> typed = TypedDate::Parse(text, locale(), m_Format);
    // A day outside the range counts as no day at all, and m_Date stays as it was.
    m_HoldsDate = typed && *typed >= m_First && *typed <= m_Last;
    ShowHoldsDate();
    if (m_HoldsDate && *typed != m_Date) {
        m_Date = *typed;
        emit DateChanged(m_Date);
    }
}

void DatePicker::ShowDate()
{
    // A text already in the display format is left alone, because setText would move the cursor
    // and drop the selection. A text that names no day stays for the user to correct.
    if (m_HoldsDate && Text() != locale().toString(m_Date, m_Format))
        SetDate(m_Date);
}

void DatePicker::ShowHoldsDate()
{
    // The text keeps what was typed, in the colour of an error, until it names a day again; a
    // disabled picker keeps the style's grey.
    if (m_HoldsDate) {
        // An empty palette removes the error colour and lets the edit inherit its colours again.
        lineEdit()->setPalette(QPalette());
    } else {
        QPalette palette = lineEdit()->palette();
        const QColor error(0xc0, 0, 0);
        palette.setColor(QPalette::Active, QPalette::Text, error);
        palette.setColor(QPalette::Inactive, QPalette::Text, error);
        lineEdit()->setPalette(palette);
    }
    setToolTip(m_HoldsDate ? QString()
                           : QCoreApplication::translate("DatePicker", "Not a date: type one such as %1 or %2")
                                 .arg(locale().toString(m_Date, m_Format), m_Date.toString(Qt::ISODate)));
}

std::vector<DatePicker::Field> DatePicker::Fields() const
{
    // The text of each run of the format, written alone, in turn: the fields of the shown text.
    std::vector<Field> fields;
    int position = 0;
    for (qsizetype i = 0; i < m_Format.size();) {
        const QChar c = m_Format[i];
        if (c == u'\'') {
            const qsizetype end = m_Format.indexOf(u'\'', i + 1);
            // The quotes are passed along with the literal so that toString takes them as quoting
            // and only the text between them is measured. An unclosed quote runs to the end of the
            // format.
            const qsizetype stop = end < 0 ? m_Format.size() : end + 1;
            position += static_cast<int>(locale().toString(m_Date, m_Format.mid(i, stop - i)).size());
            i = stop;
            continue;
        }
        qsizetype run = 1;
        while (c.isLetter() && i + run < m_Format.size() && m_Format[i + run] == c)
            ++run;
        const int length = static_cast<int>(locale().toString(m_Date, m_Format.mid(i, run)).size());
        // For 5 March 2024 in "dd/MM/yyyy" this gives d at 0 with length 2, M at 3 with length 2
        // and y at 6 with length 4. A weekday run such as "dddd" also has the letter d and so
        // counts as a day field. Other runs only advance the position.
        if (c == u'd' || c == u'M' || c == u'y')
            fields.push_back({c, position, length});
        position += length;
        i += run;
    }
    return fields;
}

const DatePicker::Field* DatePicker::FieldAtCursor(const std::vector<Field>& fields) const
{
    if (fields.empty())
        return nullptr;
    const int cursor = lineEdit()->hasSelectedText() ? lineEdit()->selectionStart() : lineEdit()->cursorPosition();
    for (const Field& field : fields) {
        // The end of a field still belongs to it, and a later position belongs to the next one:
        // with fields at 0, 3 and 6, position 2 gives the first and 3 the second. Past the last
        // field, the last one is taken.
        if (cursor <= field.Start + field.Length)
            return &field;
    }
    return &fields.back();
}

void DatePicker::StepField(int steps)
{
    if (!m_HoldsDate) {
        QApplication::beep();
        return;
    }
    // The field positions hold only for the display format, so text typed in another form is
    // rewritten first.
    ShowDate();
    // FieldAtCursor returns a pointer into this vector, which must therefore outlive it.
    const std::vector<Field> fields = Fields();
    const Field* field = FieldAtCursor(fields);
    if (field == nullptr)
        return;
    const QChar letter = field->Letter;
    // Each field steps within itself, as in a Windows date picker: the day stays in its month and
    // the month in its year.
    QDate stepped;
    if (letter == u'd') {
        const int day = std::clamp(m_Date.day() + steps, 1, m_Date.daysInMonth());
        stepped = QDate(m_Date.year(), m_Date.month(), day);
    } else {
        const int month = letter == u'M' ? std::clamp(m_Date.month() + steps, 1, 12) : m_Date.month();
        const int year = letter == u'y' ? m_Date.year() + steps : m_Date.year();
        const QDate first(year, month, 1);
        // The day is cut to the length of the new month: 31 March stepped down one month in 2023
        // gives 28 February. If the year has no valid date, the day stays unchanged.
        stepped = first.isValid() ? QDate(year, month, std::min(m_Date.day(), first.daysInMonth())) : m_Date;
    }
    SetDate(stepped);
    // Measured again because the widths may have changed, as from "9" to "10". Selecting the field
    // lets the next key press step the same one.
    for (const Field& shown : Fields()) {
        if (shown.Letter == letter) {
            lineEdit()->setSelection(shown.Start, shown.Length);
            break;
        }
    }
}

bool DatePicker::eventFilter(QObject* watched, QEvent* event)
{
    // As in a Windows date picker, a click selects the whole field under it, so that what is
    // typed next replaces the field. A drag keeps the selection it made.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !lineEdit()->hasSelectedText() && m_HoldsDate &&
        Text() == locale().toString(m_Date, m_Format)) {
        const std::vector<Field> fields = Fields();
        if (const Field* field = FieldAtCursor(fields))
            lineEdit()->setSelection(field->Start, field->Length);
    }
    // The event is passed on in either case, so the line edit still handles the release.
    return QComboBox::eventFilter(watched, event);
}

void DatePicker::keyPressEvent(QKeyEvent* event)
{
    const bool vertical = event->key() == Qt::Key_Down || event->key() == Qt::Key_Up;
    if (event->key() == Qt::Key_F4 || (vertical && event->modifiers() == Qt::AltModifier)) {
        OpenCalendar();
        event->accept();
        return;
    }
    // Handled here because QComboBox would use these keys to move through its list.
    if (vertical && event->modifiers() == Qt::NoModifier) {
        StepField(event->key() == Qt::Key_Up ? 1 : -1);
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void DatePicker::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    ShowDate();
}

void DatePicker::showPopup()
{
    OpenCalendar();
}

void DatePicker::hidePopup()
{
    if (m_Calendar != nullptr)
        m_Calendar->hide();
}

void DatePicker::OpenCalendar()
{
    if (m_Calendar == nullptr) {
        m_Calendar = new QCalendarWidget(this);
        m_Calendar->setWindowFlags(Qt::Popup);
        m_Calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        // A double click can emit both clicked and activated. The second call sets the same day
        // again, so DateChanged is not repeated.
        const auto choose = [this](const QDate& date) {
            m_Calendar->hide();
            SetDate(date);
            lineEdit()->selectAll();
        };
        connect(m_Calendar, &QCalendarWidget::activated, this, choose);
        connect(m_Calendar, &QCalendarWidget::clicked, this, choose);
    }
    // Set at each opening, since the locale, range or day may have changed since the last one. The
    // range comes before the day because the calendar limits its selection to the range.
    m_Calendar->setLocale(locale());
    m_Calendar->setDateRange(m_First, m_Last);
    m_Calendar->setSelectedDate(m_Date);
    m_Calendar->adjustSize();
    PlaceCalendar();
    m_Calendar->show();
    m_Calendar->setFocus(Qt::PopupFocusReason);
}

void DatePicker::PlaceCalendar()
{
    // Below the picker (above it where the screen ends), ending at its right edge.
    const QSize size = m_Calendar->sizeHint();
    // The x offset is negative when the calendar is wider: a picker 100 wide and a calendar 250
    // wide give -150, which lines up the right edges.
    QPoint topLeft = mapToGlobal(QPoint(width() - size.width(), height()));
    if (const QScreen* screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        if (topLeft.y() + size.height() > available.bottom())
            topLeft.setY(mapToGlobal(QPoint(0, 0)).y() - size.height());
        // Keeps the left edge on the screen, even if the right edges then no longer line up.
        topLeft.setX(std::max(topLeft.x(), available.left()));
    }
    m_Calendar->setGeometry(QRect(topLeft, size));
}

} // namespace qm::resources
