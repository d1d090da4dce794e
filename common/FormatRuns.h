// SPDX-License-Identifier: MIT
// Adapting QLocale's date and time formats to the way Quillmark writes dates, one run of a
// pattern letter at a time.
#pragma once

#include <QChar>
#include <QString>

#include <functional>

namespace qm {

// The format with each run of one character (the "dd" of "dd.MM.yy") replaced by what rewrite
// makes of that character and the run's length; quoted literals ('' standing for one quote)
// are kept as they stand.
QString RewriteFormatRuns(const QString& format, const std::function<QString(QChar, qsizetype)>& rewrite);

} // namespace qm
