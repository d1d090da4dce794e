// SPDX-License-Identifier: MIT
#include "common/FileCalls.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace qm {
namespace {

// Plain forwarding without state: nothing is retried or translated here, so callers such as
// WriteAll deal with EINTR and short writes themselves, and read errno straight after the call.
class SystemFileCalls final : public FileCalls
{
public:
    int OpenAt(int folder, const char* name, int flags, mode_t mode) override
    {
        return ::openat(folder, name, flags, mode);
    }
    ssize_t Write(int file, const void* bytes, std::size_t size) override { return ::write(file, bytes, size); }
    int Sync(int file) override { return ::fsync(file); }
    int Close(int file) override { return ::close(file); }
    int ChangeMode(int file, mode_t mode) override { return ::fchmod(file, mode); }
    int StatAt(int folder, const char* name, struct stat& status) override
    {
        // With this flag a link at the name is described itself, which is what lets a caller
        // recognise it with S_ISLNK.
        return ::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW);
    }
    int StatOpen(int file, struct stat& status) override { return ::fstat(file, &status); }
    int MakeFolderAt(int folder, const char* name, mode_t mode) override { return ::mkdirat(folder, name, mode); }
    int RenameAt(int folder, const char* from, const char* to) override { return ::renameat(folder, from, folder, to); }
    // With flags 0 unlinkat removes a file or a link but refuses a folder.
    int RemoveAt(int folder, const char* name) override { return ::unlinkat(folder, name, 0); }
    long NameLimit(int folder) override { return ::fpathconf(folder, _PC_NAME_MAX); }
};

} // namespace

FileCalls& FileCalls::System()
{
    // Made at the first call and shared by all callers, which must not delete it.
    static SystemFileCalls calls;
    return calls;
}

} // namespace qm
