// SPDX-License-Identifier: MIT
// FileCalls: the system calls through which the programs write files, behind one interface so that
// a test can make any of them fail as a full or failing disk would.
#pragma once

#include <cstddef>
#include <sys/stat.h>
#include <sys/types.h>

namespace qm {

class FileCalls
{
public:
    virtual ~FileCalls() = default;

    // Each does what its system call does and answers as it does: -1 (or fewer bytes written)
    // with errno set.
    virtual int OpenAt(int folder, const char* name, int flags, mode_t mode) = 0;
    virtual ssize_t Write(int file, const void* bytes, std::size_t size) = 0;
    virtual int Sync(int file) = 0;
    virtual int Close(int file) = 0;
    virtual int ChangeMode(int file, mode_t mode) = 0;
    // fstatat without following a link at the end.
    virtual int StatAt(int folder, const char* name, struct stat& status) = 0;
    virtual int StatOpen(int file, struct stat& status) = 0;
    virtual int MakeFolderAt(int folder, const char* name, mode_t mode) = 0;
    // renameat within one folder.
    virtual int RenameAt(int folder, const char* from, const char* to) = 0;
    virtual int RemoveAt(int folder, const char* name) = 0;
    // The longest name in bytes the folder's file system takes (fpathconf _PC_NAME_MAX).
    virtual long NameLimit(int folder) = 0;

    // The calls themselves.
    static FileCalls& System();
};

} // namespace qm
