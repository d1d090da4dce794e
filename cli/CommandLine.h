// CommandLine: what the command-line tools share: their arguments read option by option, the
// error of bad usage, the password from standard input or a terminal, and the process's streams.
#pragma once

#include <QFile>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <optional>

namespace qm::cli {

class UsageError
{
public:
    explicit UsageError(QString message) : Message(std::move(message)) {}
    QString Message;
};

// Walks the arguments one at a time; "--name=value" gives the option and its value, and after
// "--" every argument is positional.
class OptionReader
{
public:
    explicit OptionReader(QStringList arguments) : m_Arguments(std::move(arguments)) {}

    // Moves to the next argument; false when there is none.
    bool Next();
    // The option ("--user") or the positional argument.
    const QString& Current() const { return m_Current; }
    bool IsOption() const { return m_IsOption; }
    // The option's value, given inline or as the next argument; UsageError when there is none.
    QString Value();
    // True for an option that takes no value; UsageError when one was given inline.
    bool Flag();

private:
    QStringList m_Arguments;
    qsizetype m_Next = 0;
    QString m_Current;
    std::optional<QString> m_InlineValue;
    bool m_IsOption = false;
    bool m_PositionalOnly = false;
};

// "program: text" as one line whatever the text holds: each line break becomes a space and every
// other character stays, so that a label quoted in a message keeps its own spacing.
void WriteErrorLine(QIODevice& error, const char* program, QString text);
// The first line of the input, without its line end.
QString FirstLine(QIODevice& input);
// Asks on the terminal with echo off; "" when standard input is not a terminal.
QString AskPasswordOnTerminal();

// Standard input, output and error as devices, for a command's main().
struct StandardStreams
{
    StandardStreams();
    QFile Input;
    QFile Output;
    QFile Error;
};

} // namespace qm::cli
