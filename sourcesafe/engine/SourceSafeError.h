// SPDX-License-Identifier: MIT
// SourceSafeError: the one exception of the SourceSafe engine and of the API above it. It carries
// a code for what the caller may react to, the physical file and offset where known (for the
// logs of developers) and a short impersonal message.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace qm::engine {

enum class ErrorCode
{
    NotFound,        // no item at that path, no such version
    NotOpen,         // the session holds no open database
    BadIni,          // srcsafe.ini missing, unreadable or without what a database needs
    MissingData,     // the data folder or a physical file of the database is missing
    UnknownUser,     // the user name is not in the database's user list
    WrongPassword,   // the password does not give the stored hash
    Corrupt,         // the bytes on disk do not have the expected structure
    ContentMismatch, // a file's content fails its CRC, even after restoring line ends
    NotAvailable,    // the content of that version is not kept ("store only latest version")
    Unsupported,     // a feature of the format this engine does not read
    BadEncoding,     // the code page is not known to iconv
    Io               // the operating system refused a read or a write
};

const char* ErrorCodeName(ErrorCode code);

class SourceSafeError : public std::runtime_error
{
public:
    static constexpr std::int64_t NoOffset = -1;

    SourceSafeError(ErrorCode code, const std::string& message, std::string file = {}, std::int64_t offset = NoOffset);

    ErrorCode Code() const { return m_Code; }
    // The physical file (or other file of the database) the failure was met in; may be empty.
    const std::string& File() const { return m_File; }
    std::int64_t Offset() const { return m_Offset; }
    // The message without file and offset, for users.
    const std::string& Message() const { return m_Message; }

private:
    ErrorCode m_Code;
    std::string m_Message;
    std::string m_File;
    std::int64_t m_Offset;
};

} // namespace qm::engine
