// SPDX-License-Identifier: MIT
#include "cli/Completions.h"

#include <QRegularExpression>
#include <QStringList>

namespace qm::cli {

// Builds the text of a bash and a zsh completion script from a tool's options. Both builders
// flatten the HelpLayout with OptionsOf and write names with their hyphens through NamesOf. They
// sort the options that take a value the same way: ValueChoices is asked first, then ValueIsFile,
// and what neither recognises is a free value with nothing to offer. Bash gets one function around
// a case on the previous word, zsh a list of _arguments specs. Neither builder keeps state or
// writes a file; the caller gets the script as a string.
QStringList ValueChoices(const QCommandLineOption& option)
{
    const QString value = option.valueName();
    if (!value.contains(u'|'))
        return {};
    QStringList choices;
    for (const QString& word : value.split(u'|')) {
        // A word with a capital is a placeholder and is dropped, so "FILE|NAME" gives an empty
        // list and counts as no choice at all.
        if (word == word.toLower())
            choices += word;
    }
    return choices;
}

bool ValueIsFile(const QString& valueName)
{
    // The whole value name has to match, so "FILE|all" is not a file; its word "all" is offered as
    // a choice instead.
    return valueName == QLatin1String("FILE") || valueName == QLatin1String("SRCSAFE_INI");
}

namespace {

QStringList NamesOf(const QCommandLineOption& option)
{
    QStringList names;
    for (const QString& name : option.names())
        names += (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    return names;
}

// "quillmark-report" as a shell function's name.
QString FunctionName(const QString& program)
{
    // The leading underscore keeps the function apart from the program itself: "quillmark-report"
    // gives _quillmark_report.
    return u'_' + QString(program).replace(u'-', u'_');
}

// A text inside single quotes, for either shell.
QString SingleQuoted(const QString& text)
{
    // No escape works inside single quotes, so each quote closes the text, adds an escaped quote
    // and opens it again: it's becomes 'it'\''s'.
    return u'\'' + QString(text).replace(QStringLiteral("'"), QStringLiteral("'\\''")) + u'\'';
}

// A description as a zsh option's [explanation]: its first clause, with the characters that end
// or split the explanation escaped.
QString ZshExplanation(const QString& description)
{
    QString text = description.section(QRegularExpression(QStringLiteral("[;:(]")), 0, 0).trimmed();
    if (text.endsWith(u','))
        text.chop(1);
    // Backslashes are doubled before the brackets are escaped; the other way round, the
    // backslashes added for the brackets would be doubled too.
    text.replace(u'\\', QStringLiteral("\\\\"));
    text.replace(u'[', QStringLiteral("\\["));
    text.replace(u']', QStringLiteral("\\]"));
    return text;
}

} // namespace

QString BashCompletion(const QString& program, const HelpLayout& layout, bool fileArgument)
{
    const QList<QCommandLineOption> options = OptionsOf(layout);
    QStringList allNames;
    QString cases;
    QStringList freeValues;
    for (const QCommandLineOption& option : options) {
        const QStringList names = NamesOf(option);
        allNames += names;
        // An option without a value needs no case: the word after it is completed like any other.
        if (option.valueName().isEmpty())
            continue;
        const QString pattern = names.join(u'|');
        const QStringList choices = ValueChoices(option);
        if (!choices.isEmpty())
            cases += QStringLiteral("    %1)\n        COMPREPLY=($(compgen -W %2 -- \"$cur\"))\n        return ;;\n")
                         .arg(pattern, SingleQuoted(choices.join(u' ')));
        else if (ValueIsFile(option.valueName()))
            cases += QStringLiteral("    %1)\n        COMPREPLY=($(compgen -f -- \"$cur\"))\n        return ;;\n")
                         .arg(pattern);
        else
            freeValues += names;
    }
    // These options share one case that returns with COMPREPLY empty, so neither files nor option
    // names are offered where a free value is typed. With no such option the case is left out,
    // since an empty pattern is a syntax error in bash.
    if (!freeValues.isEmpty())
        cases += QStringLiteral("    %1)\n        return ;;\n").arg(freeValues.join(u'|'));
    const QString function = FunctionName(program);
    return QStringLiteral("# bash completion for %1, made from its options\n"
                          "%2()\n"
                          "{\n"
                          "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
                          "    COMPREPLY=()\n"
                          "    case $prev in\n"
                          "%3"
                          "    esac\n"
                          "    if [[ $cur == -* ]]; then\n"
                          "        COMPREPLY=($(compgen -W %4 -- \"$cur\"))\n"
                          "        return\n"
                          "    fi\n"
                          "%5"
                          "}\n"
                          "complete -F %2 %1\n")
        .arg(program,
             function,
             cases,
             SingleQuoted(allNames.join(u' ')),
             fileArgument ? QStringLiteral("    COMPREPLY=($(compgen -f -- \"$cur\"))\n") : QString());
}

QString ZshCompletion(const QString& program, const HelpLayout& layout, bool fileArgument)
{
    QString specs;
    for (const QCommandLineOption& option : OptionsOf(layout)) {
        const QStringList names = NamesOf(option);
        // Names of one option exclude each other; --help and --version end the line anyway.
        const QString exclusion = names.size() > 1 ? u'(' + names.join(u' ') + u')' : QString();
        QString value;
        if (!option.valueName().isEmpty()) {
            const QStringList choices = ValueChoices(option);
            // A single space is the _arguments action for a value that is required but has no
            // matches to offer.
            QString action = QStringLiteral(" ");
            if (!choices.isEmpty())
                action = u'(' + choices.join(u' ') + u')';
            else if (ValueIsFile(option.valueName()))
                action = QStringLiteral("_files");
            // Colons separate the fields of a spec, so one inside the value name would end the
            // message early; it becomes a space.
            value = QStringLiteral(":%1:%2").arg(QString(option.valueName()).replace(u':', u' '), action);
        }
        for (const QString& name : names) {
            // A name of two characters is a short one such as "-u", whose value is the next word.
            // The "=" after a long name lets zsh take both --user=NAME and --user NAME.
            const QString form = value.isEmpty() || name.size() == 2 ? name : name + u'=';
            specs +=
                QStringLiteral("    %1 \\\n")
                    .arg(SingleQuoted(exclusion + form + u'[' + ZshExplanation(option.description()) + u']' + value));
        }
    }
    if (fileArgument)
        specs += QStringLiteral("    ':SRCSAFE_INI:_files' \\\n");
    specs.chop(3); // the last line's continuation
    return QStringLiteral("#compdef %1\n# zsh completion for %1, made from its options\n_arguments -s \\\n%2\n")
        .arg(program, specs);
}

} // namespace qm::cli
