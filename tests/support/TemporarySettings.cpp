// SPDX-License-Identifier: MIT
#include "tests/support/TemporarySettings.h"

namespace qm::test {

// The folder must exist before the settings file can be named inside it, and the store works over
// those settings.
TemporarySettings::TemporarySettings()
    : m_Settings(m_Dir.filePath(QStringLiteral("Quillmark.conf")), QSettings::IniFormat), m_Store(m_Settings)
{
}

} // namespace qm::test
