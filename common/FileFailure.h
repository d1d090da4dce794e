// SPDX-License-Identifier: MIT
// FileFailure: why a file or folder could not be written, in the terms the user is told: which one,
// and the system's own reason.
#pragma once

#include <QString>

namespace qm {

struct FileFailure
{
    enum class Kind
    {
        // A system call failed; Error holds its errno.
        System,
        // A symbolic link stands where a folder or the file should be, and is not followed.
        Link,
        // Something other than a file stands where the file should be (a device, a pipe).
        NotAFile
    };

    Kind What = Kind::System;
    int Error = 0;
    // The file or folder, as the user would find it.
    QString Path;

    // The system's text for Error ("No space left on device"), or the text of the kind.
    QString Reason() const;
};

} // namespace qm
