// SPDX-License-Identifier: MIT
// Annotation: the lines of one version of a file, each with the check-in that last changed it,
// worked out from the file's history (the versions a branched or shared file inherits included)
// by comparing each version with the one before it as the difference viewer compares them.
// A binary version, or one whose content cannot be rebuilt, has no lines and says which it is.
#pragma once

#include "common/OleDate.h"
#include "sourcesafe/SourceSafeItem.h"

#include <QString>

#include <vector>

namespace qm::tools {

class Annotation
{
public:
    enum class Outcome
    {
        Annotated,
        // The version annotated holds a NUL among its first bytes.
        Binary,
        // The content of FailedVersion() could not be rebuilt from the database.
        NotRebuilt
    };

    // A version of the file as its history lists it: the check-in (or creation, branch, ...)
    // and not a label put on it.
    struct CheckIn
    {
        int VersionNumber = 0;
        QString User;
        OleDate Date;
        QString Comment;
    };

    struct Line
    {
        // The version whose check-in gave the line its text.
        int VersionNumber = 0;
        QString Text;
        // Where, counting from 0, the line stood in the version before that check-in: the line
        // it replaced, or the place it was put in. 0 for a line of the file's first version.
        int LineBefore = 0;
    };

    // The file as of versionNumber; 0 for its newest version. SourceSafeError when the file's
    // history cannot be read at all or the version is not one of its versions.
    static Annotation Compute(const sourcesafe::SourceSafeItem& file, int versionNumber = 0);

    Outcome Result() const { return m_Outcome; }
    // The version annotated.
    int VersionNumber() const { return m_VersionNumber; }
    // The version that could not be rebuilt, and why; 0 and "" unless Result() is NotRebuilt.
    int FailedVersion() const { return m_FailedVersion; }
    const QString& Failure() const { return m_Failure; }
    // Why there are no lines, naming the file as given ("" when annotated).
    QString ProblemText(const QString& filePath) const;

    const std::vector<Line>& Lines() const { return m_Lines; }
    // The check-in of a version up to the one annotated; null for any other number.
    const CheckIn* CheckInOf(int versionNumber) const;
    // The newest version older than the check-in that gave the line (counting from 0) its text:
    // the version to annotate to see the line before that change. 0 when the line was in the
    // file's first version.
    int VersionBeforeChange(int line) const;

    struct HistoryEntry
    {
        CheckIn Version;
        // A version made by labelling the file itself: its content is that of the version before.
        bool LabelOnly = false;
    };

private:
    // After the version of m_FailedVersion failed: moves it up to the newest that fails too.
    void FindNewestUnreadable(const sourcesafe::SourceSafeItem& file, const std::vector<HistoryEntry>& history);

    Outcome m_Outcome = Outcome::Annotated;
    int m_VersionNumber = 0;
    int m_FailedVersion = 0;
    QString m_Failure;
    std::vector<Line> m_Lines;
    // Oldest first, up to the version annotated.
    std::vector<CheckIn> m_CheckIns;
};

} // namespace qm::tools
