// SPDX-License-Identifier: MIT
// The one-paragraph description of a query, and the long date it writes bounds with.
#pragma once

#include "common/OleDate.h"
#include "query/QueryDefinition.h"

#include <QLocale>
#include <QString>

namespace qm::query {

// The locale's long date form without leading zeros and with a four-digit year: en_US gives
// "dddd, MMMM d, yyyy".
QString LongDateFormat(const QLocale& locale);

// The date part of a date-time in the locale's long form: "Tuesday, March 14, 2006" in
// en_US and in the C locale. The time of day is never written; a date out of range gives an
// empty text.
QString LongDate(const OleDate& date, const QLocale& locale = QLocale::system());

// The words of a summary: the window's own, in the language of the installed catalogue, or
// English, for what a saved file quotes, which scripts read alike whatever the window's language.
enum class SummaryWords
{
    Window,
    English
};

// The summary shown in "Active query:": find kind, user, then the window with its bounds.
QString ComposeSummary(const QueryDefinition& definition,
                       const QLocale& locale = QLocale::system(),
                       SummaryWords words = SummaryWords::Window);

} // namespace qm::query
