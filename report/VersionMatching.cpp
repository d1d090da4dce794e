// SPDX-License-Identifier: MIT
#include "report/VersionMatching.h"

#include "common/Text.h"
#include "report/ReportHost.h"

namespace qm::report {

// An empty word would be found in every action; a missing word classifies nothing.
static bool HoldsWord(const QString& action, const QString& word)
{
    return !word.isEmpty() && action.contains(word);
}

ActionKind ClassifyAction(const sourcesafe::SourceSafeVersion& version, const ActionWords& words)
{
    // The search is case-sensitive, so the words must already be in upper case.
    const QString action = ToUpperForMatching(version.Action);
    // The order decides when a text holds several words: one with both "CHECKED IN" and "CREATED"
    // is CheckedIn.
    if (HoldsWord(action, words.CheckedInAction))
        return ActionKind::CheckedIn;
    if (HoldsWord(action, words.CreatedAction))
        return ActionKind::Created;
    if (HoldsWord(action, words.LabeledAction))
        return ActionKind::Labeled;
    return ActionKind::Other;
}

QString UserFilterName(const ReportInputs& inputs, const query::ReportQuery& query)
{
    switch (query.UserFilter) {
    case query::UserKind::Me:
        return inputs.UserName();
    case query::UserKind::AnotherCoder:
        // An empty OtherUser reads the same as no user filter.
        return query.OtherUser;
    default:
        return QString();
    }
}

bool SameTextIgnoringCase(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool InDateWindow(const sourcesafe::SourceSafeVersion& version, const query::ReportQuery& query)
{
    const double date = version.Date.Days();
    switch (query.DateFilter) {
    case query::DateWindow::After:
        return date > query.AfterDate.Days();
    case query::DateWindow::Before:
        return date < query.BeforeDate.Days();
    case query::DateWindow::Between:
        // With bounds 100.0 and 101.0, a version at 100.5 passes and one at exactly 100.0 or 101.0
        // does not. Bounds that are equal or reversed let nothing through.
        return date > query.AfterDate.Days() && date < query.BeforeDate.Days();
    case query::DateWindow::AnyDate:
        return true;
    default:
        // A value outside the four windows admits no version.
        return false;
    }
}

bool LabelMatches(const sourcesafe::SourceSafeVersion& version, const query::ReportQuery& query)
{
    if (version.Label.isEmpty() || query.RegExp != 0)
        return false;
    // MatchLabel must come in upper-cased, since only the label is converted here. An empty match
    // text is found in every label, so each labelled version then matches.
    return ToUpperForMatching(version.Label).contains(query.MatchLabel);
}

QString VersionCommentText(const sourcesafe::SourceSafeVersion& version)
{
    // Only a truly empty comment gives way; one made of blanks is kept.
    return version.Comment.isEmpty() ? version.LabelComment : version.Comment;
}

} // namespace qm::report
