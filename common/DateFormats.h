// SPDX-License-Identifier: MIT
// The locale's date and time formats as Quillmark writes dates: the Date column of the results
// and the date fields of the query.
#pragma once

#include <QLocale>
#include <QString>

namespace qm {

// The locale's short date format with a two-digit year widened to four ("M/d/yy" -> "M/d/yyyy").
QString ShortDateFormat(const QLocale& locale);
// The locale's long time format without its time zone ("h:mm:ss AP t" -> "h:mm:ss AP"), its day
// period written as Qt writes one ("Bh:mm:ss [t]" -> "APh:mm:ss").
QString TimeFormat(const QLocale& locale);

} // namespace qm
