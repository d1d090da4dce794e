// SPDX-License-Identifier: MIT
#include "cli/CommandLine.h"

#include "sourcesafe/engine/CodePage.h"
#include "sourcesafe/engine/SourceSafeError.h"

#include <csignal>
#include <cstdio>
#include <iterator>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

namespace qm::cli {

// Turns arguments into checked values, reads the password and sets up the streams for the
// commands. Mistakes of usage are thrown as UsageError, for the command to print with
// WriteErrorLine and turn into its exit status. The terminal prompt shares SavedTerminal and
// EchoIsOff with a signal handler, so only one EchoOff may live at a time.
const QCommandLineOption SharedOptions::Help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                             QStringLiteral("show this text"));
// Takes no value. A command whose --version takes one, as quillmark-annotate's does, lists an
// option of its own instead, since a parser accepts a name only once.
const QCommandLineOption SharedOptions::Version(QStringLiteral("version"),
                                                QStringLiteral("show the program's version"));
const QCommandLineOption SharedOptions::Database(QStringLiteral("database"),
                                                 QStringLiteral("the database's srcsafe.ini (required)"),
                                                 QStringLiteral("SRCSAFE_INI"));
const QCommandLineOption SharedOptions::User(QStringLiteral("user"),
                                             QStringLiteral("log in as NAME (default Admin)"),
                                             QStringLiteral("NAME"),
                                             QStringLiteral("Admin"));
const QCommandLineOption SharedOptions::PasswordStdin(
    QStringLiteral("password-stdin"),
    QStringLiteral("read the password from the first line of standard input; without it the password is asked for "
                   "on a terminal, and is empty when there is none. The password is never taken as an argument."));
const QCommandLineOption SharedOptions::Encoding(
    QStringLiteral("encoding"),
    QStringLiteral("code page of the database's texts: auto (the default) guesses it from the database's names; or "
                   "cp1252, cp1250, cp1251, cp932, cp936, cp949, cp950, ..."),
    QStringLiteral("CP"),
    QStringLiteral("auto"));
const QCommandLineOption SharedOptions::Project(QStringLiteral("project"),
                                                QStringLiteral("the \"$/\" project to start at (default \"$/\")"),
                                                QStringLiteral("PATH"),
                                                QStringLiteral("$/"));

// Uses parse(), which reports failure, and not process(), which would print its message and end
// the program itself.
void ParseCommandLine(QCommandLineParser& parser, const QStringList& arguments)
{
    // The parser skips the first argument as the program's name.
    if (parser.parse(QStringList(QString()) + arguments))
        return;
    // Comes before the general message, so that a try at --password is told the right way.
    if (parser.unknownOptionNames().contains(QLatin1String("password")))
        throw UsageError(QStringLiteral("the password is never an argument; use --password-stdin"));
    QString text = parser.errorText();
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1); // the caller adds its own advice after it
    throw UsageError(text);
}

QString EncodingOf(const QCommandLineParser& parser)
{
    const QString encoding = parser.value(SharedOptions::Encoding);
    if (encoding == QLatin1String("auto"))
        return encoding;
    // A code page the engine cannot read in is a mistake in the command, not in the database.
    try {
        // Constructed only to see whether it throws; the name is returned as it was typed.
        engine::CodePage(encoding.toStdString());
    } catch (const engine::SourceSafeError&) {
        throw UsageError(QStringLiteral("unknown encoding: %1").arg(encoding));
    }
    return encoding;
}

QString ReadPassword(bool fromInput, QIODevice& input, const std::function<QString()>& askPassword)
{
    if (fromInput)
        return FirstLine(input);
    // An empty function counts as false, so a caller without a terminal prompt gets the empty
    // password.
    return askPassword ? askPassword() : QString();
}

void WriteErrorLine(QIODevice& error, const char* program, QString text)
{
    // Pairs go first so that each becomes one space: "a\r\nb" gives "a b", where the single
    // replacements alone would give two spaces.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    error.write(QStringLiteral("%1: %2\n").arg(QLatin1String(program), text).toUtf8());
}

void WriteVersion(QIODevice& output, const char* program)
{
    output.write(QStringLiteral("%1 (Quillmark) %2\n").arg(QLatin1String(program), QLatin1String(QM_VERSION)).toUtf8());
}

QString FirstLine(QIODevice& input)
{
    // readLine keeps the line end, so "\n" is cut and then a "\r" before it: "abc\r\n" gives
    // "abc". Other spaces stay, as they may belong to a password.
    QByteArray line = input.readLine();
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

namespace {

// The terminal's settings from before the prompt, for a signal handler to put back.
termios SavedTerminal{};
// Set while SavedTerminal holds settings to put back. The type is one that a signal handler may
// read while the program is writing it.
volatile sig_atomic_t EchoIsOff = 0;

// Calls only functions allowed in a signal handler. The signal is blocked while this runs, so the
// raised one arrives on return and meets the default action.
extern "C" void RestoreEchoAndEnd(int signal)
{
    if (EchoIsOff != 0)
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &SavedTerminal);
    // Then the signal's own action, so that whoever waits sees the process ended by it.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// Echo off on standard input for as long as it lives, put back however the prompt ends: by
// its return, or by a signal that ends the process (Ctrl-C, a kill, the terminal closing).
class EchoOff
{
public:
    // Saves the settings, installs the handlers and only then turns echo off, so there is no
    // moment when a handled signal would leave the terminal silent. If the settings cannot be
    // read, nothing is changed and m_Active stays false.
    EchoOff()
    {
        if (::tcgetattr(STDIN_FILENO, &SavedTerminal) != 0)
            return;
        // The word struct is needed because sigaction is also a function's name.
        struct sigaction restore
        {
        };
        restore.sa_handler = RestoreEchoAndEnd;
        sigemptyset(&restore.sa_mask);
        for (std::size_t n = 0; n < std::size(Signals); ++n)
            ::sigaction(Signals[n], &restore, &m_Previous[n]);
        termios silent = SavedTerminal;
        // Only ECHO is cleared: erasing typed characters and Ctrl-C keep working.
        silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        // Set before the call. A signal in between merely puts back unchanged settings; the other
        // order would leave a gap with echo off and a handler that does nothing.
        EchoIsOff = 1;
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
        m_Active = true;
    }
    ~EchoOff()
    {
        if (!m_Active)
            return;
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &SavedTerminal);
        // Cleared only after the settings are back, and the old handlers return last, so a signal
        // at any step here still finds the terminal restored or restores it.
        EchoIsOff = 0;
        for (std::size_t n = 0; n < std::size(Signals); ++n)
            ::sigaction(Signals[n], &m_Previous[n], nullptr);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    // m_Previous holds the earlier action of each signal at the same index.
    static constexpr int Signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
    struct sigaction m_Previous[std::size(Signals)]{};
    bool m_Active = false;
};

} // namespace

QString AskPasswordOnTerminal()
{
    if (::isatty(STDIN_FILENO) == 0)
        return {};
    // Declared outside the block, which ends before the line is used so that echo is back on by
    // then.
    QByteArray line;
    {
        // Echo goes off before the prompt shows, so that nothing typed after it is ever shown.
        const EchoOff quiet;
        // The prompt goes to standard error, which keeps standard output for the command's result.
        std::fputs("Password: ", stderr);
        std::fflush(stderr);
        // An int, so that EOF differs from every byte; the end of input finishes the password just
        // as Enter does.
        for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar())
            line.append(static_cast<char>(c));
    }
    // The Enter that was typed did not show, so the line is ended here.
    std::fputs("\n", stderr);
    if (line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

StandardStreams::StandardStreams()
{
    // A QFile opened on a FILE* does not close that handle when it is closed itself.
    Input.open(stdin, QIODevice::ReadOnly);
    Output.open(stdout, QIODevice::WriteOnly);
    Error.open(stderr, QIODevice::WriteOnly);
    // Decided for each stream on its own: with output sent to a file, the file gets the text
    // unchanged while errors on the terminal are still shown with control characters made visible.
    if (::isatty(STDOUT_FILENO) != 0)
        m_ShownOutput = std::make_unique<TerminalOutput>(Output);
    if (::isatty(STDERR_FILENO) != 0)
        m_ShownError = std::make_unique<TerminalOutput>(Error);
}

StandardStreams::~StandardStreams() = default;

} // namespace qm::cli
