// DatePicker: the date picker of a dialog template: a date edit whose calendar drops down
// aligned to its right edge, opened by a click on its arrow or by F4 or Alt+Down; a click on a
// field selects it, so that typing replaces it.
#pragma once

#include <QDateEdit>

namespace qm::resources {

class DatePicker : public QDateEdit
{
    Q_OBJECT

public:
    explicit DatePicker(QWidget* parent = nullptr);

    // Drops the calendar down, as a click on the arrow does.
    void OpenCalendar();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void AlignCalendar();
};

} // namespace qm::resources
