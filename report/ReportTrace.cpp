// SPDX-License-Identifier: MIT
#include "report/ReportTrace.h"

namespace qm::report {

Q_LOGGING_CATEGORY(ReportTrace, "qm.report", QtInfoMsg)

} // namespace qm::report
