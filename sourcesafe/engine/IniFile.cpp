// SPDX-License-Identifier: MIT
#include "sourcesafe/engine/IniFile.h"

#include "sourcesafe/engine/Ascii.h"
#include "sourcesafe/engine/Format.h"

#include <algorithm>

namespace qm::engine {

// Turns the bytes of an ini file into a flat list of settings plus a list of include paths, and
// answers lookups from the settings. Parsing goes line by line and carries the current section
// name forward into each setting it stores. A lookup scans the list in file order, so the earliest
// of several duplicates wins. Include paths are only recorded here, not opened.
static std::string_view Trim(std::string_view text)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

IniFile IniFile::Parse(Bytes text, const CodePage& codePage)
{
    IniFile ini;
    std::string section;
    const std::string_view all(reinterpret_cast<const char*>(text.data()), text.size());
    for (std::size_t start = 0; start < all.size();) {
        std::size_t end = all.find('\n', start);
        if (end == std::string_view::npos)
            end = all.size();
        std::string_view raw = all.substr(start, end - start);
        start = end + 1;
        // The limit counts raw bytes before decoding. As start is already past the line's end, the
        // tail of a 600-byte line is dropped after byte 511 and does not become a line of its own.
        if (raw.size() > format::IniLineLimit)
            raw = raw.substr(0, format::IniLineLimit);
        // Decoding first keeps a double-byte trail byte from being read as '[', '=' or '\'.
        const std::string decoded = codePage.ToUtf8(raw);
        const std::string_view line = Trim(decoded);
        if (line.empty() || line.front() == ';')
            continue;
        if (line.substr(0, 8) == "#include" || line.substr(0, 8) == "#INCLUDE") {
            ini.m_Includes.emplace_back(Trim(line.substr(8)));
            continue;
        }
        if (line.front() == '[') {
            const std::size_t close = line.rfind(']');
            // Without a closing bracket the rest of the line is the name: "[Main" and "[Main]"
            // both give "Main".
            section = std::string(Trim(line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1)));
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        std::string_view key = Trim(line.substr(0, equals));
        std::string_view qualifier;
        const std::size_t open = key.find('(');
        // The qualifier must end the key. For "Dir (joe)", open is 4 and the size 9, so 9 - 4 - 2
        // = 3 characters, "joe", are taken and the key becomes "Dir".
        if (open != std::string_view::npos && key.back() == ')') {
            qualifier = Trim(key.substr(open + 1, key.size() - open - 2));
            key = Trim(key.substr(0, open));
        }
        ini.m_Settings.push_back(
            Setting{section, std::string(key), std::string(qualifier), std::string(Trim(line.substr(equals + 1)))});
    }
    return ini;
}

std::optional<std::string>
IniFile::Value(std::string_view section, std::string_view key, std::string_view qualifier) const
{
    const auto found = std::find_if(m_Settings.begin(), m_Settings.end(), [&](const Setting& setting) {
        return EqualsNoCase(setting.Section, section) && EqualsNoCase(setting.Key, key) &&
               EqualsNoCase(setting.Qualifier, qualifier);
    });
    if (found == m_Settings.end())
        return std::nullopt;
    return found->Value;
}

} // namespace qm::engine
