// SPDX-License-Identifier: MIT
#include "sourcesafe/engine/DeltaApplier.h"

#include "sourcesafe/engine/ByteCursor.h"
#include "sourcesafe/engine/Format.h"
#include "sourcesafe/engine/SourceSafeError.h"

#include <algorithm>

namespace qm::engine {

// Rebuilds an older version from the newer one by running a list of operations front to back until
// the end operation. Each operation has a fixed header, and an insert is followed by its literal
// bytes. Copies read from the newer version, not from the output so far, so the order of
// operations alone sets the order of the result. Broken input ends in a Corrupt error, with no
// partial output returned.
[[noreturn]] static void FailAt(const std::string& message, const std::string& fileName, std::size_t offset)
{
    throw SourceSafeError(ErrorCode::Corrupt, message, fileName, static_cast<std::int64_t>(offset));
}

std::vector<std::uint8_t> ApplyDelta(std::span<const std::uint8_t> delta,
                                     std::span<const std::uint8_t> newer,
                                     const std::string& fileName,
                                     std::size_t deltaOffset,
                                     const DeltaLimits& limits)
{
    // Most versions are about as long as the next newer one.
    std::vector<std::uint8_t> out;
    out.reserve(std::min(newer.size(), limits.MaxOutput));
    ByteCursor cursor(delta, fileName, deltaOffset);
    for (std::size_t operations = 0; operations < limits.MaxOperations; ++operations) {
        // Taken before the header is read, so that an error names the start of the operation, not
        // where the cursor stopped.
        const std::size_t start = cursor.Position();
        if (cursor.Remaining() < format::DeltaOperationSize)
            cursor.Fail("delta ends without its end operation");
        const std::uint16_t command = cursor.ReadU16();
        cursor.Skip(2);
        const std::uint32_t offset = cursor.ReadU32();
        const std::uint32_t count = cursor.ReadU32();
        const auto fail = [&](const std::string& message) { FailAt(message, fileName, deltaOffset + start); };
        switch (static_cast<format::DeltaCommand>(command)) {
        case format::DeltaCommand::End:
            return out;
        case format::DeltaCommand::Insert: {
            if (count > cursor.Remaining())
                fail("delta inserts " + std::to_string(count) + " bytes, only " + std::to_string(cursor.Remaining()) +
                     " follow");
            // The output never exceeds the limit, so this subtraction cannot wrap.
            if (count > limits.MaxOutput - out.size())
                fail("delta output exceeds its size limit");
            const Bytes literal = cursor.ReadBytes(count);
            out.insert(out.end(), literal.begin(), literal.end());
            continue;
        }
        case format::DeltaCommand::Copy:
            // Checked in two steps, so that offset plus count cannot overflow: in 100 bytes,
            // offset 90 with count 20 fails as 20 > 10.
            if (offset > newer.size() || count > newer.size() - offset)
                fail("delta copies " + std::to_string(count) + " bytes from offset " + std::to_string(offset) +
                     " of a " + std::to_string(newer.size()) + "-byte version");
            if (count > limits.MaxOutput - out.size())
                fail("delta output exceeds its size limit");
            {
                const auto source = newer.subspan(offset, count);
                out.insert(out.end(), source.begin(), source.end());
            }
            continue;
        }
        fail("unknown delta command " + std::to_string(command));
    }
    // The end operation counts too: with a limit of 3 it must be the third at the latest.
    FailAt("delta has more operations than its limit", fileName, deltaOffset);
}

} // namespace qm::engine
