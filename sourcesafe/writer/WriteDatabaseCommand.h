// SPDX-License-Identifier: MIT
// qm-write-database: writes a SourceSafe database from a history file or generates one. A
// development command for tests and benchmarks; it is never installed.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace qm::writer {

// arguments: without the program name. Returns the exit status: 0 written, 1 the database could
// not be written, 2 bad arguments.
int RunWriteDatabase(const std::vector<std::string>& arguments, std::ostream& output, std::ostream& error);

} // namespace qm::writer
