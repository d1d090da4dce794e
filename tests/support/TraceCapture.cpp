// SPDX-License-Identifier: MIT
#include "tests/support/TraceCapture.h"

#include <QLoggingCategory>

namespace qm::test {

// A message handler is a plain function: the lines go where it can reach them.
static QStringList& CapturedLines()
{
    static QStringList lines;
    return lines;
}

TraceCapture::TraceCapture()
{
    CapturedLines().clear();
    m_Previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
        if (QLatin1String(context.category).startsWith(QLatin1String("qm.")))
            CapturedLines() << QLatin1String(context.category) + u' ' + text;
    });
    QLoggingCategory::setFilterRules(QStringLiteral("qm.*=true"));
}

TraceCapture::~TraceCapture()
{
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(m_Previous);
}

QStringList TraceCapture::Lines() const
{
    return CapturedLines();
}

} // namespace qm::test
