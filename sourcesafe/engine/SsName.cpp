// SPDX-License-Identifier: MIT
#include "sourcesafe/engine/SsName.h"

#include "sourcesafe/engine/Format.h"

namespace qm::engine {

// Takes a name field's three parts off a cursor in the order they are stored, and tells a project
// by a flag bit.
bool SsName::IsProject() const
{
    return (Flags & format::SsNameProjectFlag) != 0;
}

SsName SsName::Read(ByteCursor& cursor)
{
    SsName name;
    name.Flags = cursor.ReadU16();
    name.ShortName = cursor.ReadString(format::SsNameShortSize);
    name.NameOffset = cursor.ReadU32();
    return name;
}

} // namespace qm::engine
