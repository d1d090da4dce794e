// SPDX-License-Identifier: MIT
// IniFile: srcsafe.ini and ss.ini, "Key (Qualifier) = Value" lines in [Sections], read as bytes
// of the database's code page and kept as UTF-8. Sections, keys and qualifiers match without case.
#pragma once

#include "sourcesafe/engine/ByteCursor.h"
#include "sourcesafe/engine/CodePage.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::engine {

class IniFile
{
public:
    struct Setting
    {
        std::string Section; // as written, without brackets; "" before the first section
        std::string Key;
        std::string Qualifier; // the text in parentheses after the key, "" when none
        std::string Value;
    };

    static IniFile Parse(Bytes text, const CodePage& codePage);

    const std::vector<Setting>& Settings() const { return m_Settings; }
    // The paths named by "#include path" lines, in order.
    const std::vector<std::string>& Includes() const { return m_Includes; }

    // The first value of key (with that qualifier, "" for none) in section.
    std::optional<std::string>
    Value(std::string_view section, std::string_view key, std::string_view qualifier = {}) const;

private:
    std::vector<Setting> m_Settings;
    std::vector<std::string> m_Includes;
};

} // namespace qm::engine
