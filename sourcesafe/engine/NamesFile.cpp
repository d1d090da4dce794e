// SPDX-License-Identifier: MIT
#include "sourcesafe/engine/NamesFile.h"

#include "sourcesafe/engine/Format.h"
#include "sourcesafe/engine/RecordReader.h"
#include "sourcesafe/engine/SourceSafeError.h"

namespace qm::engine {

// Looks up names in the bytes of names.dat, which are held as a shared pointer and parsed anew on
// each call. The constructor only checks the header record and throws when it is bad. Find reads
// one name set and throws on damage; Resolve turns that into a fallback to the short name, and
// AllNames goes through the sets in order and stops at the first it cannot read. A default-built
// object has no bytes, which each method tests before use.
NamesFile::NamesFile(std::shared_ptr<const std::vector<std::uint8_t>> bytes, std::string fileName)
    : m_Bytes(std::move(bytes)), m_FileName(std::move(fileName))
{
    const RecordReader reader(*m_Bytes, m_FileName);
    reader.ReadAt(0, format::NamesHeaderRecord, format::NamesHeaderPayloadSize);
}

std::optional<std::string> NamesFile::Find(std::uint32_t offset, std::uint16_t kind) const
{
    if (!m_Bytes)
        return std::nullopt;
    const RecordReader reader(*m_Bytes, m_FileName);
    const Record record = reader.ReadAt(offset, format::NameSetRecord, 4);
    ByteCursor cursor = reader.PayloadCursor(record);
    const std::uint16_t count = cursor.ReadU16();
    cursor.Skip(2);
    // A set is 4 bytes of head, then 4 bytes per name (kind and offset), then the strings: with 3
    // names the strings start at 4 + 4 * 3 = 16.
    const std::size_t stringsStart = 4 + std::size_t{4} * count;
    if (stringsStart > record.Payload.size())
        reader.Fail("name set with " + std::to_string(count) + " names does not fit its record", offset);
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::uint16_t nameKind = cursor.ReadU16();
        const std::uint16_t nameOffset = cursor.ReadU16();
        if (nameKind != kind)
            continue;
        // Name offsets count from the start of the strings. The check above keeps stringsStart
        // within the payload, so this subtraction cannot wrap below zero.
        if (nameOffset >= record.Payload.size() - stringsStart)
            reader.Fail("name offset " + std::to_string(nameOffset) + " outside its name set", offset);
        return CutAtNul(record.Payload.subspan(stringsStart + nameOffset));
    }
    return std::nullopt;
}

bool NamesFile::HoldsNoNames() const
{
    // False for a default-built object, which had no file to read.
    return m_Bytes && m_Bytes->size() <= format::FirstNameSetOffset;
}

std::vector<std::string> NamesFile::AllNames() const
{
    std::vector<std::string> names;
    if (!m_Bytes)
        return names;
    const RecordReader reader(*m_Bytes, m_FileName);
    try {
        for (std::size_t offset = format::FirstNameSetOffset; offset < reader.End();) {
            const Record record = reader.ReadAt(offset, format::NameSetRecord, 4);
            ByteCursor cursor = reader.PayloadCursor(record);
            const std::uint16_t count = cursor.ReadU16();
            cursor.Skip(2);
            const std::size_t stringsStart = 4 + std::size_t{4} * count;
            // The second condition guards the subtraction below from wrapping, and passes over a
            // set whose table leaves no room for strings.
            for (std::uint16_t i = 0; i < count && stringsStart < record.Payload.size(); ++i) {
                cursor.Skip(2);
                const std::uint16_t nameOffset = cursor.ReadU16();
                // Unlike in Find, a single bad offset is skipped and the names around it are still
                // listed.
                if (nameOffset < record.Payload.size() - stringsStart)
                    names.push_back(CutAtNul(record.Payload.subspan(stringsStart + nameOffset)));
            }
            // Name sets lie back to back, so the end of one record is the start of the next.
            offset = record.End();
        }
    } catch (const SourceSafeError&) {
        // The names before the damage are what there is.
    }
    return names;
}

std::string NamesFile::Resolve(const SsName& name, bool isProject) const
{
    // Offset 0 means the item has no name set, so its short name is the whole name.
    if (name.NameOffset == 0 || !m_Bytes)
        return name.ShortName;
    const std::uint16_t kind = isProject ? format::NameKind::Project : format::NameKind::Long;
    // A name set that cannot be read costs only the long form of this one name: the short name
    // still tells the item apart, and every other item keeps its own.
    try {
        // A readable set that lacks this kind of name is no error either: Find returns nothing and
        // the short name is used.
        if (std::optional<std::string> found = Find(name.NameOffset, kind))
            return *found;
    } catch (const SourceSafeError&) {
    }
    return name.ShortName;
}

} // namespace qm::engine
