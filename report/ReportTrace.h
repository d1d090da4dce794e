// SPDX-License-Identifier: MIT
// ReportTrace: the logging category "qm.report", where the report run, its file examination and
// its label search trace the failures they pass over (off unless turned on).
#pragma once

#include <QLoggingCategory>

namespace qm::report {

Q_DECLARE_LOGGING_CATEGORY(ReportTrace)

} // namespace qm::report
