// SPDX-License-Identifier: MIT
#include "sourcesafe/engine/DeltaApplier.h"
#include "sourcesafe/writer/ReverseDelta.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::writer {
namespace {

// Checks that a delta made by ReverseDelta turns the newer content back into the older one when
// the engine's ApplyDelta runs it. Each DeltaCase supplies a pair of texts, which Bytes converts
// to the byte vectors both functions take. A separate test looks at the raw end of a delta.
std::vector<std::uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

struct DeltaCase
{
    const char* What;
    // A std::string rather than a C string, so the binary case can hold zero bytes by giving its
    // length.
    std::string Older;
    std::string Newer;
};

class ReverseDeltaTest : public testing::TestWithParam<DeltaCase>
{
};

TEST_P(ReverseDeltaTest, RebuildsTheOlderContentFromTheNewer)
{
    const std::vector<std::uint8_t> older = Bytes(GetParam().Older);
    const std::vector<std::uint8_t> newer = Bytes(GetParam().Newer);
    // Both calls start from the newer content: it is the first argument when the delta is made and
    // the base when it is applied.
    EXPECT_EQ(engine::ApplyDelta(ReverseDelta(newer, older), newer), older);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ReverseDeltaTest, testing::Values(
    DeltaCase{"same", "a\r\nb\r\n", "a\r\nb\r\n"},
    DeltaCase{"line added at the end", "a\r\nb\r\n", "a\r\nb\r\nc\r\n"},
    DeltaCase{"line added in the middle", "a\r\nc\r\n", "a\r\nb\r\nc\r\n"},
    DeltaCase{"line removed", "a\r\nb\r\nc\r\n", "a\r\nc\r\n"},
    DeltaCase{"lines moved", "one\r\ntwo\r\nthree\r\nfour\r\n", "three\r\nfour\r\none\r\ntwo\r\n"},
    DeltaCase{"created empty", "", "filled\r\n"},
    DeltaCase{"emptied", "was here\r\n", ""},
    DeltaCase{"no line ends", "SingleMingel", "SingleMingle"},
    DeltaCase{"binary", std::string("\0\1\2\3\4\5", 6), std::string("\0\1\11\3\4\5\6", 7)},
    DeltaCase{"last line without its end", "a\r\nb", "a\r\nb\r\nc"}),
    [](const testing::TestParamInfo<DeltaCase>& param) {
        // GoogleTest wants names of letters, digits and underscores, each unique in the suite. The
        // case "line removed" becomes line_removed.
        std::string name = param.param.What;
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });
// clang-format on

TEST(ReverseDeltaEndTest, EndsWithTheEndOperation)
{
    const std::vector<std::uint8_t> delta = ReverseDelta(Bytes("new\r\n"), Bytes("old\r\n"));
    // Must stop the test on failure, because the unsigned subtraction below would wrap around on a
    // shorter delta.
    ASSERT_GE(delta.size(), 12U);
    EXPECT_EQ(delta[delta.size() - 12], 2);
}

} // namespace
} // namespace qm::writer
