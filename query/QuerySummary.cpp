// SPDX-License-Identifier: MIT
#include "query/QuerySummary.h"

#include "common/FormatRuns.h"
#include "common/Text.h"

#include <QCoreApplication>

namespace qm::query {

QString LongDateFormat(const QLocale& locale)
{
    return RewriteFormatRuns(locale.dateFormat(QLocale::LongFormat), [](QChar c, qsizetype run) {
        if ((c == u'd' || c == u'M') && run == 2)
            return QString(c); // the day or month number without its leading zero
        if (c == u'y' && run == 2)
            return QStringLiteral("yyyy");
        return QString(run, c);
    });
}

QString LongDate(const OleDate& date, const QLocale& locale)
{
    // Without a locale of its own (C, POSIX) the date is written the American way, as the C
    // run-time library's default locale writes it.
    const QLocale writing = locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : locale;
    return writing.toString(date.Date(), LongDateFormat(writing));
}

namespace {

// One text of the summary, marked for the catalogue, in the words asked for.
QString Words(SummaryWords words, const char* text)
{
    return words == SummaryWords::Window ? QCoreApplication::translate("QuerySummary", text) : QString::fromUtf8(text);
}

// A bound of the window, closed by its punctuation; nothing at all for a bound kind that is
// neither a label nor a date.
void AppendBound(QString& summary,
                 const QueryDefinition& definition,
                 const QString& label,
                 const OleDate& date,
                 const QLocale& locale,
                 const QString& closing,
                 SummaryWords words)
{
    switch (definition.TypeFilter) {
    case BoundKind::Label:
        //: A bound that is a label: its name, an apostrophe and then "." or ", " follow.
        summary +=
            Words(words, QT_TRANSLATE_NOOP("QuerySummary", "the date of label '")) + Trim(label) + u'\'' + closing;
        break;
    case BoundKind::Date:
        summary += LongDate(date, locale) + closing;
        break;
    default:
        break;
    }
}

} // namespace

QString ComposeSummary(const QueryDefinition& definition, const QLocale& locale, SummaryWords words)
{
    QString summary;
    switch (definition.FindFilter) {
    case FindKind::LastModified:
        //: The summary is put together in this order: the find kind, the user ("anyone ", "me " or a name), the window,
        //: its bounds and ".".
        summary = Words(words, QT_TRANSLATE_NOOP("QuerySummary", "Find all files last modified by "));
        break;
    case FindKind::AllVersions:
        summary = Words(words, QT_TRANSLATE_NOOP("QuerySummary", "Find all versions of files modified by "));
        break;
    case FindKind::LabelsContaining:
        return Words(words, QT_TRANSLATE_NOOP("QuerySummary", "Find all file modifications labelled with '%1'."))
            .arg(Trim(definition.MatchLabel));
    case FindKind::CommentsContaining:
        return Words(words,
                     QT_TRANSLATE_NOOP("QuerySummary", "Find all file modifications with comments containing '%1'."))
            .arg(Trim(definition.MatchLabel));
    default:
        break;
    }

    switch (definition.UserFilter) {
    case UserKind::Anyone:
        summary += Words(words, QT_TRANSLATE_NOOP("QuerySummary", "anyone "));
        break;
    case UserKind::Me:
        summary += Words(words, QT_TRANSLATE_NOOP("QuerySummary", "me "));
        break;
    case UserKind::AnotherCoder: {
        // Only a space calls for quotes; a name holding a tab is written bare.
        const QString name = Trim(definition.OtherUser);
        if (name.contains(u' '))
            //: Closes the name of a user that holds a space, quoted with apostrophes.
            summary += u'\'' + name + Words(words, QT_TRANSLATE_NOOP("QuerySummary", "' "));
        else
            summary += name + u' ';
        break;
    }
    default:
        break;
    }

    //: Ends the summary.
    const QString endOfSentence = Words(words, QT_TRANSLATE_NOOP("QuerySummary", "."));
    if (definition.TypeFilter == BoundKind::LastDays)
        return summary +
               Words(words, QT_TRANSLATE_NOOP("QuerySummary", "in the last %1 days.")).arg(definition.WithinDays);
    switch (definition.DateFilter) {
    case DateWindow::After:
        summary += Words(words, QT_TRANSLATE_NOOP("QuerySummary", "after (and including) "));
        AppendBound(summary, definition, definition.AfterLabel, definition.DateAfter, locale, endOfSentence, words);
        break;
    case DateWindow::Before:
        summary += Words(words, QT_TRANSLATE_NOOP("QuerySummary", "before (and excluding) "));
        AppendBound(summary, definition, definition.BeforeLabel, definition.DateBefore, locale, endOfSentence, words);
        break;
    case DateWindow::Between:
        summary += Words(words, QT_TRANSLATE_NOOP("QuerySummary", "after (and including) "));
        AppendBound(summary,
                    definition,
                    definition.BetweenLabelAfter,
                    definition.DateBetweenAfter,
                    locale,
                    //: Between the two bounds of a window between two dates or labels.
                    Words(words, QT_TRANSLATE_NOOP("QuerySummary", ", ")),
                    words);
        summary += Words(words, QT_TRANSLATE_NOOP("QuerySummary", "and before (and excluding) "));
        AppendBound(summary,
                    definition,
                    definition.BetweenLabelBefore,
                    definition.DateBetweenBefore,
                    locale,
                    endOfSentence,
                    words);
        break;
    case DateWindow::AnyDate:
        summary += Words(words, QT_TRANSLATE_NOOP("QuerySummary", "at any time")) + endOfSentence;
        break;
    default:
        break;
    }
    return summary;
}

} // namespace qm::query
