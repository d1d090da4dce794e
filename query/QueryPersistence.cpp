// SPDX-License-Identifier: MIT
#include "query/QueryPersistence.h"

#include "common/Text.h"

#include <cstdlib>
#include <locale.h>
#include <string>

namespace qm::query {

namespace {

// ASCII digits only: QChar::isDigit also accepts other scripts' digits, which would not survive
// the cast to char in NumberPrefix.
bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The longest prefix of text from position i that forms a decimal number: sign, digits with
// at most one point, an exponent only when digits follow it. Empty when none does.
std::string NumberPrefix(const QString& text, qsizetype i)
{
    // Only ASCII characters pass the tests below, so each cast to char is exact. Because the text
    // is cut here, strtod_l never sees the other forms it knows: "0x1F" is cut to "0" and "inf" to
    // nothing.
    std::string number;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        number += static_cast<char>(text[i++].unicode());
    // Set by digits on either side of the point, so "5." and "-.5" count as numbers while "-" and
    // "." do not.
    bool digits = false;
    while (i < text.size() && IsDigit(text[i])) {
        number += static_cast<char>(text[i++].unicode());
        digits = true;
    }
    if (i < text.size() && text[i] == u'.') {
        number += '.';
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            number += static_cast<char>(text[i++].unicode());
            digits = true;
        }
    }
    if (!digits)
        return {};
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        // The exponent is read ahead with its own index and text, and joined only once a digit is
        // found: "12.5e+3" is kept whole, "12.5e+x" gives "12.5".
        qsizetype j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-'))
            exponent += static_cast<char>(text[j++].unicode());
        bool exponentDigits = false;
        while (j < text.size() && IsDigit(text[j])) {
            exponent += static_cast<char>(text[j++].unicode());
            exponentDigits = true;
        }
        if (exponentDigits)
            number += exponent;
    }
    return number;
}

// strtod in the C locale, whatever the process's locale says the decimal point is.
double ToDouble(const std::string& number)
{
    // Created on the first call and kept for the life of the process. strtod_l takes it as an
    // argument, so the process's own locale is left alone.
    static const locale_t CLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(number.c_str(), nullptr, CLocale);
}

// The sixteen values, in the order they are stored.
constexpr Setting QuerySettings[] = {Setting::AfterLabel,
                                     Setting::BeforeLabel,
                                     Setting::BetweenLabelAfter,
                                     Setting::BetweenLabelBefore,
                                     Setting::DateFilter,
                                     Setting::TypeFilter,
                                     Setting::UserFilter,
                                     Setting::FindFilter,
                                     Setting::OtherUser,
                                     Setting::MatchLabel,
                                     Setting::RegExp,
                                     Setting::DateBefore,
                                     Setting::DateAfter,
                                     Setting::DateBetweenBefore,
                                     Setting::DateBetweenAfter,
                                     Setting::WithinDays};

// The defaults alone name a label that cannot exist (after the date of label ''), so that a first
// report would only be refused; a date long before any SourceSafe history takes every file.
void MakeFirstStartQuery(QueryDefinition& definition)
{
    // The bound needs both its kind and its date: with TypeFilter left at Label, the summary would
    // name the label and not DateAfter. The other three dates and the texts stay as the caller's
    // definition holds them.
    definition.FindFilter = FindKind::LastModified;
    definition.UserFilter = UserKind::Anyone;
    definition.DateFilter = DateWindow::After;
    definition.TypeFilter = BoundKind::Date;
    definition.DateAfter = OleDate::FromDateAndTime(QDate(1990, 1, 1), QTime(0, 0));
}

void LoadDate(const SettingsStore& store, Setting setting, OleDate& date)
{
    // ParseDateText gives no value for an empty text alone; date then keeps the moment the
    // caller's definition already holds.
    if (std::optional<OleDate> stored = ParseDateText(store.GetString(setting)))
        date = *stored;
}

} // namespace

QString FormatDateText(const OleDate& date)
{
    // QString::number ignores the locale, so ParseDateText can read the text back. A step of
    // 0.000001 day is 0.0864 seconds, so rounding moves a time by at most 0.0432 seconds: 15:30 is
    // stored as .645833, which is 15:29:59.97.
    return QString::number(date.Days(), 'f', 6);
}

std::optional<OleDate> ParseDateText(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    while (i < text.size() && IsTrimmedSpace(text[i]))
        ++i;
    const std::string number = NumberPrefix(text, i);
    // Text without a number, such as "abc" or spaces alone, still gives a value: day 0, 30
    // December 1899.
    return OleDate(number.empty() ? 0.0 : ToDouble(number));
}

bool HoldsQuery(const SettingsStore& store)
{
    for (Setting setting : QuerySettings) {
        if (store.FindString(setting))
            return true;
    }
    return false;
}

QueryDefinition FirstStartQuery()
{
    // The constructor puts the clock's moment in the four dates; the next call replaces DateAfter
    // alone.
    QueryDefinition definition;
    MakeFirstStartQuery(definition);
    return definition;
}

void LoadQuery(QueryDefinition& definition, const SettingsStore& store)
{
    // A partly filled store does not take this branch: with only RegExp stored, DateAfter keeps
    // the caller's moment and not 1990.
    if (!HoldsQuery(store)) {
        MakeFirstStartQuery(definition);
        return;
    }
    definition.AfterLabel = store.GetString(Setting::AfterLabel);
    definition.BeforeLabel = store.GetString(Setting::BeforeLabel);
    definition.BetweenLabelAfter = store.GetString(Setting::BetweenLabelAfter);
    definition.BetweenLabelBefore = store.GetString(Setting::BetweenLabelBefore);
    // The enumerations have int as their fixed underlying type, so a number outside the named
    // ones, say 9, is a valid value here, and StoreQuery writes 9 back.
    definition.DateFilter = static_cast<DateWindow>(store.GetInt(Setting::DateFilter));
    definition.TypeFilter = static_cast<BoundKind>(store.GetInt(Setting::TypeFilter));
    definition.UserFilter = static_cast<UserKind>(store.GetInt(Setting::UserFilter));
    definition.FindFilter = static_cast<FindKind>(store.GetInt(Setting::FindFilter));
    definition.OtherUser = store.GetString(Setting::OtherUser);
    definition.MatchLabel = store.GetString(Setting::MatchLabel);
    definition.RegExp = store.GetInt(Setting::RegExp);
    LoadDate(store, Setting::DateBefore, definition.DateBefore);
    LoadDate(store, Setting::DateAfter, definition.DateAfter);
    LoadDate(store, Setting::DateBetweenBefore, definition.DateBetweenBefore);
    LoadDate(store, Setting::DateBetweenAfter, definition.DateBetweenAfter);
    definition.WithinDays = store.GetInt(Setting::WithinDays);
}

// Bounds that the current window does not use are written too, so they are still there when the
// user picks that window again. A setting added here also needs its line in LoadQuery and its
// entry in QuerySettings, or HoldsQuery would not look for it.
void StoreQuery(const QueryDefinition& definition, SettingsStore& store)
{
    store.WriteString(Setting::AfterLabel, definition.AfterLabel);
    store.WriteString(Setting::BeforeLabel, definition.BeforeLabel);
    store.WriteString(Setting::BetweenLabelAfter, definition.BetweenLabelAfter);
    store.WriteString(Setting::BetweenLabelBefore, definition.BetweenLabelBefore);
    store.WriteInt(Setting::DateFilter, static_cast<int>(definition.DateFilter));
    store.WriteInt(Setting::TypeFilter, static_cast<int>(definition.TypeFilter));
    store.WriteInt(Setting::UserFilter, static_cast<int>(definition.UserFilter));
    store.WriteInt(Setting::FindFilter, static_cast<int>(definition.FindFilter));
    store.WriteString(Setting::OtherUser, definition.OtherUser);
    store.WriteString(Setting::MatchLabel, definition.MatchLabel);
    store.WriteInt(Setting::RegExp, definition.RegExp);
    store.WriteString(Setting::DateBefore, FormatDateText(definition.DateBefore));
    store.WriteString(Setting::DateAfter, FormatDateText(definition.DateAfter));
    store.WriteString(Setting::DateBetweenBefore, FormatDateText(definition.DateBetweenBefore));
    store.WriteString(Setting::DateBetweenAfter, FormatDateText(definition.DateBetweenAfter));
    store.WriteInt(Setting::WithinDays, definition.WithinDays);
}

} // namespace qm::query
