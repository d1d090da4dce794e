// SPDX-License-Identifier: MIT
#include "common/FileFailure.h"

#include <QCoreApplication>

#include <system_error>

namespace qm {

// Error matters only for System: a Link failure that carries ELOOP still gets the link's own text.
// The generic category reads Error as a POSIX errno value.
QString FileFailure::Reason() const
{
    switch (What) {
    case Kind::Link:
        return QCoreApplication::translate("FileFailure", "a symbolic link is in the way, and is not followed");
    case Kind::NotAFile:
        return QCoreApplication::translate("FileFailure", "it is not a regular file");
    case Kind::System:
        break;
    }
    return QString::fromStdString(std::generic_category().message(Error));
}

} // namespace qm
