// SPDX-License-Identifier: MIT
#include "common/FittingName.h"

#include <QCryptographicHash>
#include <QFile>

namespace qm {

static qsizetype EncodedSize(const QString& text)
{
    return QFile::encodeName(text).size();
}

QString FittingName(const QString& name, const QString& tail, qsizetype limit)
{
    if (EncodedSize(name + tail) <= limit)
        return name + tail;
    const QString mark =
        u'~' + QString::fromLatin1(QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex().left(8));
    // The extension is kept when it leaves room for a start of the name; a longer one is cut too.
    const qsizetype dot = name.lastIndexOf(u'.');
    QString end = mark + tail;
    QString start = name;
    if (dot > 0 && EncodedSize(name.mid(dot) + end) < limit / 2) {
        end = mark + name.mid(dot) + tail;
        start = name.left(dot);
    }
    const qsizetype room = limit - EncodedSize(end);
    while (!start.isEmpty() && EncodedSize(start) > room) {
        start.chop(1);
        if (!start.isEmpty() && start.back().isHighSurrogate())
            start.chop(1);
    }
    return start + end;
}

} // namespace qm
