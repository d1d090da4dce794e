// SPDX-License-Identifier: MIT
#include "sourcesafe/writer/WriteDatabaseCommand.h"

#include "sourcesafe/writer/DatabaseGenerator.h"
#include "sourcesafe/writer/HistoryReader.h"
#include "sourcesafe/writer/WriterError.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>

namespace qm::writer {

// Turns the command-line arguments into one call of either HistoryReader::Write or
// DatabaseGenerator::Write and reports the outcome as an exit status. The work runs in two stages,
// each with its own try block: parsing throws UsageError, which ends in status 2, and writing
// throws exceptions derived from std::exception, which end in status 1. The mode and the folder
// are checked before the second stage starts, so bad arguments end the run before either writer is
// called. Help goes to output and complaints go to error.
static const char HelpText[] =
    R"(Usage: qm-write-database --history FILE OUTDIR
       qm-write-database --generate [--projects P] [--files F] [--versions V] [--labels L] [--seed S] OUTDIR

Writes a new SourceSafe 6 database into OUTDIR, which must be empty or missing.
  --history FILE   follow the history language in FILE (UTF-8; see HistoryReader.h)
  --generate       make up a database shaped like real ones; the same options give the
                   same bytes. Defaults: 10 projects, 100 files, 300 versions, 5 labels,
                   seed 1. Users: Admin and Guest with empty passwords, Ann (ann),
                   Bob, Chen (chen123), Dana, Erik (erik).
  --help           show this text
Exit status: 0 written, 1 the database could not be written, 2 bad arguments.
)";

namespace {

// Does not derive from std::exception, so the handler of the writing stage would not catch it:
// throw it only while the arguments are parsed.
struct UsageError
{
    std::string Message;
};

unsigned Number(const std::string& option, const std::string& text)
{
    unsigned value = 0;
    // from_chars stops at the first character that is no digit, hence the check of end: "12x"
    // gives 12 with end at the x and is refused. Empty text, a sign, a leading space and a number
    // too large for unsigned set failure.
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure != std::errc() || end != text.data() + text.size())
        throw UsageError{option + " needs a whole number, not '" + text + "'"};
    return value;
}

} // namespace

int RunWriteDatabase(const std::vector<std::string>& arguments, std::ostream& output, std::ostream& error)
{
    std::optional<std::string> history;
    bool generate = false;
    GeneratorOptions options;
    std::optional<std::string> outDir;
    try {
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            const std::string& argument = arguments[i];
            // Moves i onto the value, so the loop's next step passes it by. The value is taken as
            // it stands: "--history --generate" reads a file named "--generate".
            const auto value = [&]() -> const std::string& {
                if (i + 1 >= arguments.size())
                    throw UsageError{argument + " needs a value"};
                return arguments[++i];
            };
            if (argument == "--help" || argument == "-h") {
                output << HelpText;
                return 0;
            }
            if (argument == "--history")
                history = value();
            else if (argument == "--generate")
                generate = true;
            else if (argument == "--projects")
                options.Projects = Number(argument, value());
            else if (argument == "--files")
                options.Files = Number(argument, value());
            else if (argument == "--versions")
                options.Versions = Number(argument, value());
            else if (argument == "--labels")
                options.Labels = Number(argument, value());
            else if (argument == "--seed")
                options.Seed = Number(argument, value());
            else if (argument.rfind("--", 0) == 0)
                throw UsageError{"unknown option " + argument};
            else if (outDir)
                throw UsageError{"only one OUTDIR may be given"};
            else
                outDir = argument;
        }
        // Equal means that neither mode was given (false, false) or both were (true, true).
        if (history.has_value() == generate)
            throw UsageError{"give either --history FILE or --generate"};
        if (!outDir)
            throw UsageError{"OUTDIR is missing"};
    } catch (const UsageError& bad) {
        error << "qm-write-database: " << bad.Message << " (see --help)\n";
        return 2;
    }

    try {
        if (history) {
            std::ifstream in(*history, std::ios::binary);
            if (!in)
                throw WriterError("cannot read " + *history);
            std::ostringstream text;
            // An empty file inserts nothing and sets the failbit of text, but str() still returns
            // the empty string.
            text << in.rdbuf();
            HistoryReader::Write(text.str(), *outDir);
        } else {
            DatabaseGenerator::Write(options, *outDir);
        }
    } catch (const std::exception& failure) {
        error << "qm-write-database: " << failure.what() << "\n";
        return 1;
    }
    return 0;
}

} // namespace qm::writer
