// SPDX-License-Identifier: MIT
// The password prompt on a real terminal (a pseudo-terminal): echo is off while it waits, and a
// signal that ends the program there (Ctrl-C, a kill) leaves the terminal echoing again.
#include <gtest/gtest.h>

#include <csignal>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace qm::test {
namespace {

// What the program writes to the terminal until text shows up; stops after a few seconds.
bool WaitFor(int terminal, const std::string& text)
{
    std::string seen;
    while (seen.find(text) == std::string::npos) {
        pollfd ready{terminal, POLLIN, 0};
        if (::poll(&ready, 1, 10000) <= 0)
            return false;
        char buffer[256];
        const ssize_t got = ::read(terminal, buffer, sizeof buffer);
        if (got <= 0)
            return false;
        seen.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

TEST(PasswordPromptTest, ASignalAtThePromptLeavesTheTerminalEchoing)
{
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        int terminal = -1;
        const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The password is asked for before the database is looked at.
            ::execl(QM_DUMP_EXECUTABLE, QM_DUMP_EXECUTABLE, "/nonexistent/srcsafe.ini", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ASSERT_TRUE(WaitFor(terminal, "Password:"));
        termios during{};
        ASSERT_EQ(::tcgetattr(terminal, &during), 0);
        EXPECT_EQ(during.c_lflag & ECHO, 0U) << "echo is on while the password is typed";

        ASSERT_EQ(::kill(child, signal), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
        termios after{};
        ASSERT_EQ(::tcgetattr(terminal, &after), 0);
        EXPECT_NE(after.c_lflag & ECHO, 0U) << "the terminal was left without echo";
        ::close(terminal);
    }
}

} // namespace
} // namespace qm::test
