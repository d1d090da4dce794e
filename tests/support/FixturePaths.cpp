// SPDX-License-Identifier: MIT
#include "tests/support/FixturePaths.h"

#include <cstdlib>

namespace qm::test {

// Locates fixtures, treating an environment variable that is set but empty as unset. FixtureIni
// reports a missing file or a failed lookup as an empty path rather than throwing.
std::filesystem::path FixturesDir()
{
    if (const char* fromEnvironment = std::getenv("QM_FIXTURES_DIR"); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    return QM_FIXTURES_DEFAULT_DIR;
}

std::filesystem::path FixtureIni(const std::string& database)
{
    std::filesystem::path ini = FixturesDir() / database / "srcsafe.ini";
    std::error_code error;
    return std::filesystem::is_regular_file(ini, error) ? ini : std::filesystem::path();
}

} // namespace qm::test
