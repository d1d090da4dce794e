// SPDX-License-Identifier: MIT
// The Date column of a result row: "%s (%s)", the version's day in the user's short date with a
// four-digit year, then its time of day in the user's time format with seconds; or, for scripts,
// ISO 8601 ("2006-03-20T14:03:22").
#pragma once

#include "common/OleDate.h"

#include <QHash>
#include <QLocale>
#include <QString>

#include <cstdint>
#include <vector>

namespace qm::results {

enum class DateForm
{
    Locale,
    Iso
};

// The Date column's texts in one locale. Formatting a date costs more than reading its version,
// and a report's versions share few days and times of day: the formats are worked out once and
// each day's and each time's text is kept for the next row that has it.
class DateColumn
{
public:
    explicit DateColumn(QLocale locale, DateForm form = DateForm::Locale);
    // It points into its own tables.
    DateColumn(const DateColumn&) = delete;
    DateColumn& operator=(const DateColumn&) = delete;

    // "3/20/2006 (2:03:22 PM)" in en_US; in the ISO form an empty text for a date out of range.
    QString Text(const OleDate& date) const;
    // The same text put at the end of text, which keeps its room between rows.
    void AppendText(const OleDate& date, QString& text) const;
    // The display width of Text(date).
    std::uint16_t Width(const OleDate& date) const;
    // What the texts are made in, for another column of the same texts.
    const QLocale& Locale() const { return m_Locale; }
    DateForm Form() const { return m_Form; }

private:
    struct Kept
    {
        QString Text;
        qsizetype Width = 0;
    };
    // The kept texts of the day and the time of day; nullptr for the time when it is not kept
    // (a time of no whole second), which timeText then holds.
    std::pair<const Kept*, const Kept*> Parts(const QDate& day, const QTime& time, Kept& timeText) const;
    Kept Made(const QString& text) const;

    // More days than a report's versions span; past it the kept day texts start again.
    static constexpr qsizetype KeptDayLimit = 1 << 16;
    static constexpr std::size_t SecondsPerDay = 24 * 60 * 60;

    QLocale m_Locale;
    DateForm m_Form;
    QString m_DateFormat;
    QString m_TimeFormat;
    mutable QHash<qint64, Kept> m_DayTexts;
    // The day met last and its kept text.
    mutable qint64 m_LastDay = 0;
    mutable const Kept* m_LastDayText = nullptr;
    // By the second of the day (SourceSafe keeps whole seconds), made as the seconds are met.
    mutable std::vector<Kept> m_TimeTexts;
};

} // namespace qm::results
