// SPDX-License-Identifier: MIT
// VersionChart: the found versions over time as stacked bars, one colour per user, drawn as an
// SVG fragment for the HTML form. Weeks when the versions span half a year or less, months when
// they span up to fifty years, else years, so that the bars stay few enough to read.
#pragma once

#include "results/ResultsStore.h"

#include <QDate>
#include <QString>

#include <vector>

namespace qm::results {

class VersionChart
{
public:
    struct Series
    {
        QString User;
        // The colour of the user's bars, "#rrggbb".
        QString Colour;
        // Versions per period, one entry per period in order.
        std::vector<int> Counts;
    };

    // The versions of the given rows of the store (indices in row order); deleted rows and
    // versions without a valid date are not counted.
    VersionChart(const ResultsStore& store, const std::vector<int>& rows);

    enum class Period
    {
        Week,
        Month,
        Year
    };

    bool IsEmpty() const { return m_Series.empty(); }
    Period PeriodLength() const { return m_Period; }
    // The first day of each period: a Monday, the 1st of a month or of January.
    const std::vector<QDate>& PeriodStarts() const { return m_PeriodStarts; }
    // Users with the most versions first; equal counts by name.
    const std::vector<Series>& UserSeries() const { return m_Series; }

    // An <svg> element with the bars, the axes and a <title> per bar; every text escaped.
    QString Svg() const;

private:
    QDate PeriodStart(const QDate& day) const;
    QDate NextPeriod(const QDate& start) const;
    QString PeriodText(const QDate& start) const;

    Period m_Period = Period::Month;
    std::vector<QDate> m_PeriodStarts;
    std::vector<Series> m_Series;
};

} // namespace qm::results
