// SPDX-License-Identifier: MIT
// TerminalText: what the tools print, made safe for a terminal. A database can hold any byte in
// its names, labels and comments; on a terminal a control character among them (an escape that
// starts a sequence, say) is shown as "?", as ls shows it, instead of acting on the terminal.
// Tabs and line ends stay. Files and pipes get the bytes as rendered.
#pragma once

#include <QByteArray>
#include <QIODevice>

namespace qm::cli {

// UTF-8 text with every control character but tab, line feed and the CR of a CR LF replaced by
// "?": C0, DEL and C1 alike.
QByteArray ShownOnTerminal(const QByteArray& utf8);

// A device that writes what it is given to a terminal through ShownOnTerminal.
class TerminalOutput : public QIODevice
{
public:
    explicit TerminalOutput(QIODevice& terminal);

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    QIODevice& m_Terminal;
};

} // namespace qm::cli
