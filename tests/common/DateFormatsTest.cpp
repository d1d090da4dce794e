// SPDX-License-Identifier: MIT
// The locale's formats as Quillmark writes dates: a four-digit year always, the time without
// its zone.
#include "common/DateFormats.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(DateFormatsTest, YearsGetFourDigitsAndTimesLoseTheirZone)
{
    struct Case
    {
        const char* Locale;
        const char* Date;
        const char* Time;
    };
    const Case cases[] = {
        {"en_US", "M/d/yyyy", "h:mm:ss AP"},
        {"de_DE", "dd.MM.yyyy", "HH:mm:ss"},
        {"en_GB", "dd/MM/yyyy", "HH:mm:ss"},
        {"ja_JP", "yyyy/MM/dd", "H時mm分ss秒"},
        // The day period of CLDR's "B" and a zone in brackets.
        {"zh_TW", "yyyy/M/d", "APh:mm:ss"},
        {"zh_HK", "d/M/yyyy", "APh:mm:ss"},
        {"zh_CN", "yyyy/M/d", "HH:mm:ss"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Locale);
        const QLocale locale(QString::fromLatin1(row.Locale));
        EXPECT_EQ(ShortDateFormat(locale), QString::fromUtf8(row.Date));
        EXPECT_EQ(TimeFormat(locale), QString::fromUtf8(row.Time));
    }
}

} // namespace
} // namespace qm
