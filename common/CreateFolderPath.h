// CreateFolderPath: creates a folder and every missing folder above it.
#pragma once

#include <QString>

namespace qm {

// Whether the folder exists at the end. Trailing white space and one trailing separator are
// ignored; a file where a folder of the path should be stops it, as does a folder that cannot
// be made.
bool CreateFolderPath(const QString& path);

} // namespace qm
