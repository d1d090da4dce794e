// SPDX-License-Identifier: MIT
// The text rules the query, the report and the exports share: which white space a trim
// removes, and the upper-casing under which labels and comments are matched.
#pragma once

#include <QString>

namespace qm {

// Space, tab, carriage return, line feed, vertical tab and form feed; no other character,
// so a non-breaking space inside a label survives the trim.
bool IsTrimmedSpace(QChar c);

// A copy without leading and trailing white space.
QString Trim(const QString& text);
// A copy without trailing white space.
QString TrimEnd(const QString& text);
// The same, cutting a text that is no longer needed in place rather than copying it.
QString TrimEnd(QString&& text);

// Upper case for substring matching that ignores case beyond ASCII ("é" matches "É"); a
// character may grow ("ß" becomes "SS"), which a substring search does not mind.
QString ToUpperForMatching(const QString& text);

} // namespace qm
