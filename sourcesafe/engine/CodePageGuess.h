// SPDX-License-Identifier: MIT
// CodePageGuess: which code page a database's texts were written in. No field of a database says
// so; the bytes of its names do, read under each code page that SourceSafe's clients used.
#pragma once

#include <string>
#include <vector>

namespace qm::engine {

// The code pages a guess chooses among, in the order that settles a tie.
const std::vector<std::string>& GuessableCodePages();

// texts: names and other short texts of one database, as bytes. Plain ASCII is cp1252; otherwise
// the code page of GuessableCodePages() under which every text decodes and reads most like text:
// whole words of one script and case, letters its languages use, common characters of CJK
// scripts. cp1252 when no code page decodes them all.
std::string GuessCodePage(const std::vector<std::string>& texts);

} // namespace qm::engine
