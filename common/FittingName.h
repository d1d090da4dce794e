// SPDX-License-Identifier: MIT
// FittingName: a local name cut to what the file system takes, keeping what tells the file apart.
#pragma once

#include <QString>

namespace qm {

// The name followed by the tail (".7" for a version; "" for none) when that fits in the limit,
// counted in bytes as the file system stores the name. Otherwise the start of the name, cut at a
// character, then "~" and eight hex digits of a hash of the whole name (so that two long names
// that begin alike stay apart), then the name's extension and the tail.
QString FittingName(const QString& name, const QString& tail, qsizetype limit);

} // namespace qm
