// SPDX-License-Identifier: MIT
#include "sourcesafe/writer/HistoryReader.h"

#include "sourcesafe/writer/WriterError.h"

#include <chrono>
#include <cstdio>

namespace qm::writer {

// Replays a history text on a DatabaseWriter, one command at a time. The constructor splits the
// text into m_Lines, Run walks them through m_Next, Words breaks a line into words and may take
// further lines as a here-document, and Command carries the words out. User and time pass from one
// command to the next in m_User and m_Time. The code page and early users are held back until the
// first other command, because the writer takes the code page when it is built. Finish runs only
// after the last line has succeeded.
static constexpr std::uint32_t DefaultStep = 60;

// Gives seconds since 1970 with no time zone applied: 2000-01-01 09:00:00 becomes 10957 * 86400 +
// 9 * 3600 = 946717200.
static std::uint32_t ParseTime(const std::string& date, const std::string& time)
{
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    unsigned hour = 0;
    unsigned minute = 0;
    unsigned second = 0;
    // Catches a character after the last number: 2000-01-01x converts four items instead of three
    // and is refused. The widths are upper limits, so 2000-1-1 is accepted.
    char tail = 0;
    if (std::sscanf(date.c_str(), "%4d-%2u-%2u%c", &year, &month, &day, &tail) != 3 ||
        std::sscanf(time.c_str(), "%2u:%2u:%2u%c", &hour, &minute, &second, &tail) != 3)
        throw WriterError("a time is written YYYY-MM-DD HH:MM:SS, not " + date + " " + time);
    const std::chrono::year_month_day ymd{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)};
    // ok() refuses days the month lacks, such as 2001-02-29. The year limit keeps the result
    // within 32 unsigned bits, which run out early in 2106.
    if (!ymd.ok() || year < 1970 || year > 2105 || hour > 23 || minute > 59 || second > 59)
        throw WriterError("no such time: " + date + " " + time);
    const auto days = std::chrono::sys_days(ymd).time_since_epoch().count();
    return static_cast<std::uint32_t>(days * 86400 + hour * 3600 + minute * 60 + second);
}

static Content Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

void HistoryReader::Write(const std::string& history, const std::filesystem::path& root)
{
    HistoryReader reader(history, root);
    reader.Run();
}

HistoryReader::HistoryReader(const std::string& history, std::filesystem::path root) : m_Root(std::move(root))
{
    std::size_t start = 0;
    // With <= a history that ends in a line break yields one more, empty line, and an empty
    // history yields one empty line; Run skips both.
    while (start <= history.size()) {
        std::size_t end = history.find('\n', start);
        if (end == std::string::npos)
            end = history.size();
        std::string line = history.substr(start, end - start);
        // Lines ended by CR LF and by LF must read alike: a CR left here would keep a
        // here-document's end line from matching and would double the CR that TakeHereDocument
        // adds.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        m_Lines.push_back(std::move(line));
        start = end + 1;
    }
}

void HistoryReader::Run()
{
    while (m_Next < m_Lines.size()) {
        // The number is fixed before Words runs, because a here-document moves m_Next on; errors
        // then name the line where the command starts.
        const std::size_t number = ++m_Next;
        const auto located = [number](const WriterError& error) {
            return WriterError("history line " + std::to_string(number) + ": " + error.what());
        };
        std::vector<std::string> words;
        try {
            words = Words(m_Lines[number - 1]);
        } catch (const WriterError& error) {
            throw located(error);
        }
        // Blank lines and comment lines have no words, and Command relies on words[0] being there.
        if (words.empty())
            continue;
        // The folder is checked when the first command that writes comes, not as part of it.
        if (!m_Writer && words[0] != "codepage" && words[0] != "user")
            m_Writer = std::make_unique<DatabaseWriter>(m_Root, m_CodePage);
        try {
            Command(std::move(words));
        } catch (const WriterError& error) {
            throw located(error);
        }
    }
    // Reached without a writer when the history has nothing but blank lines, comments, codepage
    // and user; users alone do not make a database.
    if (!m_Writer)
        throw WriterError("the history holds no command");
    m_Writer->Finish();
}

// Splits at blanks and tabs. A quote opens a text only at the start of a word, so ab"c d" gives
// the words ab"c and d", while "" gives one empty word.
std::vector<std::string> HistoryReader::Words(const std::string& line)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        // Only a # before the first word starts a comment; in label $/a #1 the last word is kept.
        if (words.empty() && line[i] == '#')
            break;
        std::string word;
        if (line[i] != '"') {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t')
                word += line[i++];
            // A bare << stays an ordinary word, and a quoted "<<END" never gets here, so it stays
            // text. The rest of the line is still split afterwards, which lets by, at and comment
            // follow <<END.
            if (word.rfind("<<", 0) == 0 && word.size() > 2)
                word = TakeHereDocument(word.substr(2));
            words.push_back(word);
            continue;
        }
        for (++i;; ++i) {
            if (i >= line.size())
                throw WriterError("a quoted text does not end");
            if (line[i] == '"')
                break;
            if (line[i] != '\\') {
                word += line[i];
                continue;
            }
            if (++i >= line.size())
                throw WriterError("a quoted text ends in a backslash");
            switch (line[i]) {
            case 'n':
                word += '\n';
                break;
            case 'r':
                word += '\r';
                break;
            case 't':
                word += '\t';
                break;
            case 'x': {
                unsigned value = 0;
                // Both characters after the x must lie within the line. The value is added as one
                // raw byte, so a character of several UTF-8 bytes needs one escape for each.
                if (i + 2 >= line.size() || std::sscanf(line.substr(i + 1, 2).c_str(), "%2x", &value) != 1)
                    throw WriterError("\\x needs two hexadecimal digits");
                word += static_cast<char>(value);
                // Leaves i on the second digit; the loop's own step then moves past it.
                i += 2;
                break;
            }
            // Covers the escaped quote and backslash; an unlisted letter stands for itself, so \q
            // gives q.
            default:
                word += line[i];
            }
        }
        ++i;
        words.push_back(word);
    }
    return words;
}

// Takes lines from m_Next on and leaves it after the end line, where Run continues. The lines are
// taken raw, so quotes, escapes and # mean nothing in them. The end line must match exactly,
// blanks included.
std::string HistoryReader::TakeHereDocument(const std::string& end)
{
    std::string text;
    for (;;) {
        if (m_Next >= m_Lines.size())
            throw WriterError("no line " + end + " ends the content");
        const std::string& line = m_Lines[m_Next++];
        if (line == end)
            return text;
        // The constructor removed the line ends, so they are put back here. Lines a and b give a
        // CR LF b CR LF; a content without a final line end has to be written as a quoted text.
        text += line + "\r\n";
    }
}

// Sorts the words into options and arguments, does the one-time setup if it is due, then calls the
// writer. Run has built m_Writer for every command but codepage and user, which return before the
// stamp is carried over.
void HistoryReader::Command(std::vector<std::string> words)
{
    const std::string command = words[0];
    // Options come last; what is left are the command's own words.
    Stamp stamp{m_User, m_HasTime ? m_Time + DefaultStep : m_Time, {}};
    // Being optional keeps a missing content apart from an empty one: content "" passes
    // needContent, while leaving the option out throws.
    std::optional<std::string> content;
    std::optional<std::string> password;
    std::string machine;
    bool binary = false;
    std::vector<std::string> arguments;
    // Words has dropped the quotes, so a word equal to an option name is taken as the option even
    // if it was quoted. The words password, machine and binary are options only for their own
    // command and plain arguments elsewhere.
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        // Moves i onto the value, so the loop does not look at it again: comment by sets the
        // comment to "by".
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= words.size())
                throw WriterError(word + " needs a value");
            return words[++i];
        };
        if (word == "by") {
            stamp.User = value();
        } else if (word == "at") {
            // The date is taken in a statement of its own because both calls move i and C++ does
            // not fix the order in which arguments are evaluated.
            const std::string date = value();
            stamp.Time = ParseTime(date, value());
        } else if (word == "comment") {
            stamp.Comment = value();
        } else if (word == "content") {
            content = value();
        } else if (word == "password" && command == "user") {
            password = value();
        } else if (word == "machine" && command == "workfolder") {
            machine = value();
        } else if (word == "binary" && command == "add") {
            binary = true;
        } else {
            arguments.push_back(word);
        }
    }
    // Has to run before a branch reads arguments by index.
    const auto expect = [&](std::size_t count, const char* form) {
        if (arguments.size() != count)
            throw WriterError(command + " is written: " + form);
    };
    const auto needContent = [&]() -> Content {
        if (!content)
            throw WriterError(command + " needs its content");
        return Bytes(*content);
    };

    if (command == "codepage") {
        expect(1, "codepage NAME");
        // Earlier user commands do no harm: their names wait in m_Users and the writer is not
        // built yet.
        if (m_Started)
            throw WriterError("the code page comes before every other command");
        m_CodePage = arguments[0];
        return;
    }
    if (command == "user") {
        expect(1, "user NAME [password TEXT]");
        if (m_Started)
            m_Writer->AddUser(arguments[0], password.value_or(std::string()));
        else
            m_Users.emplace_back(arguments[0], password.value_or(std::string()));
        return;
    }

    // The first command that writes adds the held users in their order, then the root, before its
    // own work is done.
    if (!m_Started) {
        m_Started = true;
        for (const auto& [name, secret] : m_Users)
            m_Writer->AddUser(name, secret);
        // For project $/ the project branch below creates the root with the command's own stamp;
        // creating it here as well would do so twice. Otherwise the root gets Admin and the time
        // of this first command.
        const bool createsRoot = command == "project" && arguments.size() == 1 && arguments[0] == "$/";
        if (!createsRoot)
            m_Writer->CreateProject("$/", {"Admin", stamp.Time, {}});
    }
    // These become the defaults of the next command; the comment is not carried over. Without any
    // "at", the first command runs at 09:00:00 and the second at 09:01:00, as m_HasTime holds back
    // the added minute until a time has been used.
    m_User = stamp.User;
    m_Time = stamp.Time;
    m_HasTime = true;

    DatabaseWriter& writer = *m_Writer;
    if (command == "project") {
        expect(1, "project PATH");
        writer.CreateProject(arguments[0], stamp);
    } else if (command == "add") {
        expect(1, "add PATH [binary] content CONTENT");
        writer.AddFile(arguments[0], needContent(), stamp, binary);
    } else if (command == "checkin") {
        expect(1, "checkin PATH content CONTENT");
        writer.CheckIn(arguments[0], needContent(), stamp);
    } else if (command == "label") {
        expect(2, "label PATH LABEL [comment LABEL-COMMENT]");
        // The comment option means the label's comment here, so it is copied out and then cleared
        // from the stamp, which would otherwise carry it a second time.
        const std::string labelComment = stamp.Comment;
        stamp.Comment.clear();
        writer.Label(arguments[0], arguments[1], labelComment, stamp);
    } else if (command == "delete") {
        expect(1, "delete PATH");
        writer.Delete(arguments[0], stamp);
    } else if (command == "recover") {
        expect(1, "recover PATH");
        writer.Recover(arguments[0], stamp);
    } else if (command == "destroy") {
        expect(1, "destroy PATH");
        writer.Destroy(arguments[0], stamp);
    } else if (command == "share") {
        expect(2, "share PATH PROJECT");
        writer.Share(arguments[0], arguments[1], stamp);
    } else if (command == "pin") {
        expect(2, "pin PATH VERSION");
        unsigned version = 0;
        // As in ParseTime, a trailing character raises the count: 3x converts two items and is
        // refused.
        char tail = 0;
        if (std::sscanf(arguments[1].c_str(), "%u%c", &version, &tail) != 1)
            throw WriterError("not a version number: " + arguments[1]);
        writer.Pin(arguments[0], version, stamp);
    } else if (command == "unpin") {
        expect(1, "unpin PATH");
        writer.Unpin(arguments[0], stamp);
    } else if (command == "branch") {
        expect(1, "branch PATH");
        writer.Branch(arguments[0], stamp);
    } else if (command == "rename") {
        expect(2, "rename PATH NEWNAME");
        writer.Rename(arguments[0], arguments[1], stamp);
    } else if (command == "workfolder") {
        // The stamp serves only to name the user here, yet the command still moves the default
        // time on.
        expect(2, "workfolder PROJECT FOLDER [machine NAME]");
        writer.SetWorkingFolder(stamp.User, arguments[0], machine, arguments[1]);
    } else {
        throw WriterError("unknown command " + command);
    }
}

} // namespace qm::writer
