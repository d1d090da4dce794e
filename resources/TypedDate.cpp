// SPDX-License-Identifier: MIT
#include "resources/TypedDate.h"

#include <QStringList>

#include <vector>

namespace qm::resources {

namespace {

struct Token
{
    QString Text;
    bool Number = false;
};

// Runs of digits and runs of letters; whatever lies between them separates.
std::vector<Token> Tokens(const QString& text)
{
    std::vector<Token> tokens;
    for (QChar c : text) {
        const bool digit = c.isDigit();
        const bool letter = c.isLetter();
        if (!digit && !letter) {
            if (!tokens.empty() && !tokens.back().Text.isEmpty())
                tokens.push_back({});
            continue;
        }
        if (tokens.empty() || (!tokens.back().Text.isEmpty() && tokens.back().Number != digit))
            tokens.push_back({});
        tokens.back().Text += c;
        tokens.back().Number = digit;
    }
    if (!tokens.empty() && tokens.back().Text.isEmpty())
        tokens.pop_back();
    return tokens;
}

QString Folded(const QString& name)
{
    QString folded = name.toCaseFolded();
    folded.remove(u'.');
    return folded;
}

// The locale's names and the English ones: a month typed in either is understood.
bool NameMatches(const QString& typed, const QStringList& names)
{
    const QString folded = Folded(typed);
    for (const QString& name : names) {
        if (!name.isEmpty() && Folded(name) == folded)
            return true;
    }
    return false;
}

int MonthNamed(const QString& word, const QLocale& locale)
{
    const QLocale english = QLocale::c();
    for (int month = 1; month <= 12; ++month) {
        const QStringList names = {locale.monthName(month, QLocale::LongFormat),
                                   locale.monthName(month, QLocale::ShortFormat),
                                   locale.standaloneMonthName(month, QLocale::LongFormat),
                                   locale.standaloneMonthName(month, QLocale::ShortFormat),
                                   english.monthName(month, QLocale::LongFormat),
                                   english.monthName(month, QLocale::ShortFormat)};
        if (NameMatches(word, names))
            return month;
    }
    return 0;
}

bool IsWeekdayName(const QString& word, const QLocale& locale)
{
    const QLocale english = QLocale::c();
    for (int day = 1; day <= 7; ++day) {
        const QStringList names = {locale.dayName(day, QLocale::LongFormat),
                                   locale.dayName(day, QLocale::ShortFormat),
                                   english.dayName(day, QLocale::LongFormat),
                                   english.dayName(day, QLocale::ShortFormat)};
        if (NameMatches(word, names))
            return true;
    }
    return false;
}

// The order in which the format writes day, month and year ("dMy" for "d MMM yyyy"), quoted
// literals skipped.
QString FieldOrder(const QString& format)
{
    QString order;
    bool quoted = false;
    for (QChar c : format) {
        if (c == u'\'') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && (c == u'd' || c == u'M' || c == u'y') && !order.contains(c))
            order += c;
    }
    return order.size() == 3 ? order : QStringLiteral("Mdy");
}

std::optional<int> Year(const QString& digits)
{
    const int value = digits.toInt();
    if (digits.size() == 4)
        return value;
    if (digits.size() == 2) {
        const int century = TypedDate::LastTwoDigitYear / 100 * 100;
        const int year = century + value;
        return year > TypedDate::LastTwoDigitYear ? year - 100 : year;
    }
    return std::nullopt;
}

std::optional<QDate> Day(const std::optional<int>& year, const QString& month, const QString& day)
{
    if (!year || month.size() > 2 || day.size() > 2)
        return std::nullopt;
    const QDate date(*year, month.toInt(), day.toInt());
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

} // namespace

std::optional<QDate> TypedDate::Parse(const QString& text, const QLocale& locale, const QString& format)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return std::nullopt;
    for (const QString& whole : {format, locale.dateFormat(QLocale::LongFormat)}) {
        const QDate date = locale.toDate(typed, whole);
        if (date.isValid())
            return date;
    }

    std::vector<QString> numbers;
    int month = 0;
    for (const Token& token : Tokens(typed)) {
        if (token.Number) {
            numbers.push_back(token.Text);
        } else if (const int named = MonthNamed(token.Text, locale); named != 0 && month == 0) {
            month = named;
        } else if (!IsWeekdayName(token.Text, locale)) {
            return std::nullopt;
        }
    }
    const QString order = FieldOrder(format);
    if (month != 0) {
        // A named month leaves the day and the year: a year of four digits is told by its length,
        // otherwise the locale's order tells them apart.
        if (numbers.size() != 2)
            return std::nullopt;
        const bool yearFirst =
            numbers[0].size() > 2 || (numbers[1].size() <= 2 && order.indexOf(u'y') < order.indexOf(u'd'));
        const QString& year = yearFirst ? numbers[0] : numbers[1];
        const QString& day = yearFirst ? numbers[1] : numbers[0];
        return Day(Year(year), QString::number(month), day);
    }
    if (numbers.size() != 3)
        return std::nullopt;
    // A first number of four digits begins the ISO form, year, month, day.
    if (numbers[0].size() == 4)
        return Day(Year(numbers[0]), numbers[1], numbers[2]);
    const auto field = [&](QChar letter) { return numbers[static_cast<std::size_t>(order.indexOf(letter))]; };
    return Day(Year(field(u'y')), field(u'M'), field(u'd'));
}

} // namespace qm::resources
