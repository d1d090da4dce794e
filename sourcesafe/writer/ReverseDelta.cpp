// SPDX-License-Identifier: MIT
#include "sourcesafe/writer/ReverseDelta.h"

#include "sourcesafe/engine/Format.h"
#include "sourcesafe/writer/RecordBuffer.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace qm::writer {

namespace format = engine::format;

namespace {

// Operations are collected first so that neighbouring copies and literals merge into one.
class DeltaOperations
{
public:
    void Copy(std::size_t offset, std::size_t count)
    {
        if (count == 0)
            return;
        if (!m_Operations.empty() && m_Operations.back().IsCopy &&
            m_Operations.back().Offset + m_Operations.back().Count == offset) {
            m_Operations.back().Count += count;
        } else {
            m_Operations.push_back({true, offset, count});
        }
    }

    void Insert(std::size_t olderOffset, std::size_t count)
    {
        if (count == 0)
            return;
        if (!m_Operations.empty() && !m_Operations.back().IsCopy &&
            m_Operations.back().Offset + m_Operations.back().Count == olderOffset) {
            m_Operations.back().Count += count;
        } else {
            m_Operations.push_back({false, olderOffset, count});
        }
    }

    std::vector<std::uint8_t> Payload(std::span<const std::uint8_t> older) const
    {
        RecordBuffer payload;
        std::size_t output = 0;
        for (const Operation& operation : m_Operations) {
            payload.PutU16(static_cast<std::uint16_t>(operation.IsCopy ? format::DeltaCommand::Copy
                                                                       : format::DeltaCommand::Insert));
            payload.PutU16(0);
            // A literal's offset field is where its bytes go in the output, the output's length so far.
            payload.PutU32(static_cast<std::uint32_t>(operation.IsCopy ? operation.Offset : output));
            payload.PutU32(static_cast<std::uint32_t>(operation.Count));
            if (!operation.IsCopy)
                payload.PutBytes(older.subspan(operation.Offset, operation.Count));
            output += operation.Count;
        }
        payload.PutU16(static_cast<std::uint16_t>(format::DeltaCommand::End));
        payload.PutZeros(format::DeltaOperationSize - 2);
        return payload.Take();
    }

private:
    struct Operation
    {
        bool IsCopy = false;
        std::size_t Offset = 0; // in the newer content for a copy, in the older for a literal
        std::size_t Count = 0;
    };
    std::vector<Operation> m_Operations;
};

struct Line
{
    std::size_t Offset = 0;
    std::size_t Size = 0;
};

std::vector<Line> SplitLines(std::span<const std::uint8_t> bytes, std::size_t begin, std::size_t end)
{
    std::vector<Line> lines;
    std::size_t start = begin;
    for (std::size_t i = begin; i < end; ++i) {
        if (bytes[i] == '\n') {
            lines.push_back({start, i + 1 - start});
            start = i + 1;
        }
    }
    if (start < end)
        lines.push_back({start, end - start});
    return lines;
}

std::string_view View(std::span<const std::uint8_t> bytes, const Line& line)
{
    return {reinterpret_cast<const char*>(bytes.data()) + line.Offset, line.Size};
}

} // namespace

std::vector<std::uint8_t> ReverseDelta(std::span<const std::uint8_t> newer, std::span<const std::uint8_t> older)
{
    // The common head and tail are copied whole; lines between them are copied from wherever the
    // newer content holds them, so moved lines copy backwards as SourceSafe's own deltas do.
    const std::size_t limit = std::min(newer.size(), older.size());
    std::size_t head = 0;
    while (head < limit && newer[head] == older[head])
        ++head;
    std::size_t tail = 0;
    while (tail < limit - head && newer[newer.size() - 1 - tail] == older[older.size() - 1 - tail])
        ++tail;
    // Whole lines only, so that a line found again elsewhere is matched as a line.
    const auto lineEnd = std::find(std::make_reverse_iterator(older.begin() + static_cast<std::ptrdiff_t>(head)),
                                   older.rend(),
                                   std::uint8_t{'\n'});
    if (lineEnd != older.rend())
        head = static_cast<std::size_t>(older.rend() - lineEnd);

    DeltaOperations operations;
    operations.Copy(0, head);
    const std::size_t newerEnd = newer.size() - tail;
    const std::size_t olderEnd = older.size() - tail;
    std::unordered_map<std::string_view, std::size_t> newerLines;
    for (const Line& line : SplitLines(newer, head, newerEnd))
        newerLines.emplace(View(newer, line), line.Offset);
    for (const Line& line : SplitLines(older, head, olderEnd)) {
        const auto found = newerLines.find(View(older, line));
        if (found != newerLines.end())
            operations.Copy(found->second, line.Size);
        else
            operations.Insert(line.Offset, line.Size);
    }
    operations.Copy(newerEnd, tail);
    return operations.Payload(older);
}

} // namespace qm::writer
