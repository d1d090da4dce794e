// SPDX-License-Identifier: MIT
// FailureTrace: the developers' trace of the SourceSafe failures the system passes over for the
// user (an item skipped, a walk ended early, one message for a refused open), with the error's
// code, file and offset. Its categories are named qm.*, and their debug messages are off unless
// turned on, for example with QT_LOGGING_RULES="qm.*=true".
#pragma once

#include <QLoggingCategory>
#include <QString>

#include <exception>

namespace qm::sourcesafe {

// "where: [code] message (file FILE at offset N)"; a failure other than a SourceSafeError gives
// its text alone.
QString DescribeFailure(const QString& where, const std::exception& failure);

// A logging category as Q_LOGGING_CATEGORY defines it.
using TraceCategory = const QLoggingCategory& (*)();

// "qm.sourcesafe": what is passed over outside a walk or the tree: a session that cannot be
// created, a project's labels, a version that cannot be fetched.
Q_DECLARE_LOGGING_CATEGORY(SourceSafeTrace)

// Writes that line as a debug message of the category.
void TraceFailure(TraceCategory category, const QString& where, const std::exception& failure);
// "where: why", for what a walk passes over without a failure (a damaged name, a project met
// again).
void TracePassedOver(TraceCategory category, const QString& where, const QString& why);

} // namespace qm::sourcesafe
