// SPDX-License-Identifier: MIT
// WriterError: what the database writer throws for input it cannot write (a folder that already
// holds a database, a path that names nothing, a history line it does not understand).
#pragma once

#include <stdexcept>
#include <string>

namespace qm::writer {

class WriterError : public std::runtime_error
{
public:
    explicit WriterError(const std::string& message);
};

} // namespace qm::writer
