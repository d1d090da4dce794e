// SPDX-License-Identifier: MIT
#include "tools/Annotation.h"

#include "sourcesafe/engine/SourceSafeError.h"
#include "tools/TextDifference.h"

#include <QCoreApplication>

#include <algorithm>
#include <exception>
#include <map>
#include <string>

namespace qm::tools {

using HistoryEntry = Annotation::HistoryEntry;

namespace {

// One entry a version, oldest first. A label put on a project above the file is listed with the
// number of the version it covers; the check-in of that number is the entry kept.
std::vector<HistoryEntry> HistoryOf(const sourcesafe::SourceSafeItem& file)
{
    // The map merges entries with the same number and sorts them, so the order GetVersions() uses
    // does not matter for the result.
    std::map<int, HistoryEntry> entries;
    for (const sourcesafe::SourceSafeVersion& version : file.GetVersions()) {
        const bool labelOnly = !version.Label.isEmpty();
        const auto [entry, added] = entries.try_emplace(version.VersionNumber);
        // An existing entry is replaced only when it is a label and the new one is not. If version
        // 4 comes as a label and then as a check-in, the check-in wins; in the other order the
        // label is skipped. Of two check-ins with one number the first stays.
        if (!added && (labelOnly || !entry->second.LabelOnly))
            continue;
        entry->second = {{version.VersionNumber, version.User, version.Date, version.Comment}, labelOnly};
    }
    std::vector<HistoryEntry> history;
    history.reserve(entries.size());
    for (auto& [number, entry] : entries)
        history.push_back(std::move(entry));
    return history;
}

} // namespace

Annotation Annotation::Compute(const sourcesafe::SourceSafeItem& file, int versionNumber)
{
    std::vector<HistoryEntry> history = HistoryOf(file);
    // With an empty history the number stays 0, is not found below, and ends in the NotFound
    // error.
    if (versionNumber == 0 && !history.empty())
        versionNumber = history.back().Version.VersionNumber;
    const auto last = std::find_if(history.begin(), history.end(), [versionNumber](const HistoryEntry& entry) {
        return entry.Version.VersionNumber == versionNumber;
    });
    if (last == history.end())
        throw engine::SourceSafeError(engine::ErrorCode::NotFound,
                                      "no version " + std::to_string(versionNumber),
                                      file.PhysicalName().toStdString());
    history.erase(last + 1, history.end());

    Annotation annotation;
    annotation.m_VersionNumber = versionNumber;
    // Label-only versions are kept here although the loop below skips them, so CheckInOf() finds
    // them and VersionBeforeChange() can return one.
    for (const HistoryEntry& entry : history)
        annotation.m_CheckIns.push_back(entry.Version);

    // Each version is compared with the text before it; a binary version leaves no lines behind.
    QByteArray previous;
    // Both change together: lines[i] always describes line i + 1 of previous.
    std::vector<Line> lines;
    for (const HistoryEntry& entry : history) {
        // A label adds no content of its own, so reading it would be wasted work. The first entry
        // is read even so, as no earlier version stands for it.
        if (entry.LabelOnly && &entry != &history.front())
            continue;
        const int number = entry.Version.VersionNumber;
        QByteArray content;
        try {
            content = file.GetItemAtVersion(number)->ReadContent();
        } catch (const std::exception& failure) {
            // Returning here leaves m_Lines empty, even when older versions had already been
            // worked through.
            annotation.m_Outcome = Outcome::NotRebuilt;
            annotation.m_FailedVersion = number;
            annotation.m_Failure = QString::fromStdString(failure.what());
            annotation.FindNewestUnreadable(file, history);
            return annotation;
        }
        // The outcome is set anew for each version read, so the last one decides. For text,
        // binary, text the result is Annotated, with every line credited to the third version.
        if (TextDifference::LooksBinary(content)) {
            previous.clear();
            lines.clear();
            annotation.m_Outcome = Outcome::Binary;
            continue;
        }
        annotation.m_Outcome = Outcome::Annotated;
        const TextDifference difference(previous, content);
        std::vector<Line> next;
        // The lines of the text before, counting from 1, passed so far.
        int passed = 0;
        for (const TextDifference::Row& row : difference.Rows()) {
            const int before = passed;
            // Rows that exist only on the left are dropped just below, but must be counted first,
            // or later insertions would get too small a position.
            passed = std::max(passed, row.LeftLine);
            if (row.RightLine == 0)
                continue;
            // An unchanged line keeps its whole older record, LineBefore included.
            if (row.Kind == TextDifference::RowKind::Same)
                next.push_back(lines[static_cast<std::size_t>(row.LeftLine - 1)]);
            else
                next.push_back({number, row.RightText, row.LeftLine > 0 ? row.LeftLine - 1 : before});
        }
        lines = std::move(next);
        previous = std::move(content);
    }
    annotation.m_Lines = std::move(lines);
    return annotation;
}

// Goes upward from the failed version and stops at the first that can be read. If Compute() failed
// at 1, and 2 and 3 fail while 4 reads, the version named is 3. The history is already cut at the
// version annotated, so newer ones are not tried.
void Annotation::FindNewestUnreadable(const sourcesafe::SourceSafeItem& file, const std::vector<HistoryEntry>& history)
{
    // Older versions are rebuilt from newer ones, so one damaged step fails every version below
    // it: the newest that fails is the one to name.
    for (const HistoryEntry& entry : history) {
        if (entry.LabelOnly || entry.Version.VersionNumber <= m_FailedVersion)
            continue;
        try {
            file.GetItemAtVersion(entry.Version.VersionNumber)->ReadContent();
            return;
        } catch (const std::exception& failure) {
            m_FailedVersion = entry.Version.VersionNumber;
            m_Failure = QString::fromStdString(failure.what());
        }
    }
}

QString Annotation::ProblemText(const QString& filePath) const
{
    switch (m_Outcome) {
    case Outcome::Binary:
        return QCoreApplication::translate("Annotation",
                                           "Version %1 of %2 is a binary file: it has no lines to annotate.")
            .arg(m_VersionNumber)
            .arg(filePath);
    // Two version numbers appear because they can differ: annotating version 5 when 3 is damaged
    // names 3 as not rebuilt and 5 as not annotated.
    case Outcome::NotRebuilt:
        return QCoreApplication::translate(
                   "Annotation", "Version %1 of %2 cannot be rebuilt (%3), so version %4 cannot be annotated.")
            .arg(m_FailedVersion)
            .arg(filePath, m_Failure)
            .arg(m_VersionNumber);
    case Outcome::Annotated:
        break;
    }
    return {};
}

const Annotation::CheckIn* Annotation::CheckInOf(int versionNumber) const
{
    const auto found = std::find_if(m_CheckIns.begin(), m_CheckIns.end(), [versionNumber](const CheckIn& checkIn) {
        return checkIn.VersionNumber == versionNumber;
    });
    // The pointer leads into m_CheckIns, so it is valid only while this annotation exists and is
    // not assigned to.
    return found == m_CheckIns.end() ? nullptr : &*found;
}

int Annotation::VersionBeforeChange(int line) const
{
    // The negative test comes first because the cast would turn -1 into a huge number. A line out
    // of range gives 0, the same answer as a line from the first version.
    if (line < 0 || static_cast<std::size_t>(line) >= m_Lines.size())
        return 0;
    const int changed = m_Lines[static_cast<std::size_t>(line)].VersionNumber;
    // The check-ins run from oldest to newest, so the last one that fits is the closest. With
    // versions 1, 2 and 5, a line changed in 5 gives 2, and a line from 1 gives 0.
    int before = 0;
    for (const CheckIn& checkIn : m_CheckIns)
        if (checkIn.VersionNumber < changed)
            before = checkIn.VersionNumber;
    return before;
}

} // namespace qm::tools
