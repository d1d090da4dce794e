// SPDX-License-Identifier: MIT
#include "sourcesafe/FailureTrace.h"

#include "sourcesafe/engine/SourceSafeError.h"

namespace qm::sourcesafe {

// Builds one line of text from a failure and writes it to a logging category the caller picks.
// TraceFailure formats through DescribeFailure, while TracePassedOver takes a ready reason.
Q_LOGGING_CATEGORY(SourceSafeTrace, "qm.sourcesafe", QtInfoMsg)

QString DescribeFailure(const QString& where, const std::exception& failure)
{
    const auto* error = dynamic_cast<const engine::SourceSafeError*>(&failure);
    if (error == nullptr)
        return QStringLiteral("%1: %2").arg(where, QString::fromUtf8(failure.what()));
    // One arg call fills all three places at once, so a "%2" inside where stays as it is.
    QString text =
        QStringLiteral("%1: [%2] %3")
            .arg(where, QLatin1String(engine::ErrorCodeName(error->Code())), QString::fromStdString(error->Message()));
    // The offset is shown only together with a file.
    if (!error->File().empty())
        text += QStringLiteral(" (file %1").arg(QString::fromStdString(error->File())) +
                (error->Offset() == engine::SourceSafeError::NoOffset
                     ? QStringLiteral(")")
                     : QStringLiteral(" at offset %1)").arg(error->Offset()));
    return text;
}

void TraceFailure(TraceCategory category, const QString& where, const std::exception& failure)
{
    // The text is built only when the category's debug output is on.
    qCDebug(category).noquote() << DescribeFailure(where, failure);
}

void TracePassedOver(TraceCategory category, const QString& where, const QString& why)
{
    qCDebug(category).noquote() << QStringLiteral("%1: %2").arg(where, why);
}

} // namespace qm::sourcesafe
