// CheckoutRecord: a CF record, who has a file checked out and where.
#pragma once

#include "sourcesafe/engine/RecordReader.h"

#include <cstdint>
#include <string>

namespace qm::engine {

struct CheckoutRecord
{
    std::string User;
    std::uint32_t Time = 0;
    std::string WorkingFolder;
    std::string Machine;
    std::string ProjectPath;
    std::string Comment;
    std::int16_t Version = 0;
    std::uint16_t Flags = 0;

    static CheckoutRecord Read(const RecordReader& file, std::size_t offset);
};

} // namespace qm::engine
