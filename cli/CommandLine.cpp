#include "cli/CommandLine.h"

#include "sourcesafe/engine/CodePage.h"
#include "sourcesafe/engine/SourceSafeError.h"

#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace qm::cli {

const QCommandLineOption SharedOptions::Help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
const QCommandLineOption SharedOptions::Version(QStringLiteral("version"));
const QCommandLineOption SharedOptions::Database(QStringLiteral("database"), QString(), QStringLiteral("SRCSAFE_INI"));
const QCommandLineOption
    SharedOptions::User(QStringLiteral("user"), QString(), QStringLiteral("NAME"), QStringLiteral("Admin"));
const QCommandLineOption SharedOptions::PasswordStdin(QStringLiteral("password-stdin"));
const QCommandLineOption
    SharedOptions::Encoding(QStringLiteral("encoding"), QString(), QStringLiteral("CP"), QStringLiteral("auto"));
const QCommandLineOption
    SharedOptions::Project(QStringLiteral("project"), QString(), QStringLiteral("PATH"), QStringLiteral("$/"));

void ParseCommandLine(QCommandLineParser& parser, const QStringList& arguments)
{
    // The parser skips the first argument as the program's name.
    if (parser.parse(QStringList(QString()) + arguments))
        return;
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
    return askPassword ? askPassword() : QString();
}

void WriteErrorLine(QIODevice& error, const char* program, QString text)
{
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
    QByteArray line = input.readLine();
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

QString AskPasswordOnTerminal()
{
    if (::isatty(STDIN_FILENO) == 0)
        return {};
    std::fputs("Password: ", stderr);
    std::fflush(stderr);
    termios saved{};
    const bool quiet = ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (quiet) {
        termios silent = saved;
        silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
    }
    QByteArray line;
    for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar())
        line.append(static_cast<char>(c));
    if (quiet)
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    std::fputs("\n", stderr);
    if (line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

StandardStreams::StandardStreams()
{
    Input.open(stdin, QIODevice::ReadOnly);
    Output.open(stdout, QIODevice::WriteOnly);
    Error.open(stderr, QIODevice::WriteOnly);
}

} // namespace qm::cli
