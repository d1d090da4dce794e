// SPDX-License-Identifier: MIT
#include "cli/HelpText.h"

#include <QStringList>

namespace qm::cli {

namespace {

// The widest line, and the column every description starts at; a longer synopsis has its
// description on the lines below it.
constexpr qsizetype LineWidth = 96;
constexpr qsizetype DescriptionColumn = 26;
// The column a table's meanings start at; a longer term has its meaning on the lines below it.
constexpr qsizetype TableColumn = 6;

// The words of text on lines that start at the column and end before the width.
QString WrappedAt(const QString& text, qsizetype column)
{
    const QString indent(column, u' ');
    QString wrapped;
    qsizetype lineLength = 0;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (lineLength > 0 && lineLength + 1 + word.size() > LineWidth - column) {
            wrapped += u'\n' + indent;
            lineLength = 0;
        } else if (lineLength > 0) {
            wrapped += u' ';
            ++lineLength;
        }
        wrapped += word;
        lineLength += word.size();
    }
    return wrapped;
}

QString OptionEntry(const QCommandLineOption& option)
{
    QString entry = QStringLiteral("  ") + OptionSynopsis(option);
    if (entry.size() + 2 > DescriptionColumn)
        entry += u'\n' + QString(DescriptionColumn, u' ');
    else
        entry = entry.leftJustified(DescriptionColumn);
    return entry + WrappedAt(option.description(), DescriptionColumn) + u'\n';
}

QString TableEntry(const HelpTableRow& row)
{
    QString entry = QStringLiteral("  ") + row.Term;
    if (entry.size() + 2 > TableColumn)
        entry += u'\n' + QString(TableColumn, u' ');
    else
        entry = entry.leftJustified(TableColumn);
    return entry + WrappedAt(row.Text, TableColumn) + u'\n';
}

// "EXIT STATUS", the section help2man makes of the heading "Exit status:".
QString SectionOf(const QString& heading)
{
    QString section = heading.toUpper();
    if (section.endsWith(u':'))
        section.chop(1);
    return section;
}

// A text as roff shows it: backslashes and hyphens as themselves, and a line that would start
// with a control character kept as text.
QString RoffText(const QString& text)
{
    QStringList lines;
    for (QString line : text.split(u'\n')) {
        line.replace(u'\\', QStringLiteral("\\e"));
        line.replace(u'-', QStringLiteral("\\-"));
        if (line.startsWith(u'.') || line.startsWith(u'\''))
            line.prepend(QStringLiteral("\\&"));
        lines += line;
    }
    return lines.join(u'\n');
}

} // namespace

QList<QCommandLineOption> OptionsOf(const HelpLayout& layout)
{
    QList<QCommandLineOption> options;
    for (const OptionGroup& group : layout.Groups)
        options += group.Options;
    return options;
}

QString OptionSynopsis(const QCommandLineOption& option)
{
    QStringList names;
    for (const QString& name : option.names())
        names += (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    QString synopsis = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        synopsis += u' ' + option.valueName();
    return synopsis;
}

QString ComposeHelp(const HelpLayout& layout)
{
    QString text = layout.Introduction;
    for (const OptionGroup& group : layout.Groups) {
        text += u'\n' + group.Heading + u'\n';
        for (const QCommandLineOption& option : group.Options)
            text += OptionEntry(option);
        if (!group.Note.isEmpty())
            text += u'\n' + WrappedAt(group.Note, 0) + u'\n';
    }
    if (!layout.Ending.isEmpty())
        text += u'\n' + layout.Ending;
    for (const HelpBlock& block : layout.Blocks)
        text += u'\n' + block.Heading + u'\n' + block.Lines;
    for (const HelpTable& table : layout.Tables) {
        text += u'\n' + table.Heading + u'\n';
        for (const HelpTableRow& row : table.Rows)
            text += TableEntry(row);
    }
    return text;
}

QString ComposeManSections(const HelpLayout& layout)
{
    QString text;
    for (const HelpBlock& block : layout.Blocks) {
        QString lines = block.Lines;
        if (lines.endsWith(u'\n'))
            lines.chop(1);
        text += QStringLiteral("[=%1]\n.nf\n%2\n.fi\n\n").arg(SectionOf(block.Heading), RoffText(lines));
    }
    for (const HelpTable& table : layout.Tables) {
        // Commands are not hyphenated where they wrap.
        text += QStringLiteral("[=%1]\n.nh\n").arg(SectionOf(table.Heading));
        for (const HelpTableRow& row : table.Rows)
            text += QStringLiteral(".TP\n\\fB%1\\fR\n%2\n").arg(RoffText(row.Term), RoffText(row.Text));
        text += QStringLiteral(".hy\n\n");
    }
    return text;
}

} // namespace qm::cli
