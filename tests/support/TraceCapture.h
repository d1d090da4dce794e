// SPDX-License-Identifier: MIT
// TraceCapture: the developers' trace (categories qm.*) turned on and collected while it lives,
// each line as "category text". The trace is off again, and Qt's own handler back, when it goes.
#pragma once

#include <QString>
#include <QStringList>
#include <QtMessageHandler>

namespace qm::test {

class TraceCapture
{
public:
    TraceCapture();
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    // The lines traced so far, oldest first.
    QStringList Lines() const;

private:
    QtMessageHandler m_Previous;
};

} // namespace qm::test
