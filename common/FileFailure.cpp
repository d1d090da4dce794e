#include "common/FileFailure.h"

#include <system_error>

namespace qm {

QString FileFailure::Reason() const
{
    switch (What) {
    case Kind::Link:
        return QStringLiteral("a symbolic link is in the way, and is not followed");
    case Kind::NotAFile:
        return QStringLiteral("it is not a regular file");
    case Kind::System:
        break;
    }
    return QString::fromStdString(std::generic_category().message(Error));
}

} // namespace qm
