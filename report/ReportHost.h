// SPDX-License-Identifier: MIT
// ReportHost: what a report needs from whoever runs it, in three roles. ReportInputs gives what
// it reads (the database and log-in, the project, the check boxes, the active query, SourceSafe's
// action words, the session); ReportProgress hears how the run goes (the pump and Reporting flag,
// its start and end, the status and count texts, the wait cursor, the end sound), and every part
// of it may be left out;
// ReportResults takes what it finds (the rows, and the messages for the user). The window and the
// tests implement all three; quillmark-report, which has no window, only the inputs and results.
#pragma once

#include "query/ReportQuery.h"
#include "report/VersionMatching.h"
#include "results/VersionRecord.h"
#include "sourcesafe/SourceSafeSession.h"

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <memory>

namespace qm::report {

// The rows the report makes are the results store's.
using results::VersionRecord;

class ReportInputs
{
public:
    virtual ~ReportInputs() = default;

    // The fields the report reads, as the user has set them.
    virtual bool Recursive() const = 0;
    virtual bool IgnoreDeleted() const = 0;
    virtual QString UserName() const = 0;
    virtual QString Password() const = 0;
    virtual QString DatabasePath() const = 0;
    // The "$/" path of the project selected in the tree, kept up to date as the selection changes.
    virtual QString ProjectPath() const = 0;
    // SourceSafe's words for the three actions the report tells apart: the engine's own unless a
    // country library gives others.
    virtual QString CreatedAction() const { return EngineActionWords.CreatedAction; }
    virtual QString CheckedInAction() const { return EngineActionWords.CheckedInAction; }
    virtual QString LabeledAction() const { return EngineActionWords.LabeledAction; }

    // The tree's selected node's "$/" path ("$/" for the root), or "" when none is selected.
    virtual QString GetSelectedProjectPath() const = 0;
    // A fresh snapshot of the active query (the stored one, for the window).
    virtual query::ReportQuery GetActiveReportQuery() = 0;

    // Creates the component's database object, not yet opened; nullptr when it cannot be created.
    virtual std::unique_ptr<sourcesafe::SourceSafeSession> CreateSession() = 0;
    // Keeps the report connection after the run, for the commands that fetch files; replacing
    // it releases the one held before, and nullptr only releases.
    virtual void SetReportConnection(std::unique_ptr<sourcesafe::SourceSafeSession> session) = 0;
};

// Without a window there is nothing to dispatch, show or paint, and the run goes on. The run says
// what changed; when and how that is shown is the host's.
class ReportProgress
{
public:
    virtual ~ReportProgress() = default;

    // Dispatches every waiting event (Stop, Esc and closing clear Reporting meanwhile) and
    // returns Reporting afterwards: true to go on, false to wind down.
    virtual bool PumpMessages() { return true; }
    virtual void SetReporting(bool) {}

    // Runs work that may take long and reads only what it was given (the opening of the database),
    // passing on what it throws. A window goes on dispatching its events meanwhile, on a thread
    // of its own.
    virtual void RunAside(const std::function<void()>& work) { work(); }

    // The report connection is open and Reporting set: the run goes on to the query and the walk.
    virtual void ReportStarted() {}
    // The status line's new text, before a project is walked or searched: it may take long, so
    // the text should show before the run goes on.
    virtual void StatusChanged(const QString&) {}
    // The count line's new text, after every row and when the list was emptied.
    virtual void CountChanged(const QString&) {}
    // Whether the host shows a count line: a host without one is spared its text for every row.
    virtual bool ShowsCount() const { return true; }
    // The run is over and Reporting cleared; the status line is emptied after this.
    virtual void ReportEnded() {}

    // Shows the wait cursor until the matching EndWaitCursor; calls nest.
    virtual void BeginWaitCursor() {}
    virtual void EndWaitCursor() {}
    // The system's asterisk sound, at the end of a run that walked.
    virtual void PlayEndSound() {}
};

class ReportResults
{
public:
    virtual ~ReportResults() = default;

    // The results list: all rows, records and text widths gone.
    virtual void ClearResults() = 0;
    // Puts a row at the end with the record's image and texts; its index, or -1 when refused.
    virtual int AppendRow(const VersionRecord& record) = 0;
    // Orders the rows by the current sort column and direction.
    virtual void SortResults() = 0;
    virtual int RowCount() const = 0;

    // A message box with the caption "Quillmark" and the OK button only.
    virtual void ShowMessage(const QString& text) = 0;
    // The database could not be opened. The reason is empty for a refused log-in, which is never
    // told apart from the rest, so that no one learns which user names exist; the window tells
    // none, since its one message is what its users know.
    virtual void ShowOpenFailure(const QString& reason)
    {
        (void)reason;
        ShowMessage(QCoreApplication::translate("ReportHost", OpenFailedMessage));
    }

    static constexpr const char* OpenFailedMessage =
        QT_TRANSLATE_NOOP("ReportHost", "Unable to open SourceSafe database");
};

class ReportHost : public ReportInputs, public ReportProgress, public ReportResults
{
};

} // namespace qm::report
