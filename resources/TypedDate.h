// SPDX-License-Identifier: MIT
// TypedDate: the day that a text typed into a date picker names. A picker shows its day in the
// locale's short format; its user may type that form, the ISO form (2006-03-14) or the locale's
// order of day, month and year with any separators, the month by number or by name ("14 Mar
// 2006", "31/03/2006" where the day comes first, "1/Jan/2000"). Anything else names no day: a
// picker never guesses another one.
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

#include <optional>

namespace qm::resources {

class TypedDate
{
public:
    // The day, or nothing when the text is no date. format: the picker's own short format.
    static std::optional<QDate> Parse(const QString& text, const QLocale& locale, const QString& format);

    // A two-digit year is taken within the hundred years that end with this one, as Windows
    // takes it by default: 30 is 1930, 29 is 2029.
    static constexpr int LastTwoDigitYear = 2029;
};

} // namespace qm::resources
