// The Date column of a result row: "%s (%s)", the version's day in the user's short date with a
// four-digit year, then its time of day in the user's time format with seconds.
#pragma once

#include "common/OleDate.h"

#include <QHash>
#include <QLocale>
#include <QString>

#include <vector>

namespace qm::report {

// The Date column's texts in one locale. Formatting a date costs more than reading its version,
// and a report's versions share few days and times of day: the formats are worked out once and
// each day's and each time's text is kept for the next row that has it.
class DateColumn
{
public:
    explicit DateColumn(QLocale locale);

    // "3/20/2006 (2:03:22 PM)" in en_US.
    QString Text(const OleDate& date) const;

private:
    // "day (time)".
    static QString Joined(const QString& dayText, const QString& timeText);

    // More days than a report's versions span; past it the kept day texts start again.
    static constexpr qsizetype KeptDayLimit = 1 << 16;
    static constexpr std::size_t SecondsPerDay = 24 * 60 * 60;

    QLocale m_Locale;
    QString m_DateFormat;
    QString m_TimeFormat;
    mutable QHash<qint64, QString> m_DayTexts;
    // By the second of the day (SourceSafe keeps whole seconds), made as the seconds are met.
    mutable std::vector<QString> m_TimeTexts;
};

} // namespace qm::report
