// SPDX-License-Identifier: MIT
#include "sourcesafe/writer/DatabaseGenerator.h"

#include "sourcesafe/writer/DatabaseWriter.h"
#include "sourcesafe/writer/WriterError.h"

#include <algorithm>
#include <array>
#include <set>

namespace qm::writer {

namespace {

// A small generator of our own, so that the numbers are the same with every standard library.
class Random
{
public:
    // Any seed will do, zero too, since Next() adds to the state before it mixes.
    explicit Random(std::uint64_t seed) : m_State(seed) {}

    std::uint64_t Next()
    {
        // Only the sum is kept as state, and the mixing works on a copy. Unsigned arithmetic wraps
        // modulo 2^64 by definition, so the sequence depends on nothing but the seed and the
        // number of calls.
        std::uint64_t z = (m_State += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // 0 <= value < bound
    std::size_t Below(std::size_t bound) { return bound == 0 ? 0 : static_cast<std::size_t>(Next() % bound); }
    // Chance(30) is true for the draws 0 to 29. One number is used up whatever the percentage, so
    // changing a percentage does not in itself shift the later draws.
    bool Chance(unsigned percent) { return Below(100) < percent; }
    template <typename T, std::size_t N> const T& Pick(const std::array<T, N>& items) { return items[Below(N)]; }

private:
    std::uint64_t m_State;
};

// Pick() takes an index modulo the table's size, so adding, removing or moving a word in any of
// these tables changes the databases that existing seeds give.
const std::array<std::string, 24> Words{"Billing", "Core",    "Report", "Invoice", "Customer", "Order",
                                        "Stock",   "Payment", "Search", "Export",  "Import",   "Ledger",
                                        "Account", "Audit",   "Batch",  "Config",  "Display",  "Engine",
                                        "Filter",  "Grid",    "Label",  "Mail",    "Print",    "Query"};
const std::array<const char*, 10> TextExtensions{
    ".cpp", ".h", ".cs", ".vb", ".sql", ".xml", ".txt", ".frm", ".resx", ".config"};
const std::array<const char*, 3> BinaryExtensions{".ico", ".dll", ".bmp"};
const std::array<std::string, 8> Verbs{"Fix", "Add", "Remove", "Rework", "Speed up", "Tidy", "Log", "Check"};
const std::array<std::string, 12> CodeWords{
    "total", "count", "index", "value", "result", "name", "offset", "buffer", "amount", "status", "record", "line"};

// Each random pick is its own statement: the order in which the operands of a + are evaluated
// is not fixed, and the same seed must give the same bytes.
std::string Line(Random& random)
{
    // Five numbers are drawn for every line, whichever form comes out and even where the form
    // leaves some unused.
    const std::size_t form = random.Below(4);
    const std::string first = random.Pick(CodeWords);
    const std::string second = form == 1 ? random.Pick(Verbs) : random.Pick(CodeWords);
    const std::string word = random.Pick(Words);
    const std::size_t number = random.Below(1000);
    switch (form) {
    case 0:
        return "    int " + first + " = " + std::to_string(number) + ";\r\n";
    case 1:
        return "    // " + second + " the " + first + " of the " + word + "\r\n";
    case 2:
        return "    " + first + " += " + second + ";\r\n";
    default:
        // The remainder keeps the limit between 0 and 99.
        return "    if (" + first + " > " + std::to_string(number % 100) + ") return;\r\n";
    }
}

// What is planned for one file and how far the event stream has got with it. Its index in the list
// of files is what the stream holds.
struct FileState
{
    // Index into the list of projects, where 0 is the root.
    std::size_t Project = 0;
    std::string Name;
    bool Binary = false;
    // For a binary file these are chunks of bytes without line ends; Bytes() joins both kinds the
    // same way.
    std::vector<std::string> Lines;
    unsigned Tokens = 0; // events of this file in the stream
    // Events handled so far. Compared with Tokens it tells which event is the last.
    unsigned Seen = 0;
    // Share and Remove are never both set, so the creation, the share and the deletion of a file
    // cannot compete for the same place in the stream.
    bool Share = false;
    bool Remove = false;
    bool Gone = false;
};

Content Bytes(const FileState& file)
{
    Content bytes;
    for (const std::string& line : file.Lines)
        bytes.insert(bytes.end(), line.begin(), line.end());
    return bytes;
}

// Makes the small difference between two versions. A binary file keeps its length; a text file
// gains, loses or replaces one line.
void Change(FileState& file, Random& random)
{
    if (file.Binary) {
        // Binary files change a few bytes in place.
        for (unsigned i = 0; i < 3 && !file.Lines.empty(); ++i) {
            // Chunks start with at least 16 bytes and never shrink, so there is always a byte to
            // pick below.
            std::string& line = file.Lines[random.Below(file.Lines.size())];
            // The right side of an assignment is evaluated before the left since C++17, so the
            // value is drawn before the position.
            line[random.Below(line.size())] = static_cast<char>(random.Below(256));
        }
        return;
    }
    // May equal the number of lines, which is a valid place to insert at the end. Erasing and
    // replacing cut it back to the last line.
    const std::size_t at = random.Below(file.Lines.size() + 1);
    switch (random.Below(4)) {
    case 0:
        // A file of three lines or fewer is not shortened further but gets a new line instead, so
        // repeated changes cannot empty it.
        if (file.Lines.size() > 3) {
            file.Lines.erase(file.Lines.begin() + static_cast<std::ptrdiff_t>(std::min(at, file.Lines.size() - 1)));
            break;
        }
        [[fallthrough]];
    case 1:
        file.Lines.insert(file.Lines.begin() + static_cast<std::ptrdiff_t>(at), Line(random));
        break;
    // Two of the four draws end here, so about half of the changes replace a line.
    default:
        if (file.Lines.empty())
            file.Lines.push_back(Line(random));
        else
            file.Lines[std::min(at, file.Lines.size() - 1)] = Line(random);
    }
}

} // namespace

const std::vector<std::pair<std::string, std::string>>& DatabaseGenerator::Users()
{
    // Write() picks the authors of events from its own list, which names five of these users; a
    // name changed here must be changed there too.
    static const std::vector<std::pair<std::string, std::string>> users{
        {"Admin", ""}, {"Guest", ""}, {"Ann", "ann"}, {"Bob", ""}, {"Chen", "chen123"}, {"Dana", ""}, {"Erik", "erik"}};
    return users;
}

// Works in three steps: creates the projects, plans the files in memory, then plays a shuffled
// stream of events into the writer. Every draw comes from one generator, so adding, dropping or
// moving a draw changes everything after it.
void DatabaseGenerator::Write(const GeneratorOptions& options, const std::filesystem::path& root)
{
    Random random(options.Seed);
    DatabaseWriter writer(root);
    for (const auto& [name, password] : Users())
        writer.AddUser(name, password);
    const std::array<const char*, 5> authors{"Admin", "Ann", "Bob", "Chen", "Dana"};
    // The history starts on 2015-01-05 08:00:00 and spans about three years however many events
    // it holds; each event comes a little while after the one before.
    const std::uint64_t eventCount =
        std::uint64_t{options.Projects} + options.Files + options.Versions + options.Labels + 1;
    // With the default options 94608000 / 416 gives 227423, which is cut to 86400. Each stamp then
    // moves the time on by 43200 to 129599 seconds. The lower bound of 10 still gives at least 5,
    // so times strictly rise.
    const std::uint64_t step = std::clamp<std::uint64_t>(3ULL * 365 * 86400 / eventCount, 10, 86400);
    std::uint32_t time = 1420444800U;
    const auto stamp = [&](std::string comment = {}) {
        time += static_cast<std::uint32_t>(step / 2 + random.Below(step));
        return Stamp{random.Pick(authors), time, std::move(comment)};
    };

    // Projects: a tree that is mostly shallow.
    std::vector<std::string> projects{"$/"};
    // File names by project index, kept in step with projects.
    std::vector<std::set<std::string>> names(1);
    writer.CreateProject("$/", stamp());
    for (unsigned i = 0; i < options.Projects; ++i) {
        // Nearly a third go straight below the root; the others may draw the root as well.
        const std::size_t parent = random.Chance(30) ? 0 : random.Below(projects.size());
        // The running number makes the name unique in the whole database, so no project can hold
        // it twice.
        const std::string name = random.Pick(Words) + std::to_string(i + 1);
        const std::string path = (parent == 0 ? "$/" : projects[parent] + "/") + name;
        writer.CreateProject(path, stamp("Project " + name));
        projects.push_back(path);
        names.emplace_back();
    }

    // Files: a quarter in one flat project and a tenth in another, the rest spread out.
    std::vector<FileState> files(options.Files);
    // Without any project below the root both flat projects are the root. With 10 projects the
    // list has 11 entries and the second flat one is number 5.
    const std::size_t firstFlat = projects.size() > 1 ? 1 : 0;
    const std::size_t secondFlat = projects.size() > 2 ? projects.size() / 2 : firstFlat;
    for (std::size_t i = 0; i < files.size(); ++i) {
        FileState& file = files[i];
        // Of 100 files, 0 to 24 go to the first flat project, 25 to 34 to the second and the other
        // 65 anywhere.
        if (i < files.size() / 4)
            file.Project = firstFlat;
        else if (i < files.size() / 4 + files.size() / 10)
            file.Project = secondFlat;
        else
            file.Project = random.Below(projects.size());
        file.Binary = random.Chance(3);
        const char* extension = file.Binary ? random.Pick(BinaryExtensions) : random.Pick(TextExtensions);
        // The two words are picked in two statements to fix the order of the draws.
        file.Name = random.Pick(Words);
        file.Name += random.Pick(Words) + std::to_string(i + 1) + extension;
        names[file.Project].insert(file.Name);
        const std::size_t lines = 5 + random.Below(80);
        for (std::size_t n = 0; n < lines; ++n)
            file.Lines.push_back(file.Binary ? std::string(16 + random.Below(48), static_cast<char>(random.Below(256)))
                                             : Line(random));
        file.Tokens = 1;
        // The chance comes before the size check, so it is drawn even when there is nowhere to
        // share to.
        file.Share = random.Chance(2) && projects.size() > 1;
        file.Remove = !file.Share && random.Chance(3);
        file.Tokens += (file.Share ? 1U : 0U) + (file.Remove ? 1U : 0U);
    }

    // The events: each file's creation, check-ins and the rest, shuffled; a file's first event is
    // its creation, its last its deletion. Label events are marked with the file count.
    std::vector<std::size_t> events;
    for (std::size_t i = 0; i < files.size(); ++i)
        events.insert(events.end(), files[i].Tokens, i);
    // Versions counts the creations too: 300 versions of 100 files leave 200 check-ins. With fewer
    // versions than files there are none, but every file is still created.
    const std::size_t checkIns = options.Versions > files.size() ? options.Versions - files.size() : 0;
    for (std::size_t n = 0; n < checkIns; ++n) {
        // Some files change often, most seldom.
        const std::size_t hot = random.Below(std::max<std::size_t>(1, files.size() / 20)) * 20;
        // Half of the check-ins go to a file whose index is a multiple of 20: 0, 20, 40, 60 or 80
        // of 100 files.
        const std::size_t i = random.Chance(50) && hot < files.size() ? hot : random.Below(files.size());
        // Without files the draw above gives 0, which is no valid index.
        if (!files.empty()) {
            events.push_back(i);
            ++files[i].Tokens;
        }
    }
    events.insert(events.end(), options.Labels, files.size());
    // A Fisher-Yates shuffle from the end. Events of one file are equal numbers, so the shuffle
    // cannot put its creation after its check-ins: the meaning of each comes from its turn.
    for (std::size_t i = events.size(); i > 1; --i)
        std::swap(events[i - 1], events[random.Below(i)]);

    const auto pathOf = [&](const FileState& file) {
        return (file.Project == 0 ? "$/" : projects[file.Project] + "/") + file.Name;
    };
    unsigned labelNumber = 0;
    std::vector<std::size_t> added;
    for (const std::size_t event : events) {
        if (event == files.size()) {
            ++labelNumber;
            // The first label is "Release 1.1", the ninth "Release 1.9" and the tenth "Release
            // 2.0".
            const std::string label =
                "Release " + std::to_string(1 + labelNumber / 10) + "." + std::to_string(labelNumber % 10);
            // Only files already created can be labelled. When the draw hits a deleted one the
            // label is dropped, so fewer labels than asked for may be written.
            if (!added.empty() && random.Chance(10)) {
                const FileState& file = files[added[random.Below(added.size())]];
                if (!file.Gone)
                    writer.Label(pathOf(file), label, "Tested build", stamp());
            } else {
                const std::size_t project = random.Chance(50) ? 0 : random.Below(projects.size());
                writer.Label(projects[project], label, "Build " + std::to_string(100 + labelNumber), stamp());
            }
            continue;
        }
        FileState& file = files[event];
        // The count before this event: 0 is the creation, 1 the share of a file that has one.
        const unsigned seen = file.Seen++;
        if (seen == 0) {
            // The chance is part of stamp's argument and so is drawn before stamp draws its own
            // numbers, in whatever order AddFile's arguments are evaluated.
            writer.AddFile(pathOf(file), Bytes(file), stamp(random.Chance(60) ? "New " + file.Name : ""), file.Binary);
            added.push_back(event);
        } else if (file.Remove && file.Seen == file.Tokens) {
            writer.Delete(pathOf(file), stamp());
            file.Gone = true;
        } else if (file.Share && seen == 1) {
            // A file is planned for sharing only when there are two projects or more, so the next
            // one, wrapping round, is never its own.
            std::size_t target = random.Below(projects.size());
            if (target == file.Project)
                target = (target + 1) % projects.size();
            if (names[target].insert(file.Name).second)
                writer.Share(pathOf(file), projects[target], stamp());
        } else {
            Change(file, random);
            std::string comment;
            if (random.Chance(70)) {
                comment = std::string(random.Pick(Verbs)) + " ";
                comment += std::string(random.Pick(CodeWords)) + " in " + file.Name;
                if (random.Chance(40))
                    comment += " (bug " + std::to_string(1000 + random.Below(9000)) + ")";
            }
            writer.CheckIn(pathOf(file), Bytes(file), stamp(comment));
        }
    }
    // Until this call the items have no headers and the database has no settings.
    writer.Finish();
}

} // namespace qm::writer
