// SPDX-License-Identifier: MIT
// A report as one self-contained HTML page to hand to someone without Quillmark: the summary as
// its heading, the database and the project, a chart of the found versions over time, and the
// rows as a table whose column heads are buttons that sort it, by mouse or keyboard. Printed,
// every column wraps within the page. Nothing is loaded from elsewhere (the page forbids it), and
// every text from the database is escaped.
#pragma once

#include "results/ReportDescription.h"
#include "results/ResultsStore.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <vector>

namespace qm::results {

// The given rows of the store (indices in row order, top to bottom), UTF-8, LF line ends.
void WriteHtml(const ReportDescription& description,
               const ResultsStore& store,
               const std::vector<int>& rows,
               QIODevice& output);
QByteArray RenderHtml(const ReportDescription& description, const ResultsStore& store, const std::vector<int>& rows);

} // namespace qm::results
