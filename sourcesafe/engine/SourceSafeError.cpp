// SPDX-License-Identifier: MIT
#include "sourcesafe/engine/SourceSafeError.h"

namespace qm::engine {

// Gives each error code a short fixed text and builds the exception's what() from message, file
// and offset. The parts are also kept singly, so that a caller can show the bare message.
const char* ErrorCodeName(ErrorCode code)
{
    switch (code) {
    case ErrorCode::NotFound:
        return "not found";
    case ErrorCode::NotOpen:
        return "not open";
    case ErrorCode::BadIni:
        return "bad srcsafe.ini";
    case ErrorCode::MissingData:
        return "missing data";
    case ErrorCode::UnknownUser:
        return "unknown user";
    case ErrorCode::WrongPassword:
        return "wrong password";
    case ErrorCode::Corrupt:
        return "corrupt";
    case ErrorCode::ContentMismatch:
        return "content CRC mismatch";
    case ErrorCode::NotAvailable:
        return "not available";
    case ErrorCode::Unsupported:
        return "unsupported";
    case ErrorCode::BadEncoding:
        return "bad encoding";
    case ErrorCode::Io:
        return "I/O error";
    }
    // Reached only by a value that is none of the enumerators.
    return "unknown error";
}

// Message "bad" with file "x" gives "bad (x at offset 12)", or "bad (x)" for a negative offset.
// Without a file the offset is left out too.
static std::string Describe(const std::string& message, const std::string& file, std::int64_t offset)
{
    std::string text = message;
    if (!file.empty())
        text += " (" + file + (offset >= 0 ? " at offset " + std::to_string(offset) : std::string()) + ")";
    return text;
}

// The base class is initialized first, so Describe still sees file before it is moved into m_File.
SourceSafeError::SourceSafeError(ErrorCode code, const std::string& message, std::string file, std::int64_t offset)
    : std::runtime_error(Describe(message, file, offset)), m_Code(code), m_Message(message), m_File(std::move(file)),
      m_Offset(offset)
{
}

} // namespace qm::engine
