// SPDX-License-Identifier: MIT
// ItemPaths: what a "$/" path can be made of. A walk reaches each item by its parent's path and
// its name, so a name that is not one part of a path ("", ".", "..", one holding "/" or a NUL)
// would name the parent, another item or nothing: such a child is damage, never looked up.
#pragma once

#include <QString>

namespace qm::sourcesafe {

// A "$/" path holds at most 259 characters in SourceSafe (the item files keep paths in fields of
// 260 bytes), so no real item lies deeper than about 130 levels: one deeper than this is damage,
// and walks that look every item up by its path go no deeper.
inline constexpr int MaxPathDepth = 256;

bool IsPathPart(const QString& name);
// Why the name cannot be part of a path, for an item's error.
QString NotAPathPartMessage(const QString& name);

} // namespace qm::sourcesafe
