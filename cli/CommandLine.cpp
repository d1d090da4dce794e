#include "cli/CommandLine.h"

#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace qm::cli {

bool OptionReader::Next()
{
    if (m_Next >= m_Arguments.size())
        return false;
    m_Current = m_Arguments[m_Next++];
    m_InlineValue.reset();
    m_IsOption = !m_PositionalOnly && m_Current.startsWith(QLatin1Char('-')) && m_Current != QLatin1String("-");
    if (m_IsOption && m_Current == QLatin1String("--")) {
        m_PositionalOnly = true;
        return Next();
    }
    const qsizetype equals = m_Current.indexOf(QLatin1Char('='));
    if (m_IsOption && m_Current.startsWith(QLatin1String("--")) && equals > 0) {
        m_InlineValue = m_Current.mid(equals + 1);
        m_Current.truncate(equals);
    }
    return true;
}

QString OptionReader::Value()
{
    if (m_InlineValue)
        return *m_InlineValue;
    if (m_Next >= m_Arguments.size())
        throw UsageError(m_Current + QStringLiteral(" needs a value"));
    return m_Arguments[m_Next++];
}

bool OptionReader::Flag()
{
    if (m_InlineValue)
        throw UsageError(m_Current + QStringLiteral(" takes no value"));
    return true;
}

void WriteErrorLine(QIODevice& error, const char* program, QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    error.write(QStringLiteral("%1: %2\n").arg(QLatin1String(program), text).toUtf8());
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
