// SPDX-License-Identifier: MIT
#include "tests/support/SourceSafeFailure.h"

namespace qm::engine {

// Prints error codes by name and turns a thrown SourceSafeError into its code.
void PrintTo(ErrorCode code, std::ostream* out)
{
    *out << ErrorCodeName(code);
}

} // namespace qm::engine

namespace qm::test {

std::optional<engine::ErrorCode> ErrorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const engine::SourceSafeError& error) {
        // Exceptions of other types pass through to the caller.
        return error.Code();
    }
    return std::nullopt;
}

} // namespace qm::test
