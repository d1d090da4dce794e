// SPDX-License-Identifier: MIT
// CommandLine: what the command-line tools share: their common options and the parsing of the
// arguments, the error of bad usage, the password from standard input or a terminal, and the process's streams.
#pragma once

#include "cli/TerminalText.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFile>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace qm::cli {

class UsageError
{
public:
    explicit UsageError(QString message) : Message(std::move(message)) {}
    QString Message;
};

// The options both tools take, defined once with their descriptions and defaults; each tool's
// --help lists them from here (HelpText).
struct SharedOptions
{
    static const QCommandLineOption Help;
    static const QCommandLineOption Version;
    static const QCommandLineOption Database;
    static const QCommandLineOption User;
    static const QCommandLineOption PasswordStdin;
    static const QCommandLineOption Encoding;
    static const QCommandLineOption Project;
};

// Parses arguments (without the program name) against the parser's options; UsageError with the
// parser's text when that fails, or when a password is given as an argument.
void ParseCommandLine(QCommandLineParser& parser, const QStringList& arguments);
// The value of --encoding: "auto" (guessed from the database's names) or a code page iconv knows;
// UsageError "unknown encoding: X" for any other.
QString EncodingOf(const QCommandLineParser& parser);
// The password: the first line of the input when --password-stdin was given, else what
// askPassword gives (a terminal prompt), else empty.
QString ReadPassword(bool fromInput, QIODevice& input, const std::function<QString()>& askPassword);

// "program: text" as one line whatever the text holds: each line break becomes a space and every
// other character stays, so that a label quoted in a message keeps its own spacing.
void WriteErrorLine(QIODevice& error, const char* program, QString text);
// "program (Quillmark) VERSION", what --version prints: the form man page generators read.
void WriteVersion(QIODevice& output, const char* program);
// The first line of the input, without its line end.
QString FirstLine(QIODevice& input);
// Asks on the terminal with echo off; "" when standard input is not a terminal.
QString AskPasswordOnTerminal();

// Standard input, output and error as devices, for a command's main().
struct StandardStreams
{
    StandardStreams();
    ~StandardStreams();
    StandardStreams(const StandardStreams&) = delete;
    StandardStreams& operator=(const StandardStreams&) = delete;

    // Output and Error as a command writes to them: where the stream is a terminal, control
    // characters in the text are shown visibly instead of reaching it (TerminalText).
    QIODevice& Out() { return m_ShownOutput ? static_cast<QIODevice&>(*m_ShownOutput) : Output; }
    QIODevice& Err() { return m_ShownError ? static_cast<QIODevice&>(*m_ShownError) : Error; }

    QFile Input;
    QFile Output;
    QFile Error;

private:
    std::unique_ptr<TerminalOutput> m_ShownOutput;
    std::unique_ptr<TerminalOutput> m_ShownError;
};

} // namespace qm::cli
