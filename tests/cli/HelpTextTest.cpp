// Each tool's --help is made from the options its parser takes: every option is listed once, with
// its description, under a heading of its own line, and the text ends with the exit statuses.
#include "cli/AnnotateCommand.h"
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

struct Tool
{
    const char* Name;
    std::function<const cli::HelpLayout&()> Layout;
    std::function<int(QIODevice& input, QIODevice& output, QIODevice& error)> RunHelp;
};

const Tool Tools[] = {
    {"quillmark-dump",
     cli::DumpHelp,
     [](QIODevice& input, QIODevice& output, QIODevice& error) {
         return cli::RunDump({QStringLiteral("--help")}, input, output, error);
     }},
    {"quillmark-report",
     cli::ReportHelp,
     [](QIODevice& input, QIODevice& output, QIODevice& error) {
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
    QBuffer input;
    QBuffer output;
    QBuffer error;
    input.open(QIODevice::ReadOnly);
    output.open(QIODevice::WriteOnly);
    error.open(QIODevice::WriteOnly);
    EXPECT_EQ(tool.RunHelp(input, output, error), 0);
    EXPECT_TRUE(error.data().isEmpty()) << error.data().toStdString();
    return QString::fromUtf8(output.data());
}

class HelpTextTest : public testing::TestWithParam<Tool>
{
};

std::string ToolName(const testing::TestParamInfo<Tool>& tool)
{
    return QString::fromLatin1(tool.param.Name).remove(u'-').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Tools, HelpTextTest, testing::ValuesIn(Tools), ToolName);

TEST_P(HelpTextTest, EveryOptionOfTheParserIsListedWithItsDescription)
{
    const QString help = HelpOf(GetParam());
    // The descriptions are wrapped, so that only the words and their order must match.
    const QString flowing = help.simplified();
    QSet<QString> names;
    for (const QCommandLineOption& option : cli::OptionsOf(GetParam().Layout())) {
        const QString synopsis = cli::OptionSynopsis(option);
        SCOPED_TRACE(synopsis.toStdString());
        for (const QString& name : option.names()) {
            EXPECT_FALSE(names.contains(name)) << "two options named " << name.toStdString();
            names.insert(name);
        }
        EXPECT_FALSE(option.description().isEmpty()) << "an option without a description";
        EXPECT_EQ(help.count(QStringLiteral("\n  ") + synopsis + QLatin1Char(' ')) +
                      help.count(QStringLiteral("\n  ") + synopsis + QLatin1Char('\n')),
                  1)
            << help.toStdString();
        EXPECT_TRUE(flowing.contains(option.description().simplified())) << help.toStdString();
    }
    EXPECT_TRUE(names.contains(QStringLiteral("help")));
    EXPECT_TRUE(names.contains(QStringLiteral("version")));
    EXPECT_TRUE(help.contains(QStringLiteral("\nExit status: 0 ")));
}

// help2man reads a line that ends in a colon as a section, and an indented line that starts
// with a dash as an option: each heading is a line of its own, and each entry starts so.
TEST_P(HelpTextTest, HeadingsAndEntriesHaveTheShapeTheManualPageReads)
{
    const QString help = HelpOf(GetParam());
    for (const cli::OptionGroup& group : GetParam().Layout().Groups) {
        SCOPED_TRACE(group.Heading.toStdString());
        EXPECT_TRUE(group.Heading.endsWith(QLatin1Char(':')));
        EXPECT_TRUE(help.contains(QStringLiteral("\n\n") + group.Heading + QStringLiteral("\n  -")));
    }
    for (const QString& line : help.split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("  -"))) {
            EXPECT_LE(line.size(), 96) << line.toStdString();
        }
    }
}

TEST(HelpTextLayout, DescriptionsWrapAtOneColumnAndLongSynopsesStandAlone)
{
    const QCommandLineOption shortOne(QStringLiteral("hashes"), QStringLiteral("add hashes"));
    const QCommandLineOption longOne(
        QStringLiteral("format"), QStringLiteral("one two three"), QStringLiteral("tab|formatted|xml|csv|json|html"));
    const QCommandLineOption wordy(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                   QString(40, QLatin1Char('a')) + QLatin1Char(' ') + QString(40, QLatin1Char('b')));
    const cli::HelpLayout layout{QStringLiteral("Usage: tool\n"),
                                 {{QStringLiteral("Options:"), {shortOne, longOne, wordy}, QStringLiteral("A note.")}},
                                 QStringLiteral("Exit status: 0.\n")};
    const QString column(26, QLatin1Char(' '));
    EXPECT_EQ(cli::ComposeHelp(layout),
              QStringLiteral("Usage: tool\n\nOptions:\n") + QStringLiteral("  --hashes                add hashes\n") +
                  QStringLiteral("  --format tab|formatted|xml|csv|json|html\n") + column +
                  QStringLiteral("one two three\n") + QStringLiteral("  -h, --help              ") +
                  QString(40, QLatin1Char('a')) + QLatin1Char('\n') + column + QString(40, QLatin1Char('b')) +
                  QStringLiteral("\n\nA note.\n\nExit status: 0.\n"));
}

} // namespace
} // namespace qm::test
