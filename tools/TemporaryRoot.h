// SPDX-License-Identifier: MIT
// TemporaryRoot: the private folder of this user under which fetched versions are written.
#pragma once

#include "common/FolderHandle.h"

#include <QString>

namespace qm::tools {

class TemporaryRoot
{
public:
    // The user's own cache folder followed by "quillmark"; not created here.
    static QString DefaultPath();

    // Makes sure the folder exists as a folder of this user that only this user can enter:
    // created with owner-only rights, or, when it is there already, a real folder (not a link)
    // of this user whose rights are narrowed to the owner's. False when it cannot be made so;
    // nothing is then to be written below it.
    static bool Prepare(const QString& path);

    // Prepares the folder and opens it, refusing a link there and a folder of anyone else, so
    // that what is written below it stays below it.
    static FolderHandle Open(const QString& path, FileCalls& calls = FileCalls::System());
};

} // namespace qm::tools
