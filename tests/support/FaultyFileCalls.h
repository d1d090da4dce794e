// SPDX-License-Identifier: MIT
// FaultyFileCalls: the system's file calls, except where a test (or a fuzz input) says one fails:
// a chosen call with a chosen errno, writes that take only a few bytes at a time, or a disk that
// is full after so many bytes.
#pragma once

#include "common/FileCalls.h"

#include <cstddef>
#include <string>

namespace qm::test {

class FaultyFileCalls final : public FileCalls
{
public:
    // The call at that index (counting every call from 0, the removal of temporary files left
    // out) fails with the error.
    void FailCall(int index, int error)
    {
        m_FailAt = index;
        m_Error = error;
    }
    // Every write takes at most that many bytes.
    void ShortWrites(std::size_t most) { m_MostPerWrite = most; }
    // Writes fail with ENOSPC once that many bytes have gone in, in all; a write that reaches the
    // limit takes what fits.
    void SpaceFor(std::size_t bytes) { m_Space = bytes; }

    // How many calls have been made; the name of the one failed, "" while none was.
    int Calls() const { return m_Calls; }
    const std::string& Failed() const { return m_Failed; }

    int OpenAt(int folder, const char* name, int flags, mode_t mode) override;
    ssize_t Write(int file, const void* bytes, std::size_t size) override;
    int Sync(int file) override;
    int Close(int file) override;
    int ChangeMode(int file, mode_t mode) override;
    int StatAt(int folder, const char* name, struct stat& status) override;
    int StatOpen(int file, struct stat& status) override;
    int MakeFolderAt(int folder, const char* name, mode_t mode) override;
    int RenameAt(int folder, const char* from, const char* to) override;
    int RemoveAt(int folder, const char* name) override;
    long NameLimit(int folder) override;

private:
    // Counts the call; true when it is the one to fail (errno is then set).
    bool Fails(const char* call);

    FileCalls& m_System = FileCalls::System();
    int m_Calls = 0;
    int m_FailAt = -1;
    int m_Error = 0;
    std::size_t m_MostPerWrite = 0;
    std::size_t m_Space = static_cast<std::size_t>(-1);
    std::size_t m_Written = 0;
    std::string m_Failed;
};

} // namespace qm::test
