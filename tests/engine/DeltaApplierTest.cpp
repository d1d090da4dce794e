// SPDX-License-Identifier: MIT
// The reverse-delta applier on hand-made operations: what each command does, and that every
// offset, count and limit is checked before a byte is copied.
#include "sourcesafe/engine/DeltaApplier.h"
#include "tests/engine/HandMadeBytes.h"
#include "tests/support/SourceSafeFailure.h"

#include <gtest/gtest.h>

namespace qm::test {
namespace {

using engine::ErrorCode;

// Assembles deltas from operations with a 12-byte head: a 16-bit command, 16 bits of filler and
// two 32-bit numbers. Command 0 is followed by its literal, 1 copies from the newer version and 2
// ends the delta. Insert, Copy and End append to the builder they are given, so the order of calls
// is the order of operations, and Apply runs the result. Since the delta is said to start at
// 0x500, an operation that follows one copy lies at 0x50C.
HandMadeBytes& Insert(HandMadeBytes& delta, std::uint32_t position, std::string_view literal)
{
    return delta.U16(0).U16(0x5A5A).U32(position).U32(static_cast<std::uint32_t>(literal.size())).Text(literal);
}

HandMadeBytes& Copy(HandMadeBytes& delta, std::uint32_t offset, std::uint32_t count)
{
    return delta.U16(1).U16(0x5A5A).U32(offset).U32(count);
}

HandMadeBytes& End(HandMadeBytes& delta)
{
    return delta.U16(2).U16(0).U32(0).U32(0);
}

std::string Apply(const HandMadeBytes& delta, std::string_view newer, const engine::DeltaLimits& limits = {})
{
    const std::vector<std::uint8_t> out = engine::ApplyDelta(delta.Bytes(), ToBytes(newer), "DAAAAAAA", 0x500, limits);
    return std::string(out.begin(), out.end());
}

TEST(DeltaApplierTest, BuildsTheOlderVersionFromCopiesAndLiterals)
{
    HandMadeBytes delta;
    // Copy 5 bytes from offset 6 for "world", put the literal at output position 5, then copy 5
    // bytes from offset 0 for "hello".
    Copy(delta, 6, 5);
    Insert(delta, 5, " old ");
    Copy(delta, 0, 5);
    End(delta);
    EXPECT_EQ(Apply(delta, "hello world"), "world old hello") << "copies may go backwards through the newer version";

    HandMadeBytes onlyEnd;
    End(onlyEnd);
    EXPECT_EQ(Apply(onlyEnd, "anything"), "") << "a delta of only its end gives an empty older version";

    HandMadeBytes wholeCopy;
    Copy(wholeCopy, 0, 3);
    End(wholeCopy);
    EXPECT_EQ(Apply(wholeCopy, "abc"), "abc");
}

TEST(DeltaApplierTest, RefusesEveryOperationThatReachesOutside)
{
    struct Row
    {
        const char* Name;
        HandMadeBytes Delta;
        std::size_t FailingOperation; // file offset of the operation that must be named
    };
    std::vector<Row> rows;
    {
        HandMadeBytes d;
        // 4 + 8 = 12, past the 10 bytes of newer version that the loop below supplies.
        Copy(d, 4, 8);
        End(d);
        rows.push_back({"copy past the end of the newer version", d, 0x500});
    }
    {
        HandMadeBytes d;
        Copy(d, 0, 2);
        // The first copy is good, so the failure must name the second operation, 12 bytes further
        // on.
        Copy(d, 0xFFFFFFF0U, 0x20);
        End(d);
        rows.push_back({"copy whose offset plus count wraps around", d, 0x50C});
    }
    {
        HandMadeBytes d;
        d.U16(0).U16(0).U32(0).U32(100).Text("short");
        rows.push_back({"literal longer than what follows", d, 0x500});
    }
    {
        HandMadeBytes d;
        // A proper end follows, which leaves command 7 as the one thing to refuse.
        d.U16(7).U16(0).U32(0).U32(0);
        End(d);
        rows.push_back({"unknown command", d, 0x500});
    }
    {
        HandMadeBytes d;
        Copy(d, 0, 2);
        rows.push_back({"no end operation", d, 0x50C});
    }
    {
        HandMadeBytes d;
        Copy(d, 0, 2);
        // Four bytes of the twelve that an operation head needs.
        d.U16(2).U16(0);
        rows.push_back({"end operation cut off", d, 0x50C});
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        ExpectFailure([&] { Apply(row.Delta, "0123456789"); },
                      ErrorCode::Corrupt,
                      "DAAAAAAA",
                      static_cast<std::int64_t>(row.FailingOperation));
    }
}

TEST(DeltaApplierTest, StopsAtItsLimitsOnOutputAndOperations)
{
    HandMadeBytes manyCopies;
    // Ten copies of 10 bytes give 100 bytes from 11 operations, the end included.
    for (int i = 0; i < 10; ++i)
        Copy(manyCopies, 0, 10);
    End(manyCopies);
    EXPECT_EQ(Apply(manyCopies, "0123456789").size(), 100U);
    ExpectFailure(
        [&] {
            // The sixth copy would pass 50 bytes of output, while 1000 operations are more than
            // enough.
            Apply(manyCopies, "0123456789", engine::DeltaLimits{50, 1000});
        },
        ErrorCode::Corrupt,
        "DAAAAAAA");
    ExpectFailure(
        [&] {
            // Here the 100 bytes fit into 1000, but 11 operations do not fit into 5.
            Apply(manyCopies, "0123456789", engine::DeltaLimits{1000, 5});
        },
        ErrorCode::Corrupt,
        "DAAAAAAA");
}

} // namespace
} // namespace qm::test
