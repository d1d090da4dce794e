// SPDX-License-Identifier: MIT
// HelpText: a tool's --help made from its parser's own options, so that each option is described
// once, where the parser learns it. The options are listed in groups under a heading, one entry
// each ("  --name VALUE  description"), with the tool's own paragraphs around them; the man pages
// are made from this text, so each heading is a line of its own that ends in a colon.
#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>

#include <vector>

namespace qm::cli {

struct OptionGroup
{
    // "Output:"
    QString Heading;
    // The options in the order they are listed; the parser takes them in the same order.
    QList<QCommandLineOption> Options;
    // A paragraph of its own after the options, or empty.
    QString Note;
};

// Terms each with its meaning: the exit statuses, the examples.
struct HelpTableRow
{
    // "0", or a command as it is typed; never wrapped.
    QString Term;
    QString Text;
};

struct HelpTable
{
    // "Exit status:"
    QString Heading;
    std::vector<HelpTableRow> Rows;
};

// Lines kept as they are, in the man page too: a layout drawn with spaces.
struct HelpBlock
{
    // "JSON layout:"
    QString Heading;
    QString Lines;
};

struct HelpLayout
{
    // The paragraphs before the first group: the usage line and what the tool does.
    QString Introduction;
    std::vector<OptionGroup> Groups;
    // The paragraphs after the last group.
    QString Ending;
    // After the paragraphs, in order: the blocks, then the tables.
    std::vector<HelpBlock> Blocks;
    std::vector<HelpTable> Tables;
};

// Every option of the groups, in order, for the parser.
QList<QCommandLineOption> OptionsOf(const HelpLayout& layout);
// "-h, --help" or "--database SRCSAFE_INI": the option as the help shows it.
QString OptionSynopsis(const QCommandLineOption& option);
// The whole text, each description wrapped to the width at one column.
QString ComposeHelp(const HelpLayout& layout);
// What help2man adds to the page it makes of the text (its --include form): each block and table
// in place of the section help2man would make of it, a block as lines kept as they are and a
// table as tagged paragraphs, so that neither is reflowed.
QString ComposeManSections(const HelpLayout& layout);

} // namespace qm::cli
