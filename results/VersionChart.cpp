// SPDX-License-Identifier: MIT
#include "results/VersionChart.h"

#include "results/MarkupEscape.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace qm::results {

namespace {

// Distinct colours for the first users; later users take hues spread by the golden angle.
const char* const Palette[] = {
    "#4e79a7", "#f28e2b", "#e15759", "#76b7b2", "#59a14f", "#edc948", "#b07aa1", "#ff9da7", "#9c755f", "#bab0ac"};
constexpr int PaletteSize = static_cast<int>(std::size(Palette));

// Indices 0 to 9 take the palette; from 10 on the colour is computed, so any number of users gets
// one. Index 10 has hue 0 and gives "#cc5252". Index 11 has hue 137.508 / 60 = 2.29, which makes
// green strongest and blue second, and gives "#52cc75".
QString ColourOf(int index)
{
    if (index < PaletteSize)
        return QString::fromLatin1(Palette[index]);
    // A mid-light, mid-saturated colour of the hue (HSV with S 0.6, V 0.8).
    const double hue = std::fmod((index - PaletteSize) * 137.508, 360.0) / 60.0;
    const double value = 0.8;
    const double chroma = value * 0.6;
    // The second channel rises and falls within each pair of sectors: at hue 2.29 it is 0.48 * (1
    // - |0.29 - 1|) = 0.14.
    const double x = chroma * (1.0 - std::fabs(std::fmod(hue, 2.0) - 1.0));
    double rgb[3] = {0.0, 0.0, 0.0};
    const int sector = static_cast<int>(hue) % 6;
    // The two tables name, for each sixth of the colour circle, the channel (0 red, 1 green, 2
    // blue) that gets the full chroma and the one that gets x; the third stays 0.
    const int strongest[6] = {0, 1, 1, 2, 2, 0};
    const int second[6] = {1, 0, 2, 1, 0, 2};
    rgb[strongest[sector]] = chroma;
    rgb[second[sector]] = x;
    QString colour = QStringLiteral("#");
    // Adding value - chroma (0.32) to each channel lifts the strongest to 0.8. The 0.5 rounds to
    // the nearest byte, and the padding to two hex digits keeps the colour at six.
    for (double channel : rgb)
        colour += QStringLiteral("%1").arg(
            static_cast<int>((channel + value - chroma) * 255.0 + 0.5), 2, 16, QLatin1Char('0'));
    return colour;
}

// The smallest of 1, 2, 5, 10, 20, 50, ... that is at least the value.
int NiceCeiling(int value)
{
    int step = 1;
    // For 37 the candidates 1, 2, 5, 10 and 20 are too small and 50 is returned; a value of 1 or
    // less gives 1.
    while (true) {
        for (int factor : {1, 2, 5}) {
            if (step * factor >= value)
                return step * factor;
        }
        step *= 10;
    }
}

// QString::number ignores the locale, so the decimal sign is a point, as SVG coordinates need.
QString Number(double value)
{
    return QString::number(value, 'f', 1);
}

} // namespace

// Reads the rows twice: first for the earliest and latest day, which fix the period length and the
// list of periods, then to count versions per user and period. Both passes go through dayOf, so
// they skip the same rows.
VersionChart::VersionChart(const ResultsStore& store, const std::vector<int>& rows)
{
    // The day of a row that is counted, or an invalid day.
    const auto dayOf = [&](int row) {
        const ResultRow& numbers = store.RowNumbers(row);
        if (numbers.Kind == ActionKind::DeletedItem || numbers.MomentStatus != OleDate::Status::Valid)
            return QDate();
        return OleDate(numbers.Moment).DatePart().Date();
    };
    QDate earliest;
    QDate latest;
    for (const int row : rows) {
        const QDate day = dayOf(row);
        if (!day.isValid())
            continue;
        earliest = earliest.isValid() ? std::min(earliest, day) : day;
        latest = latest.isValid() ? std::max(latest, day) : day;
    }
    // With no row to count, no periods or series are made and IsEmpty() is true.
    if (!earliest.isValid())
        return;
    const qint64 spanDays = earliest.daysTo(latest);
    // A span of 183 days still gives weeks, 184 gives months; 18300 days (50 * 366) still gives
    // months, 18301 gives years. PeriodStart and NextPeriod read m_Period, so it must be set
    // before they are called.
    m_Period = spanDays <= 183 ? Period::Week : (spanDays <= 50 * 366 ? Period::Month : Period::Year);

    const QDate first = PeriodStart(earliest);
    const QDate last = PeriodStart(latest);
    // Periods without versions are listed too, so the bars keep an even time scale. Both ends are
    // period starts, so the list holds at least one entry and ends exactly at last.
    for (QDate start = first; start <= last; start = NextPeriod(start))
        m_PeriodStarts.push_back(start);

    // Counted by the user's shared text, then put in the users' order.
    const int userColumn = static_cast<int>(Column::User);
    // One slot per shared text lets a row be counted by index, without comparing names. A slot
    // left empty marks a user with no counted row.
    std::vector<std::vector<int>> countsByText(store.ColumnTexts(userColumn)->Count());
    for (const int row : rows) {
        const QDate day = dayOf(row);
        if (!day.isValid())
            continue;
        std::vector<int>& counts = countsByText[store.TextIndex(row, userColumn)];
        // The first row of a user fills the counts with zeros; for later rows the size is already
        // right and nothing changes.
        counts.resize(m_PeriodStarts.size());
        // The list is sorted and holds each period start from the earliest to the latest day, so
        // the search lands on an exact match and the index is in range.
        const auto period = std::lower_bound(m_PeriodStarts.begin(), m_PeriodStarts.end(), PeriodStart(day));
        ++counts[static_cast<std::size_t>(period - m_PeriodStarts.begin())];
    }
    // The map puts the users in name order, which the stable sort below keeps for users with equal
    // totals.
    std::map<QString, std::vector<int>> countsByUser;
    for (std::uint32_t user = 0; user < countsByText.size(); ++user) {
        if (!countsByText[user].empty())
            countsByUser[store.ColumnTexts(userColumn)->Text(user).toString()] = std::move(countsByText[user]);
    }
    for (auto& [user, counts] : countsByUser)
        m_Series.push_back({user, QString(), std::move(counts)});
    const auto total = [](const Series& series) {
        long long sum = 0;
        for (int count : series.Counts)
            sum += count;
        return sum;
    };
    std::stable_sort(
        m_Series.begin(), m_Series.end(), [&](const Series& a, const Series& b) { return total(a) > total(b); });
    // Colours are given after the sort, so the users with the most versions get the palette's
    // colours.
    for (std::size_t index = 0; index < m_Series.size(); ++index)
        m_Series[index].Colour = ColourOf(static_cast<int>(index));
}

QDate VersionChart::PeriodStart(const QDate& day) const
{
    switch (m_Period) {
    case Period::Week:
        // dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Monday stays and a Sunday goes
        // back six days.
        return day.addDays(1 - day.dayOfWeek());
    case Period::Month:
        return QDate(day.year(), day.month(), 1);
    case Period::Year:
        break;
    }
    return QDate(day.year(), 1, 1);
}

QDate VersionChart::NextPeriod(const QDate& start) const
{
    switch (m_Period) {
    case Period::Week:
        return start.addDays(7);
    case Period::Month:
        // The start is the 1st of a month, so addMonths never has to shorten the day to fit a
        // shorter month.
        return start.addMonths(1);
    case Period::Year:
        break;
    }
    return start.addYears(1);
}

QString VersionChart::PeriodText(const QDate& start) const
{
    switch (m_Period) {
    case Period::Week:
        return start.toString(Qt::ISODate);
    case Period::Month:
        return start.toString(QStringLiteral("yyyy-MM"));
    case Period::Year:
        break;
    }
    return start.toString(QStringLiteral("yyyy"));
}

// Draws in the order grid, bars, period labels, axis line; SVG paints later elements over earlier
// ones, so the axis stays visible on top of the bars.
QString VersionChart::Svg() const
{
    constexpr double Width = 960.0;
    constexpr double Height = 280.0;
    constexpr double Left = 48.0;
    constexpr double Right = 12.0;
    constexpr double Top = 12.0;
    constexpr double Bottom = 40.0;
    const double plotWidth = Width - Left - Right;
    const double plotHeight = Height - Top - Bottom;

    const std::size_t periods = m_PeriodStarts.size();
    // The bars are stacked, so the scale must hold the sum of the users in a period, not the
    // largest single count.
    std::vector<int> totals(periods, 0);
    for (const Series& series : m_Series)
        for (std::size_t period = 0; period < periods; ++period)
            totals[period] += series.Counts[period];
    const int highest = NiceCeiling(std::max(1, *std::max_element(totals.begin(), totals.end())));
    const double slot = plotWidth / static_cast<double>(std::max<std::size_t>(periods, 1));
    // A bar takes 80% of its slot: 10 periods over a plot 900 wide give slots of 90 and bars of
    // 72. The minimum of 1 keeps bars visible when there are very many periods.
    const double barWidth = std::max(1.0, slot * 0.8);
    // SVG's y grows downwards, so a count of 0 lies at 240 and the highest value at 12.
    const auto yOf = [&](double count) { return Top + plotHeight - count / highest * plotHeight; };

    QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"chart\" viewBox=\"0 0 %1 %2\" "
                                 "role=\"img\" aria-label=\"Versions found per %3\">\n")
                      .arg(Width)
                      .arg(Height)
                      .arg(m_Period == Period::Week
                               ? QStringLiteral("week")
                               : (m_Period == Period::Month ? QStringLiteral("month") : QStringLiteral("year")));
    // The value axis: five steps from 0 to the rounded highest total.
    for (int step = 0; step <= 4; ++step) {
        // A highest value of 10 gives the steps 0, 2.5, 5, 7.5 and 10, so labels can be fractions.
        const double value = highest * step / 4.0;
        const double y = yOf(value);
        svg += QStringLiteral("<line class=\"grid\" x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\"/>"
                              "<text class=\"tick\" x=\"%4\" y=\"%5\" text-anchor=\"end\">%6</text>\n")
                   .arg(Number(Left),
                        Number(y),
                        Number(Width - Right),
                        Number(Left - 6.0),
                        Number(y + 4.0),
                        QString::number(value, 'g', 6));
    }
    for (std::size_t period = 0; period < periods; ++period) {
        const double x = Left + slot * static_cast<double>(period) + (slot - barWidth) / 2.0;
        // The versions already stacked in this period. The series come in order of total, so the
        // user with the most versions lies at the bottom.
        int below = 0;
        for (const Series& series : m_Series) {
            const int count = series.Counts[period];
            if (count == 0)
                continue;
            const double top = yOf(below + count);
            // The arguments are put in by one call, in a single pass, so a user name that contains
            // "%1" is not itself filled in.
            svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\">"
                                  "<title>%6: %7, %8</title></rect>\n")
                       .arg(Number(x),
                            Number(top),
                            Number(barWidth),
                            Number(yOf(below) - top),
                            series.Colour,
                            PeriodText(m_PeriodStarts[period]),
                            EscapeForMarkup(series.User, Markup::Html),
                            QString::number(count));
            below += count;
        }
    }
    // Period labels, as many as fit without overlapping.
    const std::size_t every = std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(72.0 / slot)));
    for (std::size_t period = 0; period < periods; period += every) {
        const double x = Left + slot * (static_cast<double>(period) + 0.5);
        svg += QStringLiteral("<text class=\"tick\" x=\"%1\" y=\"%2\" text-anchor=\"middle\">%3</text>\n")
                   .arg(Number(x), Number(Height - Bottom + 16.0), PeriodText(m_PeriodStarts[period]));
    }
    svg += QStringLiteral("<line class=\"axis\" x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\"/>\n")
               .arg(Number(Left), Number(Top + plotHeight), Number(Width - Right));
    svg += QStringLiteral("</svg>\n");
    return svg;
}

} // namespace qm::results
