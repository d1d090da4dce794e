// SPDX-License-Identifier: MIT
#include "sourcesafe/writer/NameTable.h"

#include "sourcesafe/engine/Ascii.h"
#include "sourcesafe/engine/Format.h"

namespace qm::writer {

namespace format = engine::format;

// The short field holds at most 33 bytes and its NUL; a Macintosh name at most 31.
static constexpr std::size_t ShortNameLimit = format::SsNameShortSize - 1;
static constexpr std::size_t MacNameLimit = 31;

// Bytes from 0x80 up pass, so DosName keeps them; IsDosName refuses them itself.
static bool IsDosCharacter(char c)
{
    return c != ' ' && c != '.' && c != '+' && c != ',' && c != ';' && c != '=' && c != '[' && c != ']';
}

static bool IsDosName(const std::string& name)
{
    const std::size_t dot = name.find('.');
    const std::string stem = name.substr(0, dot);
    const std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    const auto plain = [](const std::string& part) {
        for (const char c : part) {
            if (!IsDosCharacter(c) || static_cast<unsigned char>(c) >= 0x80)
                return false;
        }
        return true;
    };
    return !stem.empty() && stem.size() <= 8 && ext.size() <= 3 && plain(stem) && plain(ext);
}

NameTable::NameTable(bool doubleByte) : m_DoubleByte(doubleByte) {}

// Returns the longest start of text within limit bytes that splits no two-byte character. Two such
// characters cut to 3 bytes leave 2 bytes, the first character. A lead byte with nothing after it
// counts as one byte.
std::string NameTable::Cut(const std::string& text, std::size_t limit) const
{
    std::size_t end = 0;
    while (end < text.size()) {
        const bool lead = m_DoubleByte && static_cast<unsigned char>(text[end]) >= 0x81 && end + 1 < text.size();
        const std::size_t width = lead ? 2 : 1;
        if (end + width > limit)
            break;
        end += width;
    }
    return text.substr(0, end);
}

// "My long report.html" gives the stem Mylongreport and the extension htm, hence Mylong~1.htm. The
// next name with that key gets ~2, and the tenth becomes Mylon~10.htm, since the stem gives way to
// the number. Each call uses up a number, so Make asks only once for a name.
std::string NameTable::DosName(const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    std::string stem;
    std::string ext;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (IsDosCharacter(name[i]))
            (dot != std::string::npos && i > dot ? ext : stem) += name[i];
    }
    ext = Cut(ext, 3);
    // Lower case makes names that differ only in case share one count, so their numbers differ.
    const std::string key = engine::AsciiLower(Cut(stem, 6) + "." + ext);
    const int number = ++m_DosCounts[key];
    const std::string tail = "~" + std::to_string(number);
    std::string dos = Cut(stem, 8 - tail.size()) + tail;
    if (!ext.empty())
        dos += "." + ext;
    return dos;
}

// Keeps the extension when there is room: a 40-byte name ending in .txt becomes 25 bytes, ~1 and
// .txt, 31 in all. An extension of 29 bytes or more with its dot leaves no room for a stem, so the
// name is simply cut. The number is always 1, unlike in DosName.
std::string NameTable::MacName(const std::string& name) const
{
    if (name.size() <= MacNameLimit)
        return name;
    const std::size_t dot = name.rfind('.');
    const std::string ext = dot == std::string::npos ? std::string() : name.substr(dot);
    if (ext.size() + 2 >= MacNameLimit)
        return Cut(name, MacNameLimit);
    return Cut(Cut(name, MacNameLimit - ext.size() - 2) + "~1" + ext, MacNameLimit);
}

NameTable::Field NameTable::Make(const std::string& name, bool isProject)
{
    // A repeated name must get the same field and no second name set. The kind is part of the key
    // because a project and a file of the same name get different sets.
    const auto known = m_Known.find({name, isProject});
    if (known != m_Known.end())
        return known->second;

    // Offset stays 0 when no name set is made: for a short project name without blanks and for a
    // file name that is already a DOS name.
    Field field;
    const bool tooLong = name.size() > ShortNameLimit;
    const bool blanks = name.find(' ') != std::string::npos;
    std::string shortForm = name;
    for (char& c : shortForm) {
        if (c == ' ')
            c = '_';
    }
    field.Short = Cut(shortForm, ShortNameLimit);
    if (isProject) {
        if (tooLong || blanks)
            field.Offset = AddNameSet({{format::NameKind::Project, name}});
    } else if (tooLong || blanks) {
        field.Offset = AddNameSet({{format::NameKind::Dos, DosName(name)},
                                   {format::NameKind::Long, name},
                                   {format::NameKind::Mac, MacName(name)}});
    } else if (!IsDosName(name)) {
        // The short field holds this name whole, so no long form is stored. A name of 32 or 33
        // bytes fits there but exceeds the Macintosh limit, hence the extra entry.
        std::vector<std::pair<std::uint16_t, std::string>> names{{format::NameKind::Dos, DosName(name)}};
        if (name.size() > MacNameLimit)
            names.emplace_back(format::NameKind::Mac, MacName(name));
        field.Offset = AddNameSet(names);
    }
    m_Known.emplace(std::make_pair(name, isProject), field);
    return field;
}

std::uint32_t NameTable::AddNameSet(const std::vector<std::pair<std::uint16_t, std::string>>& names)
{
    RecordBuffer payload;
    payload.PutU16(static_cast<std::uint16_t>(names.size()));
    payload.PutU16(0);
    // Offsets count from the start of the first string and include each NUL: after a text of 8
    // bytes the next one starts at 9.
    std::size_t stringOffset = 0;
    for (const auto& [kind, text] : names) {
        payload.PutU16(kind);
        payload.PutU16(static_cast<std::uint16_t>(stringOffset));
        stringOffset += text.size() + 1;
    }
    for (const auto& name : names) {
        payload.PutText(name.second);
        payload.PutU8(0);
    }
    // Taken before the record is added, so it points at the record's start in the finished file,
    // where the header comes first.
    const auto offset = static_cast<std::uint32_t>(format::FirstNameSetOffset + m_Sets.Size());
    m_Sets.PutRecord(format::NameSetRecord, payload.Bytes());
    return offset;
}

std::vector<std::uint8_t> NameTable::Bytes() const
{
    // The header's +10 holds the end of the data, which is the file's size.
    RecordBuffer header;
    header.PutZeros(0x10);
    header.PutU32(static_cast<std::uint32_t>(format::FirstNameSetOffset + m_Sets.Size()));
    header.PadTo(format::NamesHeaderPayloadSize);
    RecordBuffer file;
    file.PutRecord(format::NamesHeaderRecord, header.Bytes());
    // The sets were framed as records when they were made, so they go in as they are.
    file.PutBytes(m_Sets.Bytes());
    return file.Take();
}

} // namespace qm::writer
