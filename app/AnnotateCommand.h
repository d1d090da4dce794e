// SPDX-License-Identifier: MIT
// AnnotateCommand: "Annotate": the selected row's version of its file in the annotate view, each
// line with the check-in that last changed it.
#pragma once

#include "sourcesafe/SourceSafeSession.h"

#include <memory>

class QWidget;

namespace qm::results {
class ResultsList;
}

namespace qm::app {

class AnnotateCommand
{
public:
    // The session is the one that produced the rows.
    AnnotateCommand(QWidget& window,
                    const results::ResultsList& results,
                    std::shared_ptr<const sourcesafe::SourceSafeSession> session);

    // Does nothing unless one row with a version is selected. Says why when the file's history
    // cannot be read; a binary version, or one that cannot be rebuilt, the view itself tells.
    void Annotate();

private:
    QWidget& m_Window;
    const results::ResultsList& m_Results;
    std::shared_ptr<const sourcesafe::SourceSafeSession> m_Session;
};

} // namespace qm::app
