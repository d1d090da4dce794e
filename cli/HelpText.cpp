#include "cli/HelpText.h"

#include <QStringList>

namespace qm::cli {

namespace {

// The widest line, and the column every description starts at; a longer synopsis has its
// description on the lines below it.
constexpr qsizetype LineWidth = 96;
constexpr qsizetype DescriptionColumn = 26;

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
    return text;
}

} // namespace qm::cli
