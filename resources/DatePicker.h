// SPDX-License-Identifier: MIT
// DatePicker: the date picker of a dialog template: an edit that takes a date typed in its short
// format, in ISO form or in the locale's numeric order (TypedDate), with a calendar that drops
// down aligned to its right edge, opened by a click on its arrow or by F4, Alt+Down or Alt+Up.
// Up and Down step the field (day, month or year) under the cursor; a click on a field selects
// it, so that typing replaces it. A text that names no day is shown as such and keeps the last
// day it named until it names one again.
#pragma once

#include <QComboBox>
#include <QDate>
#include <QString>

#include <vector>

class QCalendarWidget;

namespace qm::resources {

class DatePicker : public QComboBox
{
    Q_OBJECT

public:
    explicit DatePicker(QWidget* parent = nullptr);

    // The day shown, or the last one the text named.
    QDate Date() const { return m_Date; }
    // Shows the day, within the range, in the display format.
    void SetDate(const QDate& date);
    void SetDisplayFormat(const QString& format);
    const QString& DisplayFormat() const { return m_Format; }
    void SetDateRange(const QDate& first, const QDate& last);
    QString Text() const;
    // Whether the text names a day within the range.
    bool HoldsDate() const { return m_HoldsDate; }

    // Drops the calendar down, as a click on the arrow does.
    void OpenCalendar();
    // The calendar, once it has dropped down.
    QCalendarWidget* Calendar() const { return m_Calendar; }

    void showPopup() override;
    void hidePopup() override;

signals:
    void DateChanged(const QDate& date);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // A field of the shown text: its letter in the format ('d', 'M' or 'y') and where it stands.
    struct Field
    {
        QChar Letter;
        int Start;
        int Length;
    };

    void OnTextChanged(const QString& text);
    // Writes the day in the display format when the text names it in another form.
    void ShowDate();
    void ShowHoldsDate();
    std::vector<Field> Fields() const;
    // The field under the cursor or the selection, of the text in the display format.
    const Field* FieldAtCursor(const std::vector<Field>& fields) const;
    void StepField(int steps);
    void PlaceCalendar();

    QDate m_Date;
    QDate m_First{100, 1, 1};
    QDate m_Last{9999, 12, 31};
    QString m_Format;
    bool m_HoldsDate = true;
    // Set while the picker writes its own text, which is no typing.
    bool m_Showing = false;
    QCalendarWidget* m_Calendar = nullptr;
};

} // namespace qm::resources
