// SPDX-License-Identifier: MIT
// The tests a report applies to one version: its kind, its user, its date, its label and its
// comment. Labels and comments are matched on upper-cased texts, which ignores case beyond ASCII.
#pragma once

#include "query/ReportQuery.h"
#include "results/ActionKind.h"
#include "sourcesafe/SourceSafeVersion.h"

#include <QString>

namespace qm::report {

// What a version did is the results row's own type.
using results::ActionKind;

class ReportInputs;

// SourceSafe's words for the actions, in upper case ("CREATED", "CHECKED IN", "LABELED").
struct ActionWords
{
    QString CreatedAction;
    QString CheckedInAction;
    QString LabeledAction;
};

// The words the engine writes its actions with.
inline const ActionWords EngineActionWords{
    QStringLiteral("CREATED"), QStringLiteral("CHECKED IN"), QStringLiteral("LABELED")};

// CheckedIn, Created, Labeled or Other, tested in that order: the upper-cased action text holds
// the word. Never DeletedItem, which depends on how the file was reached.
ActionKind ClassifyAction(const sourcesafe::SourceSafeVersion& version, const ActionWords& words);

// The user whose versions the query wants, "" for every user: "Me" is the user name as it reads now.
QString UserFilterName(const ReportInputs& inputs, const query::ReportQuery& query);

// Whole texts equal, ignoring case; nothing is trimmed. Used for user names and label names.
bool SameTextIgnoringCase(const QString& a, const QString& b);

// The version's full date against the query's window; both bounds are strict.
bool InDateWindow(const sourcesafe::SourceSafeVersion& version, const query::ReportQuery& query);

// The version carries a label that holds the (upper-cased) match text; never with RegExp set,
// since no regular-expression matching exists.
bool LabelMatches(const sourcesafe::SourceSafeVersion& version, const query::ReportQuery& query);

// The version's comment, or its label comment when the comment is empty.
QString VersionCommentText(const sourcesafe::SourceSafeVersion& version);

} // namespace qm::report
