// SPDX-License-Identifier: MIT
// ShowDifferencesCommand: "Show Differences": one selected row's version against the file's
// working copy, or two rows' versions against each other, in the configured difference tool or
// the built-in viewer.
#pragma once

#include "results/VersionRecord.h"
#include "sourcesafe/SourceSafeSession.h"

#include <QString>

#include <memory>

class QWidget;

namespace qm {
class SettingsStore;
}

namespace qm::results {
class ResultsList;
}

namespace qm::app {

class ShowDifferencesCommand
{
public:
    // The session is the one that produced the rows.
    ShowDifferencesCommand(QWidget& window,
                           SettingsStore& store,
                           const results::ResultsList& results,
                           std::shared_ptr<const sourcesafe::SourceSafeSession> session);

    // Does nothing unless one or two rows are selected. Says why when a version cannot be fetched,
    // the file has no working copy here or the tool cannot be started.
    void ShowDifferences();

private:
    struct ComparedFile
    {
        QString Path;
        // Which file and version it is, for the viewer's heads and title.
        QString Caption;
    };

    // "$/app/main.cpp (version 3)".
    static QString VersionCaption(const results::VersionRecord& row);
    // Opens the built-in viewer on the two files; says why when one cannot be read.
    void ShowInViewer(const ComparedFile& left, const ComparedFile& right) const;
    // The fetched version of a row's file; "" after telling the user why there is none.
    QString FetchRow(const results::VersionRecord& row) const;
    // The working copy of a row's file; "" after telling the user why there is none.
    QString WorkingCopy(const QString& name, const QString& path) const;
    void Tell(const QString& text) const;

    QWidget& m_Window;
    SettingsStore& m_Store;
    const results::ResultsList& m_Results;
    std::shared_ptr<const sourcesafe::SourceSafeSession> m_Session;
};

} // namespace qm::app
