// SPDX-License-Identifier: MIT
#include "tests/support/FaultyFileCalls.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace qm::test {

// Puts injected failures in front of the system's file calls. Most overrides first ask Fails,
// which counts the call and, at the chosen index, records its name and sets errno; the override
// then returns -1 without calling m_System. Write adds its own limits on size and space. RemoveAt
// and NameLimit go straight through uncounted, so they don't shift the indexes of the other calls.
bool FaultyFileCalls::Fails(const char* call)
{
    // Compares the index before counting: with m_FailAt 2 the third call fails, and the default -1
    // matches none.
    if (m_Calls++ != m_FailAt)
        return false;
    m_Failed = call;
    errno = m_Error;
    return true;
}

int FaultyFileCalls::OpenAt(int folder, const char* name, int flags, mode_t mode)
{
    return Fails("open") ? -1 : m_System.OpenAt(folder, name, flags, mode);
}

ssize_t FaultyFileCalls::Write(int file, const void* bytes, std::size_t size)
{
    if (Fails("write"))
        return -1;
    // Must come before the subtraction below, which would wrap if m_Written passed m_Space.
    if (m_Written >= m_Space) {
        m_Failed = "write (disk full)";
        errno = ENOSPC;
        return -1;
    }
    // With m_Space 10 and m_Written 8, a write of 5 takes 2 and the next one fails.
    std::size_t taken = std::min(size, m_Space - m_Written);
    if (m_MostPerWrite > 0)
        taken = std::min(taken, m_MostPerWrite);
    const ssize_t written = m_System.Write(file, bytes, taken);
    // Counts what the system really took, so a failed write uses up no space.
    if (written > 0)
        m_Written += static_cast<std::size_t>(written);
    return written;
}

int FaultyFileCalls::Sync(int file)
{
    return Fails("sync") ? -1 : m_System.Sync(file);
}

int FaultyFileCalls::Close(int file)
{
    // A close that fails has still released the descriptor, as on Linux.
    if (Fails("close")) {
        // The real close may overwrite errno, and the caller must see the injected error.
        const int error = errno;
        ::close(file);
        errno = error;
        return -1;
    }
    return m_System.Close(file);
}

int FaultyFileCalls::ChangeMode(int file, mode_t mode)
{
    return Fails("chmod") ? -1 : m_System.ChangeMode(file, mode);
}

int FaultyFileCalls::StatAt(int folder, const char* name, struct stat& status)
{
    return Fails("stat") ? -1 : m_System.StatAt(folder, name, status);
}

int FaultyFileCalls::StatOpen(int file, struct stat& status)
{
    return Fails("fstat") ? -1 : m_System.StatOpen(file, status);
}

int FaultyFileCalls::MakeFolderAt(int folder, const char* name, mode_t mode)
{
    return Fails("mkdir") ? -1 : m_System.MakeFolderAt(folder, name, mode);
}

int FaultyFileCalls::RenameAt(int folder, const char* from, const char* to)
{
    return Fails("rename") ? -1 : m_System.RenameAt(folder, from, to);
}

int FaultyFileCalls::RemoveAt(int folder, const char* name)
{
    return m_System.RemoveAt(folder, name);
}

long FaultyFileCalls::NameLimit(int folder)
{
    return m_System.NameLimit(folder);
}

} // namespace qm::test
