// SPDX-License-Identifier: MIT
// Each tool's --help is made from the options its parser takes: every option is listed once, with
// its description, under a heading of its own line, and the text ends with the examples and the
// exit statuses; the completions offer the same options.
#include "cli/AnnotateCommand.h"
#include "cli/Completions.h"
#include "cli/DumpCommand.h"
#include "cli/HelpText.h"
#include "cli/ReportCommand.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <functional>

namespace qm::test {
namespace {

// Holds the help text, the manual page sections and the shell completions of the command-line
// tools against the options their layouts declare. Each entry of the table pairs a tool's name
// with its layout and with a call that runs it with --help on in-memory devices. The parameterized
// tests run once per entry and compare what the tool prints, or what the completion writers
// return, with that layout. One plain test instead composes a small hand-made layout and compares
// the whole result, character by character.
struct Tool
{
    const char* Name;
    // Tests keep the returned reference while they loop over its groups and tables, so the
    // function must return a layout that outlives the call.
    std::function<const cli::HelpLayout&()> Layout;
    std::function<int(QIODevice& input, QIODevice& output, QIODevice& error)> RunHelp;
};

// An entry added here is run through all the TEST_P tests below. Name must be the program's name
// as typed in a shell, because the examples in the help and both completion scripts are searched
// for it.
const Tool Tools[] = {
    {"quillmark-dump",
     cli::DumpHelp,
     [](QIODevice& input, QIODevice& output, QIODevice& error) {
         return cli::RunDump({QStringLiteral("--help")}, input, output, error);
     }},
    {"quillmark-report",
     cli::ReportHelp,
     [](QIODevice& input, QIODevice& output, QIODevice& error) {
         // The context is left at its defaults, with no session factory set here, so --help has to
         // be answered before a database is needed.
         return cli::RunReportCommand({QStringLiteral("--help")}, input, output, error, cli::ReportCommandContext());
     }},
    {"quillmark-annotate",
     cli::AnnotateHelp,
     [](QIODevice& input, QIODevice& output, QIODevice& error) {
         return cli::RunAnnotate({QStringLiteral("--help")}, input, output, error);
     }},
};

QString HelpOf(const Tool& tool)
{
    // The input stays empty, so a tool that tried to read from it would find its end at once.
    // Output and errors go to separate buffers, which lets the test require that help is written
    // to the output alone.
    QBuffer input;
    QBuffer output;
    QBuffer error;
    input.open(QIODevice::ReadOnly);
    output.open(QIODevice::WriteOnly);
    error.open(QIODevice::WriteOnly);
    // EXPECT and not ASSERT: an ASSERT returns without a value, which does not compile in a
    // function that returns a QString. After a failure the text is still returned and the caller's
    // checks run too.
    EXPECT_EQ(tool.RunHelp(input, output, error), 0);
    EXPECT_TRUE(error.data().isEmpty()) << error.data().toStdString();
    return QString::fromUtf8(output.data());
}

class HelpTextTest : public testing::TestWithParam<Tool>
{
};

std::string ToolName(const testing::TestParamInfo<Tool>& tool)
{
    // GoogleTest allows only letters, digits and underscores in a parameter's name, so the dashes
    // go: quillmark-dump becomes quillmarkdump. The results must stay distinct, as duplicate names
    // are refused.
    return QString::fromLatin1(tool.param.Name).remove(u'-').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Tools, HelpTextTest, testing::ValuesIn(Tools), ToolName);

TEST_P(HelpTextTest, EveryOptionOfTheParserIsListedWithItsDescription)
{
    const QString help = HelpOf(GetParam());
    // The descriptions are wrapped, so that only the words and their order must match.
    const QString flowing = help.simplified();
    // Gathers the names over all options of the tool, so a short or long name used by two
    // different options is caught as well.
    QSet<QString> names;
    for (const QCommandLineOption& option : cli::OptionsOf(GetParam().Layout())) {
        const QString synopsis = cli::OptionSynopsis(option);
        SCOPED_TRACE(synopsis.toStdString());
        for (const QString& name : option.names()) {
            EXPECT_FALSE(names.contains(name)) << "two options named " << name.toStdString();
            names.insert(name);
        }
        EXPECT_FALSE(option.description().isEmpty()) << "an option without a description";
        // A short synopsis is followed by a space and its description, a long one by a line break.
        // The two counts are added, so exactly one of the forms must occur, once. The character
        // after the synopsis also keeps an option from matching a longer one that begins with the
        // same text.
        EXPECT_EQ(help.count(QStringLiteral("\n  ") + synopsis + QLatin1Char(' ')) +
                      help.count(QStringLiteral("\n  ") + synopsis + QLatin1Char('\n')),
                  1)
            << help.toStdString();
        // Both sides are reduced to single spaces, so a description broken over several indented
        // lines still matches.
        EXPECT_TRUE(flowing.contains(option.description().simplified())) << help.toStdString();
    }
    EXPECT_TRUE(names.contains(QStringLiteral("help")));
    EXPECT_TRUE(names.contains(QStringLiteral("version")));
    EXPECT_TRUE(help.contains(QStringLiteral("\nExit status:\n  0 ")));
}

// help2man reads a line that ends in a colon as a section, and an indented line that starts
// with a dash as an option: each heading is a line of its own, and each entry starts so.
TEST_P(HelpTextTest, HeadingsAndEntriesHaveTheShapeTheManualPageReads)
{
    const QString help = HelpOf(GetParam());
    for (const cli::OptionGroup& group : GetParam().Layout().Groups) {
        SCOPED_TRACE(group.Heading.toStdString());
        EXPECT_TRUE(group.Heading.endsWith(QLatin1Char(':')));
        // The heading needs a blank line before it and its first option directly below it; any
        // text between the two fails the check.
        EXPECT_TRUE(help.contains(QStringLiteral("\n\n") + group.Heading + QStringLiteral("\n  -")));
    }
    for (const QString& line : help.split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("  -"))) {
            // Only lines that start an option are measured, that is, the synopsis with whatever
            // part of the description shares its line.
            EXPECT_LE(line.size(), 96) << line.toStdString();
        }
    }
}

TEST(HelpTextLayout, DescriptionsWrapAtOneColumnAndLongSynopsesStandAlone)
{
    // The three options cover the three ways to lay out an entry. "  --hashes" is 10 characters
    // and is padded to column 26. The format synopsis with its indent is 42, so its description
    // moves to the next line. The two 40-letter words would need 26 + 40 + 1 + 40 = 107 columns on
    // one line, so the second one wraps.
    const QCommandLineOption shortOne(QStringLiteral("hashes"), QStringLiteral("add hashes"));
    const QCommandLineOption longOne(
        QStringLiteral("format"), QStringLiteral("one two three"), QStringLiteral("tab|formatted|xml|csv|json|html"));
    const QCommandLineOption wordy(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                   QString(40, QLatin1Char('a')) + QLatin1Char(' ') + QString(40, QLatin1Char('b')));
    // The same layout feeds both comparisons below. The help text shows all its parts in this
    // order, while the manual sections hold just the drawing and the table.
    const cli::HelpLayout layout{QStringLiteral("Usage: tool\n"),
                                 {{QStringLiteral("Options:"), {shortOne, longOne, wordy}, QStringLiteral("A note.")}},
                                 QStringLiteral("The end.\n"),
                                 {{QStringLiteral("Drawn:"), QStringLiteral("  {\"a\":  1,\n   \"b\": 2}\n")}},
                                 {{QStringLiteral("Exit status:"),
                                   {{QStringLiteral("0"), QStringLiteral("done")},
                                    {QStringLiteral("tool --long-option value"), QStringLiteral("what it does")}}}}};
    const QString column(26, QLatin1Char(' '));
    EXPECT_EQ(cli::ComposeHelp(layout),
              QStringLiteral("Usage: tool\n\nOptions:\n") + QStringLiteral("  --hashes                add hashes\n") +
                  QStringLiteral("  --format tab|formatted|xml|csv|json|html\n") + column +
                  QStringLiteral("one two three\n") + QStringLiteral("  -h, --help              ") +
                  QString(40, QLatin1Char('a')) + QLatin1Char('\n') + column + QString(40, QLatin1Char('b')) +
                  QStringLiteral("\n\nA note.\n\nThe end.\n\nDrawn:\n  {\"a\":  1,\n   \"b\": 2}\n") +
                  QStringLiteral("\nExit status:\n  0   done\n  tool --long-option value\n      what it does\n"));
    // In the manual page the drawing keeps its lines and spaces, the table is tagged paragraphs,
    // and roff's control characters in either are plain text.
    EXPECT_EQ(cli::ComposeManSections(layout),
              QStringLiteral("[=DRAWN]\n.nf\n  {\"a\":  1,\n   \"b\": 2}\n.fi\n\n"
                             "[=EXIT STATUS]\n.nh\n.TP\n\\fB0\\fR\ndone\n.TP\n\\fBtool \\-\\-long\\-option value\\fR\n"
                             "what it does\n.hy\n\n"));
}

// Each tool's completions offer every option it takes and no other, the words of each choice,
// and files where a value names one.
TEST_P(HelpTextTest, CompletionsOfferExactlyTheOptionsOfTheParser)
{
    const cli::HelpLayout& layout = GetParam().Layout();
    const QString program = QLatin1String(GetParam().Name);
    const QString bash = cli::BashCompletion(program, layout, false);
    const QString zsh = cli::ZshCompletion(program, layout, false);
    // Captures the word list of the first compgen call that is directly followed by a return at
    // this indentation. The spaces and the line breaks are part of the pattern, so a change in the
    // script's formatting has to be followed here.
    const QRegularExpression offered(QStringLiteral("compgen -W '([^']*)' -- \"\\$cur\"\\)\\)\n        return\n"));
    const QRegularExpressionMatch words = offered.match(bash);
    ASSERT_TRUE(words.hasMatch()) << bash.toStdString();
    // Empty parts are kept, so a doubled space in the list would give an empty name and fail the
    // comparison.
    QStringList bashNames = words.captured(1).split(u' ');
    QStringList zshNames;
    // Matches an option entry at the start of a line: an optional list in parentheses, the name,
    // an optional equals sign and the opening bracket. From '(-h --help)--help[ it captures
    // --help. Names are taken to be lower-case letters and dashes.
    const QRegularExpression zshOption(QStringLiteral("^    '(?:\\([^)]*\\))?(-[-a-z]*|-[a-z])=?\\["),
                                       QRegularExpression::MultilineOption);
    for (auto match = zshOption.globalMatch(zsh); match.hasNext();)
        zshNames += match.next().captured(1);
    QStringList expected;
    for (const QCommandLineOption& option : cli::OptionsOf(layout)) {
        // One-letter names get one dash and longer ones two, so h and help become -h and --help.
        for (const QString& name : option.names())
            expected += (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        for (const QString& choice : cli::ValueChoices(option)) {
            SCOPED_TRACE(choice.toStdString());
            // The delimiters on both sides make the choice match as a whole word and not as part
            // of a longer one.
            EXPECT_TRUE(bash.contains(QRegularExpression(QStringLiteral("['| ]") + choice + QStringLiteral("['| ]"))));
            EXPECT_TRUE(zsh.contains(QRegularExpression(QStringLiteral("[( ]") + choice + QStringLiteral("[) ]"))));
        }
        if (cli::ValueIsFile(option.valueName())) {
            // The last name is used as the long one, as in the pair h, help. Its case label must
            // start a line and be followed at once by file completion.
            EXPECT_TRUE(bash.contains(u'\n' + QStringLiteral("    --") + option.names().last() +
                                      QStringLiteral(")\n        COMPREPLY=($(compgen -f")));
            EXPECT_TRUE(zsh.contains(u'[') && zsh.contains(QStringLiteral(":_files'")));
        }
    }
    // The three lists come in different orders, so they are sorted first. Comparing lists and not
    // sets also catches an option offered twice.
    bashNames.sort();
    zshNames.sort();
    expected.sort();
    EXPECT_EQ(bashNames, expected) << bash.toStdString();
    EXPECT_EQ(zshNames, expected) << zsh.toStdString();
    // The function's name has underscores where the program's has dashes: _quillmark_dump for
    // quillmark-dump. The replacement works on a copy, because it changes the string in place and
    // the program's own name is still needed.
    EXPECT_TRUE(
        bash.endsWith(QStringLiteral("complete -F _%1 %2\n").arg(QString(program).replace(u'-', u'_'), program)));
    // The zsh completion system finds the command a script serves by this tag, which must be on
    // the first line.
    EXPECT_TRUE(zsh.startsWith(QStringLiteral("#compdef ") + program + u'\n'));
}

// The examples and the exit statuses are part of each --help.
TEST_P(HelpTextTest, ExamplesAndExitStatusesEndTheText)
{
    const QString help = HelpOf(GetParam());
    EXPECT_TRUE(help.contains(QStringLiteral("\nExamples:\n  ") + QLatin1String(GetParam().Name) + u' '));
    EXPECT_TRUE(help.contains(QStringLiteral("\nExit status:\n  0   done")));
    for (const cli::HelpTable& table : GetParam().Layout().Tables) {
        for (const cli::HelpTableRow& row : table.Rows) {
            SCOPED_TRACE(row.Term.toStdString());
            // Only the term at the start of its line is checked, since its description may follow
            // on the same line or on the next.
            EXPECT_TRUE(help.contains(QStringLiteral("\n  ") + row.Term));
        }
    }
}

} // namespace
} // namespace qm::test
