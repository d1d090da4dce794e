// SPDX-License-Identifier: MIT
#include "sourcesafe/ItemPaths.h"

namespace qm::sourcesafe {

// Decides which names can be one component of a path and words the refusal for the others.
bool IsPathPart(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar(u'\0'));
}

QString NotAPathPartMessage(const QString& name)
{
    QString shown = name;
    // A raw NUL would be invisible in the message or cut it short.
    shown.replace(QChar(u'\0'), QStringLiteral("\\0"));
    return QStringLiteral("the name '%1' cannot be part of a path").arg(shown);
}

} // namespace qm::sourcesafe
