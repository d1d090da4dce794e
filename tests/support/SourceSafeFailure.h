// SPDX-License-Identifier: MIT
// The failure checks every test program shares: a call that must fail with a given code (and,
// where it matters, file and offset), a call that must not fail printing the error it met, and
// error codes printed by name in failed comparisons.
#pragma once

#include "sourcesafe/engine/SourceSafeError.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace qm::engine {

// Found by the test framework, also inside a std::optional.
void PrintTo(ErrorCode code, std::ostream* out);

} // namespace qm::engine

namespace qm::test {

// The code of the SourceSafeError the call threw, or nothing when it did not throw; for tables
// whose rows may or may not fail.
std::optional<engine::ErrorCode> ErrorOf(const std::function<void()>& call);

// Checks that action throws a SourceSafeError with this code and, when they are given, this file
// ("" for none) and offset.
template <typename Action>
void ExpectFailure(Action&& action,
                   engine::ErrorCode code,
                   const std::optional<std::string>& file = std::nullopt,
                   std::int64_t offset = engine::SourceSafeError::NoOffset)
{
    try {
        action();
        ADD_FAILURE() << "no error thrown, expected " << engine::ErrorCodeName(code);
    } catch (const engine::SourceSafeError& error) {
        EXPECT_EQ(error.Code(), code) << error.what();
        if (file) {
            EXPECT_EQ(error.File(), *file) << error.what();
        }
        if (offset != engine::SourceSafeError::NoOffset) {
            EXPECT_EQ(error.Offset(), offset) << error.what();
        }
    }
}

} // namespace qm::test

// Runs a statement whose failure the test does not expect; a SourceSafeError fails the test with
// the error's code and message instead of ending it with an uncaught exception.
#define QM_EXPECT_NO_ERROR(statement)                                                                                  \
    try {                                                                                                              \
        statement;                                                                                                     \
    } catch (const ::qm::engine::SourceSafeError& error) {                                                             \
        FAIL() << #statement << " failed: [" << ::qm::engine::ErrorCodeName(error.Code()) << "] " << error.what();     \
    }
