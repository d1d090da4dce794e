// SPDX-License-Identifier: MIT
// The summary of every kind of query, as an English (United States) locale writes its dates.
#include "query/QuerySummary.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <functional>

namespace qm::query {
namespace {

// Checks the sentence that ComposeSummary builds from a QueryDefinition and the long dates inside
// it. The main test is a table: a row edits a fresh definition, and the whole sentence is
// compared, down to its spaces and full stop. Other tests call LongDate directly, first with fixed
// locales and then with those Qt knows, and a last one covers the window that counts back in days.
// Nearly everything is composed with this United States locale, passed in explicitly, so the
// machine's own locale does not decide the expected text.
const QLocale UnitedStates(QLocale::English, QLocale::UnitedStates);

// Leaving out the time gives midnight. Rows that do pass one, such as 17:45, show that the hour
// never reaches the sentence.
OleDate At(int year, int month, int day, int hour = 0, int minute = 0)
{
    return OleDate::FromDateAndTime(QDate(year, month, day), QTime(hour, minute));
}

// The expected sentences also fix the defaults: a definition with no edit reads as files last
// modified, by anyone, after a label whose text is empty. A row therefore sets only the fields
// that differ from that, and changing a default breaks many rows at once.
TEST(QuerySummaryTest, SummaryOfEachQuery)
{
    // One case: edit changes the definition in place before it is composed, and summary is the
    // exact result. The name serves only to identify the row when it fails.
    struct Row
    {
        const char* name;
        std::function<void(QueryDefinition&)> edit;
        QString summary;
    };
    // An unknown stored value drops just its own part of the sentence. A find kind of 4 or -1
    // removes everything up to "anyone", while the user and window parts still follow. An unknown
    // user kind removes the name together with the space after it, so one space is left between
    // "by" and "after". An unknown window ends the text after "anyone ", with no full stop.
    const Row rows[] = {
        // One query of each kind, as users write them.
        {"last modified by me after a date",
         [](QueryDefinition& q) {
             q.UserFilter = UserKind::Me;
             q.TypeFilter = BoundKind::Date;
             // The time of 17:45 must not show, and the day itself counts as inside the window:
             // "after" includes its bound, whereas "before" excludes it.
             q.DateAfter = At(2006, 3, 14, 17, 45);
         },
         QStringLiteral("Find all files last modified by me after (and including) Tuesday, March 14, 2006.")},
        {"last modified by bob before a date",
         [](QueryDefinition& q) {
             q.UserFilter = UserKind::AnotherCoder;
             q.OtherUser = QStringLiteral("bob");
             q.DateFilter = DateWindow::Before;
             q.TypeFilter = BoundKind::Date;
             q.DateBefore = At(2006, 3, 31);
         },
         QStringLiteral("Find all files last modified by bob before (and excluding) Friday, March 31, 2006.")},
        {"all versions by a quoted name between labels",
         [](QueryDefinition& q) {
             q.FindFilter = FindKind::AllVersions;
             q.UserFilter = UserKind::AnotherCoder;
             // The outer spaces are trimmed first, and the space left inside then brings the
             // quotes: " qa lead " becomes 'qa lead'.
             q.OtherUser = QStringLiteral(" qa lead ");
             q.DateFilter = DateWindow::Between;
             q.TypeFilter = BoundKind::Label;
             // Between reads its own pair of labels, not AfterLabel and BeforeLabel. Labels are
             // quoted whatever they hold, unlike user names, so even an empty one shows as ''.
             q.BetweenLabelAfter = QStringLiteral("Build 100");
             q.BetweenLabelBefore = QStringLiteral("Build 200");
         },
         QStringLiteral("Find all versions of files modified by 'qa lead' after (and including) the date of label "
                        "'Build 100', and before (and excluding) the date of label 'Build 200'.")},
        {"all versions by anyone between dates",
         [](QueryDefinition& q) {
             q.FindFilter = FindKind::AllVersions;
             q.DateFilter = DateWindow::Between;
             q.TypeFilter = BoundKind::Date;
             q.DateBetweenAfter = At(2006, 3, 14);
             q.DateBetweenBefore = At(2006, 3, 31);
         },
         QStringLiteral("Find all versions of files modified by anyone after (and including) Tuesday, March 14, "
                        "2006, and before (and excluding) Friday, March 31, 2006.")},
        {"labels containing, user and window ignored",
         [](QueryDefinition& q) {
             q.FindFilter = FindKind::LabelsContaining;
             q.MatchLabel = QStringLiteral("Release ");
             // Searches by label or comment text name neither user nor window. These fields are
             // filled so that the row fails if either one slips into the sentence.
             q.UserFilter = UserKind::AnotherCoder;
             q.OtherUser = QStringLiteral("bob smith");
             q.DateFilter = DateWindow::Between;
             // Turning the regular expression flag on leaves the wording as it is; the match text
             // is still shown trimmed and in quotes.
             q.RegExp = 1;
         },
         QStringLiteral("Find all file modifications labelled with 'Release'.")},
        {"comments containing, user and window ignored",
         [](QueryDefinition& q) {
             q.FindFilter = FindKind::CommentsContaining;
             q.MatchLabel = QStringLiteral("issue 123");
             q.UserFilter = UserKind::Me;
             q.TypeFilter = BoundKind::Date;
         },
         QStringLiteral("Find all file modifications with comments containing 'issue 123'.")},
        {"nothing stored",
         [](QueryDefinition&) {},
         QStringLiteral("Find all files last modified by anyone after (and including) the date of label ''.")},

        // Stored values out of range.
        {"find kind above the range",
         [](QueryDefinition& q) { q.FindFilter = static_cast<query::FindKind>(4); },
         QStringLiteral("anyone after (and including) the date of label ''.")},
        {"negative find kind",
         [](QueryDefinition& q) { q.FindFilter = static_cast<query::FindKind>(-1); },
         QStringLiteral("anyone after (and including) the date of label ''.")},
        {"user kind out of range",
         [](QueryDefinition& q) { q.UserFilter = static_cast<query::UserKind>(3); },
         QStringLiteral("Find all files last modified by after (and including) the date of label ''.")},
        {"every date",
         [](QueryDefinition& q) { q.DateFilter = DateWindow::AnyDate; },
         QStringLiteral("Find all files last modified by anyone at any time.")},
        {"window out of range",
         [](QueryDefinition& q) { q.DateFilter = static_cast<query::DateWindow>(4); },
         QStringLiteral("Find all files last modified by anyone ")},
        {"bound kind out of range, after",
         [](QueryDefinition& q) { q.TypeFilter = static_cast<query::BoundKind>(3); },
         QStringLiteral("Find all files last modified by anyone after (and including) ")},
        {"bound kind out of range, before",
         [](QueryDefinition& q) {
             // With an unknown bound kind the words of the window stay, but the bound and the
             // closing full stop are left out, so the text ends in a space. In the Between row
             // below, both bounds vanish and "and" still joins the two halves.
             q.TypeFilter = static_cast<query::BoundKind>(-1);
             q.DateFilter = DateWindow::Before;
         },
         QStringLiteral("Find all files last modified by anyone before (and excluding) ")},
        {"bound kind out of range, between",
         [](QueryDefinition& q) {
             q.TypeFilter = static_cast<query::BoundKind>(3);
             q.DateFilter = DateWindow::Between;
         },
         QStringLiteral("Find all files last modified by anyone after (and including) and before (and excluding) ")},

        // Another Coder's name: quoted only when it holds a space.
        {"name with spaces around",
         [](QueryDefinition& q) {
             q.UserFilter = UserKind::AnotherCoder;
             // Trimming takes tabs as well as spaces. Nothing but "bob" remains, so no quotes are
             // added.
             q.OtherUser = QStringLiteral("  bob \t");
         },
         QStringLiteral("Find all files last modified by bob after (and including) the date of label ''.")},
        {"name with a space inside",
         [](QueryDefinition& q) {
             q.UserFilter = UserKind::AnotherCoder;
             q.OtherUser = QStringLiteral("bob smith");
         },
         QStringLiteral("Find all files last modified by 'bob smith' after (and including) the date of label ''.")},
        {"name with a tab inside",
         [](QueryDefinition& q) {
             q.UserFilter = UserKind::AnotherCoder;
             // Only a space character calls for quotes. An inner tab is neither trimmed nor quoted
             // and comes through unchanged.
             q.OtherUser = QStringLiteral("bob\tsmith");
         },
         QStringLiteral("Find all files last modified by bob\tsmith after (and including) the date of label ''.")},
        {"empty name",
         [](QueryDefinition& q) { q.UserFilter = UserKind::AnotherCoder; },
         QStringLiteral("Find all files last modified by  after (and including) the date of label ''.")},
        {"name of spaces only",
         [](QueryDefinition& q) {
             q.UserFilter = UserKind::AnotherCoder;
             // Trims to nothing, which gives the same text as the empty name above: the space
             // after the name is still written, hence two spaces between "by" and "after". An
             // unknown user kind differs, leaving a single space.
             q.OtherUser = QStringLiteral("   ");
         },
         QStringLiteral("Find all files last modified by  after (and including) the date of label ''.")},
        {"name with a quote, not escaped",
         [](QueryDefinition& q) {
             q.UserFilter = UserKind::AnotherCoder;
             // The quotes come from the space, not from the apostrophe, which is copied as it is
             // and not doubled or escaped.
             q.OtherUser = QStringLiteral("o'brien jr");
         },
         QStringLiteral("Find all files last modified by 'o'brien jr' after (and including) the date of label ''.")},

        // Bounds and texts as typed, apart from the trim.
        {"before a label, trimmed, case kept",
         [](QueryDefinition& q) {
             q.DateFilter = DateWindow::Before;
             q.BeforeLabel = QStringLiteral("\tv2.0 Final ");
             // Set to show that a Before window reads BeforeLabel alone; this text must not
             // appear.
             q.AfterLabel = QStringLiteral("unused");
         },
         QStringLiteral("Find all files last modified by anyone before (and excluding) the date of label 'v2.0 "
                        "Final'.")},
        {"each window has its own bounds",
         [](QueryDefinition& q) {
             q.TypeFilter = BoundKind::Date;
             // DateFilter keeps its default, After, so of the four different days only this one
             // may appear. A mix-up of fields would show as March 2, 3 or 4.
             q.DateAfter = At(2006, 3, 1);
             q.DateBefore = At(2006, 3, 2);
             q.DateBetweenAfter = At(2006, 3, 3);
             q.DateBetweenBefore = At(2006, 3, 4);
         },
         QStringLiteral("Find all files last modified by anyone after (and including) Wednesday, March 1, 2006.")},
        {"match text with a percent sign and quotes",
         [](QueryDefinition& q) {
             q.FindFilter = FindKind::CommentsContaining;
             // The user's %1 must survive. If the sentence were built with QString::arg and
             // another arg call ran over text already holding this value, that call would replace
             // the %1.
             q.MatchLabel = QStringLiteral(" 100% 'done' %1 ");
         },
         QStringLiteral("Find all file modifications with comments containing '100% 'done' %1'.")},
        {"date before day zero",
         [](QueryDefinition& q) {
             q.TypeFilter = BoundKind::Date;
             // In an OLE date the whole part counts days from December 30, 1899 and the fraction
             // is the time of day, added forwards even when the number is negative. So -1.25 is
             // December 29 at 06:00; rounding down to -2 would wrongly give December 28.
             q.DateAfter = OleDate(-1.25);
         },
         QStringLiteral("Find all files last modified by anyone after (and including) Friday, December 29, 1899.")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Built anew for each row, so no edit carries over into the next. No expected sentence
        // contains December 22, 2026, so this date would be noticed if it leaked into the text.
        QueryDefinition definition(At(2026, 12, 22, 9, 30));
        row.edit(definition);
        EXPECT_EQ(ComposeSummary(definition, UnitedStates), row.summary);
    }
}

// The locale decides the order, the words and the punctuation: German puts the day first with a
// dot, and Brazilian Portuguese joins the parts with "de". The time of 17:45 is dropped in all of
// them.
TEST(QuerySummaryTest, LongDateFollowsTheLocale)
{
    const OleDate date = At(2006, 3, 4, 17, 45);
    EXPECT_EQ(LongDate(date, UnitedStates), QStringLiteral("Saturday, March 4, 2006"));
    // The C locale gives the same English text as the United States one.
    EXPECT_EQ(LongDate(date, QLocale::c()), QStringLiteral("Saturday, March 4, 2006"));
    EXPECT_EQ(LongDate(date, QLocale(QLocale::German, QLocale::Germany)), QString::fromUtf8("Samstag, 4. März 2006"));
    EXPECT_EQ(LongDate(date, QLocale(QLocale::Portuguese, QLocale::Brazil)),
              QString::fromUtf8("sábado, 4 de março de 2006"));
    // A number far beyond any calendar date yields empty text rather than some clamped day.
    EXPECT_EQ(LongDate(OleDate(1e300), UnitedStates), QString());
}

// Whatever the locale, the day and month carry no leading zero and the year has four digits.
TEST(QuerySummaryTest, LongDateHasNoLeadingZerosAndAFourDigitYearInEveryLocale)
{
    // Day and month are both below ten, so a padded one would appear as "03" or "04". The year
    // 2006 contains neither string, so it cannot set off those checks by itself, and a year cut to
    // "06" fails the search for "2006".
    const OleDate date = At(2006, 3, 4);
    for (const QLocale& locale :
         QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        // Locales without digits 0-9, or without month names of their own ("M03"), show nothing.
        if (locale.zeroDigit() != QStringLiteral("0") || locale.monthName(3).contains(QStringLiteral("03")))
            continue;
        // Names the locale in a failure, since the loop runs the same three checks for many of
        // them.
        SCOPED_TRACE(locale.name().toStdString());
        const QString text = LongDate(date, locale);
        EXPECT_TRUE(text.contains(QStringLiteral("2006"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("03"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("04"))) << text.toStdString();
    }
}

} // namespace
} // namespace qm::query

namespace qm::query {
namespace {

// For the LastDays kind the sentence depends on WithinDays, not on DateFilter.
TEST(QuerySummaryTest, LastDaysWindowNamesItsDaysWhateverTheOtherBounds)
{
    QueryDefinition definition(OleDate::FromDateAndTime(QDate(2026, 12, 22), QTime(9, 30)));
    definition.TypeFilter = BoundKind::LastDays;
    // Between would normally ask for two bounds. Here it must leave no trace: no "after", no
    // "before", no label.
    definition.DateFilter = DateWindow::Between;
    definition.WithinDays = 7;
    EXPECT_EQ(ComposeSummary(definition, QLocale(QLocale::English, QLocale::UnitedStates)),
              QStringLiteral("Find all files last modified by anyone in the last 7 days."));
}

} // namespace
} // namespace qm::query
