// SPDX-License-Identifier: MIT
// HistoryReader: the history language, a UTF-8 text that tells the writer what happened to a
// database, one command a line:
//
//   # a comment line
//   codepage cp936                          (first, when the texts are not cp1252)
//   user NAME [password TEXT]
//   project PATH
//   add PATH [binary] content CONTENT
//   checkin PATH content CONTENT
//   label PATH LABEL                        (comment: the label comment)
//   delete PATH | recover PATH | destroy PATH
//   share PATH PROJECT | pin PATH VERSION | unpin PATH | branch PATH
//   rename PATH NEWNAME
//   workfolder PROJECT FOLDER [machine NAME]  (the working folder of the user "by" names)
//
// Each command may end with "by USER", "at YYYY-MM-DD HH:MM:SS" and "comment TEXT"; without
// them the user of the command before (at first Admin) and its time plus a minute are used.
// A text is a word or "a quoted text" with \" \\ \n \r \t \xHH escapes; CONTENT may also be
// <<END followed by lines up to a line END, each line ended by CR LF as in a text file.
// The root project is created by the first command unless that command is "project $/".
#pragma once

#include "sourcesafe/writer/DatabaseWriter.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qm::writer {

class HistoryReader
{
public:
    // Writes the database the history describes into root (an empty or missing folder).
    // WriterError names the line of a command it cannot follow.
    static void Write(const std::string& history, const std::filesystem::path& root);

private:
    HistoryReader(const std::string& history, std::filesystem::path root);
    void Run();
    void Command(std::vector<std::string> words);
    std::vector<std::string> Words(const std::string& line);
    std::string TakeHereDocument(const std::string& end);

    std::vector<std::string> m_Lines;
    std::size_t m_Next = 0;
    std::filesystem::path m_Root;
    std::string m_CodePage = "cp1252";
    std::unique_ptr<DatabaseWriter> m_Writer;
    std::vector<std::pair<std::string, std::string>> m_Users;
    std::string m_User = "Admin";
    std::uint32_t m_Time = 946717200; // 2000-01-01 09:00:00
    bool m_HasTime = false;
    bool m_Started = false; // users added and the root created
};

} // namespace qm::writer
