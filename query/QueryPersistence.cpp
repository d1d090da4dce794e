#include "query/QueryPersistence.h"

#include "common/Text.h"

#include <cstdlib>
#include <locale.h>
#include <string>

namespace qm::query {

namespace {

const QString Section = QStringLiteral("Settings");

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The longest prefix of text from position i that forms a decimal number: sign, digits with
// at most one point, an exponent only when digits follow it. Empty when none does.
std::string NumberPrefix(const QString& text, qsizetype i)
{
    std::string number;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        number += static_cast<char>(text[i++].unicode());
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
    static const locale_t CLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(number.c_str(), nullptr, CLocale);
}

void LoadDate(const SettingsStore& store, const QString& name, OleDate& date)
{
    if (std::optional<OleDate> stored = ParseDateText(store.GetProfileString(Section, name, QString())))
        date = *stored;
}

} // namespace

QString FormatDateText(const OleDate& date)
{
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
    return OleDate(number.empty() ? 0.0 : ToDouble(number));
}

void LoadQuery(QueryDefinition& definition, const SettingsStore& store)
{
    definition.AfterLabel = store.GetProfileString(Section, QStringLiteral("AfterLabel"), QString());
    definition.BeforeLabel = store.GetProfileString(Section, QStringLiteral("BeforeLabel"), QString());
    definition.BetweenLabelAfter = store.GetProfileString(Section, QStringLiteral("BetweenLabelAfter"), QString());
    definition.BetweenLabelBefore = store.GetProfileString(Section, QStringLiteral("BetweenLabelBefore"), QString());
    definition.DateFilter = store.GetProfileInt(Section, QStringLiteral("DateFilter"), 0);
    definition.TypeFilter = store.GetProfileInt(Section, QStringLiteral("TypeFilter"), 0);
    definition.UserFilter = store.GetProfileInt(Section, QStringLiteral("UserFilter"), 0);
    definition.FindFilter = store.GetProfileInt(Section, QStringLiteral("FindFilter"), 0);
    definition.OtherUser = store.GetProfileString(Section, QStringLiteral("OtherUser"), QString());
    definition.MatchLabel = store.GetProfileString(Section, QStringLiteral("MatchLabel"), QString());
    definition.RegExp = store.GetProfileInt(Section, QStringLiteral("RegExp"), 0);
    LoadDate(store, QStringLiteral("DateBefore"), definition.DateBefore);
    LoadDate(store, QStringLiteral("DateAfter"), definition.DateAfter);
    LoadDate(store, QStringLiteral("DateBetweenBefore"), definition.DateBetweenBefore);
    LoadDate(store, QStringLiteral("DateBetweenAfter"), definition.DateBetweenAfter);
}

void StoreQuery(const QueryDefinition& definition, SettingsStore& store)
{
    store.WriteProfileString(Section, QStringLiteral("AfterLabel"), definition.AfterLabel);
    store.WriteProfileString(Section, QStringLiteral("BeforeLabel"), definition.BeforeLabel);
    store.WriteProfileString(Section, QStringLiteral("BetweenLabelAfter"), definition.BetweenLabelAfter);
    store.WriteProfileString(Section, QStringLiteral("BetweenLabelBefore"), definition.BetweenLabelBefore);
    store.WriteProfileInt(Section, QStringLiteral("DateFilter"), definition.DateFilter);
    store.WriteProfileInt(Section, QStringLiteral("TypeFilter"), definition.TypeFilter);
    store.WriteProfileInt(Section, QStringLiteral("UserFilter"), definition.UserFilter);
    store.WriteProfileInt(Section, QStringLiteral("FindFilter"), definition.FindFilter);
    store.WriteProfileString(Section, QStringLiteral("OtherUser"), definition.OtherUser);
    store.WriteProfileString(Section, QStringLiteral("MatchLabel"), definition.MatchLabel);
    store.WriteProfileInt(Section, QStringLiteral("RegExp"), definition.RegExp);
    store.WriteProfileString(Section, QStringLiteral("DateBefore"), FormatDateText(definition.DateBefore));
    store.WriteProfileString(Section, QStringLiteral("DateAfter"), FormatDateText(definition.DateAfter));
    store.WriteProfileString(
        Section, QStringLiteral("DateBetweenBefore"), FormatDateText(definition.DateBetweenBefore));
    store.WriteProfileString(Section, QStringLiteral("DateBetweenAfter"), FormatDateText(definition.DateBetweenAfter));
}

} // namespace qm::query
