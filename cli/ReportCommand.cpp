// SPDX-License-Identifier: MIT
#include "cli/ReportCommand.h"

#include "cli/CommandLine.h"
#include "cli/ExitStatus.h"
#include "cli/OutputCheck.h"
#include "cli/ReportCommandHost.h"
#include "query/ActiveQuery.h"
#include "query/QueryPersistence.h"
#include "query/QuerySummary.h"
#include "report/QueryRefusal.h"
#include "report/ReportRun.h"
#include "results/Format.h"
#include "results/ResultsStore.h"
#include "results/TextFile.h"

#include <QDate>
#include <QFileInfo>

#include <algorithm>
#include <numeric>
#include <optional>

namespace qm::cli {

namespace {

// One end of the query's window, as --after or --before gives it. IsLabel tells which of Label and
// Date was filled in; the other keeps its default value, so DefinitionOf can copy both without
// asking.
struct Bound
{
    bool IsLabel = false;
    QString Label;
    OleDate Date;
};

// The command line after parsing. The optional members keep "not given" apart from every value
// that can be given, because ParseArguments refuses some combinations and RunReportCommand fills
// some gaps from the stored settings.
struct ReportOptions
{
    // Filled in two steps: ParseArguments sets the paths, user and code page, and RunReportCommand
    // adds the password, the date form and the two walk switches once the stored settings are at
    // hand.
    ReportCommandFields Fields;
    std::optional<bool> Recursive;
    std::optional<bool> IgnoreDeleted;
    bool PasswordStdin = false;
    std::optional<query::FindKind> Find;
    std::optional<QString> Match;
    std::optional<QString> By;
    std::optional<Bound> After;
    std::optional<Bound> Before;
    std::optional<int> WithinDays;
    // When this is empty, SortAscending is not used either: column and direction both come from
    // the stored settings.
    std::optional<int> SortColumn;
    bool SortAscending = true;
    results::Format Format = results::Format::Tab;
    results::CsvCells CsvCells = results::CsvCells::Guarded;
    bool IsoDates = false;
    QString OutputPath;
    bool Help = false;
    bool Version = false;
};

} // namespace

// The comparison is exact, so "Last" is refused like any other unknown word.
static query::FindKind FindKindOf(const QString& text)
{
    if (text == QLatin1String("last"))
        return query::FindKind::LastModified;
    if (text == QLatin1String("all"))
        return query::FindKind::AllVersions;
    if (text == QLatin1String("label"))
        return query::FindKind::LabelsContaining;
    if (text == QLatin1String("comment"))
        return query::FindKind::CommentsContaining;
    throw UsageError(QStringLiteral("--find takes last, all, label or comment, not '%1'").arg(text));
}

// Reads a bound for either option; the option's name is passed in only for the error message.
static Bound BoundOf(const QString& option, const QString& text)
{
    Bound bound;
    if (text.startsWith(QLatin1String("label:"))) {
        bound.IsLabel = true;
        // Six is the length of "label:", so "label:Build 1" gives "Build 1". Only this first
        // prefix is cut, and a label may contain further colons.
        bound.Label = text.mid(6);
        return bound;
    }
    // An impossible day such as 2024-02-30 yields an invalid date and is refused along with text
    // in another form.
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        throw UsageError(QStringLiteral("%1 takes a date YYYY-MM-DD or label:TEXT, not '%2'").arg(option, text));
    // The bound stands at midnight, the very start of the named day.
    bound.Date = OleDate::FromDateAndTime(date, QTime(0, 0));
    return bound;
}

// Splits off the direction first and then looks the rest up as a column, so "date:desc" is looked
// up as "date". The column is stored as its index.
static void ParseSort(const QString& text, ReportOptions& options)
{
    QString column = text;
    if (column.endsWith(QLatin1String(":desc"))) {
        options.SortAscending = false;
        column.chop(5);
    } else if (column.endsWith(QLatin1String(":asc"))) {
        column.chop(4);
    }
    for (int index = 0; index < results::ColumnCount; ++index) {
        // A number is compared as text with the index, so "7" names a column but "07" and "+7" do
        // not.
        if (column == QLatin1String(results::ColumnKeys[static_cast<std::size_t>(index)]) ||
            column == QString::number(index)) {
            options.SortColumn = index;
            return;
        }
    }
    throw UsageError(
        QStringLiteral("--sort takes a column (kind, name, path, ver, label, user, date, comment), not '%1'")
            .arg(text));
}

// The texts joined as a sentence lists them: "a, b or c" with "or", "a, b, or c" with ", or".
static QString Listed(const QStringList& texts, const QString& lastSeparator)
{
    QString listed;
    for (qsizetype index = 0; index < texts.size(); ++index) {
        // The separator goes before each text but the first, and the last text gets its own. One
        // text stands alone, and an empty list gives an empty string.
        if (index > 0)
            listed += index + 1 == texts.size() ? lastSeparator : QStringLiteral(", ");
        listed += texts[index];
    }
    return listed;
}

// The names come from the table of formats, so the option's value name and FormatOf's error
// message follow the table when a format is added.
static QStringList FormatNames()
{
    QStringList names;
    for (const results::FormatRow& row : results::Formats())
        names.append(QLatin1String(row.Name));
    return names;
}

// What --format's help says: what each format gives, in the table's order.
static QString FormatDescription()
{
    QStringList phrases;
    for (const results::FormatRow& row : results::Formats())
        phrases.append(QLatin1String(row.HelpLine));
    return Listed(phrases, QStringLiteral(", or "));
}

// The lookup and the list of names in the error both rest on results::Formats, so the message
// offers what the table holds.
static results::Format FormatOf(const QString& text)
{
    if (const std::optional<results::Format> format = results::FormatNamed(text))
        return *format;
    throw UsageError(
        QStringLiteral("--format takes %1, not '%2'").arg(Listed(FormatNames(), QStringLiteral(" or ")), text));
}

// True stands for ISO dates and false for the locale's form, which is also what ParseArguments
// takes when the option is absent.
static bool IsoDatesOf(const QString& text)
{
    if (text == QLatin1String("iso"))
        return true;
    if (text == QLatin1String("locale"))
        return false;
    throw UsageError(QStringLiteral("--date-format takes locale or iso, not '%1'").arg(text));
}

// These options are shared objects: ReportHelp lists them and ParseArguments asks the parser about
// the same ones, so an option's name is spelled only once.
static const QCommandLineOption RecursiveOption(QStringLiteral("recursive"),
                                                QStringLiteral("walk the subprojects too"));
static const QCommandLineOption NoRecursiveOption(QStringLiteral("no-recursive"),
                                                  QStringLiteral("walk only the project's own files"));
static const QCommandLineOption IgnoreDeletedOption(QStringLiteral("ignore-deleted"),
                                                    QStringLiteral("pass deleted files over"));
static const QCommandLineOption IncludeDeletedOption(QStringLiteral("include-deleted"),
                                                     QStringLiteral("list deleted files, as deleted rows"));
static const QCommandLineOption
    FindOption(QStringLiteral("find"),
               QStringLiteral("files last modified, all versions of files modified, modifications whose label "
                              "contains the match text, modifications whose comment contains it"),
               QStringLiteral("last|all|label|comment"));
static const QCommandLineOption MatchOption(QStringLiteral("match"),
                                            QStringLiteral("the text a label or comment must contain (ignoring case)"),
                                            QStringLiteral("TEXT"));
static const QCommandLineOption
    ByOption(QStringLiteral("by"),
             QStringLiteral("whose versions \"last\" and \"all\" report: anyone (the default), me (the --user) or "
                            "the user NAME"),
             QStringLiteral("anyone|me|NAME"));
static const QCommandLineOption
    AfterOption(QStringLiteral("after"),
                QStringLiteral("the window of \"last\" and \"all\": versions from B's day on"),
                QStringLiteral("B"));
static const QCommandLineOption
    BeforeOption(QStringLiteral("before"),
                 QStringLiteral("versions up to B's day, without it; with --after, the window between the two"),
                 QStringLiteral("B"));
static const QCommandLineOption
    WithinDaysOption(QStringLiteral("within-days"),
                     QStringLiteral("instead of --after and --before, the last N whole local days, today included, "
                                    "counted from the report's start"),
                     QStringLiteral("N"));
static const QCommandLineOption
    SortOption(QStringLiteral("sort"),
               QStringLiteral("sort by kind, name, path, ver, label, user, date or comment (or the column's number, "
                              "0 to 7), ascending unless \":desc\" is added; by default as the window was last left"),
               QStringLiteral("COLUMN[:desc]"));
// FormatDescription and FormatNames run while this file's statics are being initialized, so
// results::Formats must not depend on statics of another source file that are themselves set up at
// run time.
static const QCommandLineOption FormatOption(QStringLiteral("format"), FormatDescription(), FormatNames().join(u'|'));
static const QCommandLineOption CsvRawOption(
    QStringLiteral("csv-raw"),
    QStringLiteral("write the cells of the CSV form as they are, for scripts; without it a cell that begins with "
                   "=, +, -, @, a tab or a carriage return gets a leading apostrophe, so that a spreadsheet opens "
                   "it as text and never runs it as a formula"));
static const QCommandLineOption DateFormatOption(
    QStringLiteral("date-format"),
    QStringLiteral("the Date column of the text forms: the locale's short date and time (the default), "
                   "\"5/5/2023 (11:35:17 AM)\" in en_US, or ISO 8601 in the database's local time without a zone, "
                   "\"2023-05-05T11:35:17\", which a spreadsheet reads as a date; JSON always has ISO 8601"),
    QStringLiteral("locale|iso"));
static const QCommandLineOption OutputOption(
    QStringLiteral("output"),
    QStringLiteral("write to FILE (replaced whole, or left as it was when writing fails) instead of standard output"),
    QStringLiteral("FILE"));

// The layout serves two purposes: ComposeHelp prints it, and ParseArguments takes the parser's
// options from it through OptionsOf. A new option must therefore be listed in one of the sections
// here, or the parser will not know it. The layout is built on the first call and kept, so the
// reference stays valid for the rest of the run.
const HelpLayout& ReportHelp()
{
    static const HelpLayout layout{
        QStringLiteral(R"(Usage: quillmark-report --database SRCSAFE_INI [options]

Runs a Quillmark report without the window: the same walk over the project, the same matching
of versions and the same messages, and prints every row found, in the results list's sort
order, to standard output as UTF-8 text with CR LF line ends.
)"),
        {{QStringLiteral("Database:"),
          {SharedOptions::Database, SharedOptions::User, SharedOptions::PasswordStdin, SharedOptions::Encoding},
          QString()},
         {QStringLiteral("What to walk:"),
          {SharedOptions::Project, RecursiveOption, NoRecursiveOption, IgnoreDeletedOption, IncludeDeletedOption},
          QStringLiteral("Without these switches, the walk is as the window was last left (subprojects walked and "
                         "deleted files passed over at first).")},
         {QStringLiteral("The query:"),
          {FindOption, MatchOption, ByOption, AfterOption, BeforeOption, WithinDaysOption},
          QStringLiteral("Without --find, the report runs the stored active query, as the window's Edit Active "
                         "Query dialog left it (with none stored, the last version of every file, by anyone, after 1 "
                         "January 1990); --find builds one from these options instead. A bound B is a date "
                         "YYYY-MM-DD or label:TEXT, the date at which that label was applied; both bounds are "
                         "dates or both are labels.")},
         {QStringLiteral("Output:"),
          {SortOption,
           FormatOption,
           DateFormatOption,
           CsvRawOption,
           OutputOption,
           SharedOptions::Help,
           SharedOptions::Version},
          QString()}},
        QString(),
        {{QStringLiteral("JSON layout:"),
          QStringLiteral(R"(The JSON document; its format member names this layout, whose fields are
only ever added:

  {"format": "quillmark-report/1",
   "database": TEXT, "project": TEXT, "user": TEXT,
   "options": {"recursive": BOOL, "ignoreDeleted": BOOL,
               "sortColumn": KEY, "sortAscending": BOOL},
   "query": {"summary": TEXT,
             "find": "last"|"all"|"label"|"comment", "match": TEXT,
             "by": "anyone"|"me"|"user", "byUser": TEXT|null,
             "window": "after"|"before"|"between"|null,
             "bounds": "date"|"label",
             "after": BOUND|null, "before": BOUND|null},
   "rows": [{"name": TEXT, "path": TEXT, "version": NUMBER|null,
             "label": TEXT, "user": TEXT|null, "date": DATE|null,
             "comment": TEXT,
             "action": "created"|"checked in"|"labeled"|"deleted"|"other",
             "deleted": BOOL}]}

KEY is a --sort column name; DATE is ISO 8601 in the database's local
time without a zone (2006-03-20T14:03:22); BOUND is such a date or a
label's text, as "bounds" says. A deleted row has a null version, user
and date; a query without a window ("last" or "all" without bounds, which
covers every date) has a null "window".
)")}},
        {ExitStatusTable({ExitDone, ExitRefused, ExitUsage, ExitNotWritten}),
         {QStringLiteral("Examples:"),
          {{QStringLiteral("quillmark-report --database /srv/vss/srcsafe.ini --find last"),
            QStringLiteral("the last version of every file, at any time, as tab-delimited text")},
           {QStringLiteral("quillmark-report --database /srv/vss/srcsafe.ini --find all --after 2024-01-01 --by me "
                           "--user ann --password-stdin < password.txt"),
            QStringLiteral("every version Ann made from 1 January 2024 on, the password read from a file")},
           {QStringLiteral("quillmark-report --database /srv/vss/srcsafe.ini --project '$/Web' --find all --after "
                           "'label:Build 1' --format csv --date-format iso --output web.csv"),
            QStringLiteral("every version of $/Web since the label \"Build 1\" was applied, as CSV with ISO dates "
                           "that a spreadsheet sorts")},
           {QStringLiteral("quillmark-report --database /srv/vss/srcsafe.ini --find comment --match 'fixed crash' "
                           "--format json | jq -r '.rows[].path'"),
            QStringLiteral("the paths of the versions whose comment holds \"fixed crash\", through jq")},
           {QStringLiteral("quillmark-report --database /srv/vss/srcsafe.ini --find last || echo \"status $?\""),
            QStringLiteral("a script telling a refused database (1) from a mistyped command (2)")}}}}};
    return layout;
}

// A value option's values converted in the order given, so that each is checked; the last wins.
template <typename Convert>
static auto LastValueOf(const QCommandLineParser& parser, const QCommandLineOption& option, Convert convert)
    -> std::optional<decltype(convert(QString()))>
{
    // Stays empty when the option was not given, which lets callers use value_or or test for its
    // presence.
    std::optional<decltype(convert(QString()))> last;
    // An earlier bad value is not hidden by a later good one: "--within-days 0 --within-days 7"
    // throws at the 0.
    for (const QString& value : parser.values(option))
        last = convert(value);
    return last;
}

// Of a pair of opposite switches, the one given last: true for on, false for off, nothing when
// neither was given.
static std::optional<bool>
LastSwitchOf(const QCommandLineParser& parser, const QCommandLineOption& on, const QCommandLineOption& off)
{
    const QStringList given = parser.optionNames();
    // Searching from the end finds the last switch first: "--recursive --no-recursive" meets
    // no-recursive and answers false.
    for (qsizetype i = given.size() - 1; i >= 0; --i) {
        if (on.names().contains(given[i]))
            return true;
        if (off.names().contains(given[i]))
            return false;
    }
    return std::nullopt;
}

// A count of days, 1 or more, written in decimal digits alone.
static int DaysOf(const QString& text)
{
    bool ok = false;
    const int days = text.toInt(&ok);
    // The digit check is needed beside toInt, which would accept "+7" or surrounding blanks. A
    // number too large for an int leaves ok false and is refused too.
    if (!ok || days < 1 || !std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }))
        throw UsageError(QStringLiteral("--within-days needs a whole number of days, 1 or more: '%1'").arg(text));
    return days;
}

// Turns the arguments into options in two stages: first each value is converted on its own, then
// the options are checked against each other. What these stages refuse is thrown as a UsageError,
// which RunReportCommand turns into a message and an exit status.
static ReportOptions ParseArguments(const QStringList& arguments)
{
    QCommandLineParser parser;
    // Must come before ParseCommandLine, since a QCommandLineParser recognizes only the options
    // added to it.
    parser.addOptions(OptionsOf(ReportHelp()));
    ParseCommandLine(parser, arguments);
    if (!parser.positionalArguments().isEmpty())
        throw UsageError(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().front()));

    ReportOptions options;
    options.Help = parser.isSet(SharedOptions::Help);
    options.Version = parser.isSet(SharedOptions::Version);
    options.Fields.DatabasePath = parser.value(SharedOptions::Database);
    options.Fields.UserName = parser.value(SharedOptions::User);
    options.PasswordStdin = parser.isSet(SharedOptions::PasswordStdin);
    options.Fields.CodePage = EncodingOf(parser);
    options.Fields.ProjectPath = parser.value(SharedOptions::Project);
    options.Recursive = LastSwitchOf(parser, RecursiveOption, NoRecursiveOption);
    options.IgnoreDeleted = LastSwitchOf(parser, IgnoreDeletedOption, IncludeDeletedOption);
    options.Find = LastValueOf(parser, FindOption, FindKindOf);
    // Whether the option was given is recorded apart from its text, so even an empty --match
    // counts as given when it is checked against --find.
    if (parser.isSet(MatchOption))
        options.Match = parser.value(MatchOption);
    if (parser.isSet(ByOption))
        options.By = parser.value(ByOption);
    options.After =
        LastValueOf(parser, AfterOption, [](const QString& text) { return BoundOf(QStringLiteral("--after"), text); });
    options.Before = LastValueOf(
        parser, BeforeOption, [](const QString& text) { return BoundOf(QStringLiteral("--before"), text); });
    options.WithinDays = LastValueOf(parser, WithinDaysOption, DaysOf);
    for (const QString& text : parser.values(SortOption))
        ParseSort(text, options);
    options.Format = LastValueOf(parser, FormatOption, FormatOf).value_or(results::Format::Tab);
    options.IsoDates = LastValueOf(parser, DateFormatOption, IsoDatesOf).value_or(false);
    options.CsvCells = parser.isSet(CsvRawOption) ? results::CsvCells::Raw : results::CsvCells::Guarded;
    options.OutputPath = parser.value(OutputOption);
    // Help and version need no database, so the checks for required options and combinations are
    // passed over. The values above have already been converted, so a bad --find is still an error
    // beside --help.
    if (options.Help || options.Version)
        return options;
    if (options.Fields.DatabasePath.isEmpty())
        throw UsageError(QStringLiteral("--database is missing"));
    if (options.Fields.ProjectPath.isEmpty())
        throw UsageError(QStringLiteral("--project needs a \"$/\" path"));
    // Without --find the stored query runs and these options would have no effect, so they are
    // refused rather than silently ignored.
    if (!options.Find && (options.Match || options.By || options.After || options.Before || options.WithinDays))
        throw UsageError(
            QStringLiteral("--match, --by, --after, --before and --within-days build a query with --find"));
    // Both describe the window, and DefinitionOf can store only one description of it.
    if (options.WithinDays && (options.After || options.Before))
        throw UsageError(QStringLiteral("--within-days takes the place of --after and --before"));
    // A definition has a single TypeFilter for both ends, so a date and a label cannot be mixed.
    if (options.After && options.Before && options.After->IsLabel != options.Before->IsLabel)
        throw UsageError(QStringLiteral("--after and --before must both be dates or both be labels"));
    return options;
}

// The query the options describe, as the Edit Active Query dialog would have stored it.
static query::QueryDefinition DefinitionOf(const ReportOptions& options)
{
    query::QueryDefinition definition;
    // Find must be set before this is called; RunReportCommand tests it first. It also relies on
    // the combinations ParseArguments has refused, above all bounds of two kinds.
    definition.FindFilter = *options.Find;
    definition.MatchLabel = options.Match.value_or(QString());
    const QString by = options.By.value_or(QStringLiteral("anyone"));
    // "anyone" and "me" are matched exactly, so "Me" is taken as a user's name. Which user "me"
    // stands for is not settled here; the definition only records the choice.
    if (by == QLatin1String("anyone")) {
        definition.UserFilter = query::UserKind::Anyone;
    } else if (by == QLatin1String("me")) {
        definition.UserFilter = query::UserKind::Me;
    } else {
        definition.UserFilter = query::UserKind::AnotherCoder;
        definition.OtherUser = by;
    }
    // Either bound will do to tell the kind, since two bounds are known to be of the same kind.
    const Bound* any = options.After ? &*options.After : (options.Before ? &*options.Before : nullptr);
    // Without a bound this gives Label. The branches for --within-days and for any date replace it
    // below, so it stays only for the label and comment searches.
    definition.TypeFilter = any != nullptr && !any->IsLabel ? query::BoundKind::Date : query::BoundKind::Label;
    if (options.After && options.Before) {
        definition.DateFilter = query::DateWindow::Between;
        // Label and date are both copied; TypeFilter tells which one counts, and the other is a
        // default value.
        definition.BetweenLabelAfter = options.After->Label;
        definition.DateBetweenAfter = options.After->Date;
        definition.BetweenLabelBefore = options.Before->Label;
        definition.DateBetweenBefore = options.Before->Date;
    } else if (options.WithinDays) {
        // The count of days is stored as it is, not turned into a date here. For "--within-days 7"
        // the definition holds LastDays, After and 7.
        definition.TypeFilter = query::BoundKind::LastDays;
        definition.DateFilter = query::DateWindow::After;
        definition.WithinDays = *options.WithinDays;
    } else if (options.After) {
        // A single bound goes into its own pair of members, apart from those of the window between
        // two bounds.
        definition.DateFilter = query::DateWindow::After;
        definition.AfterLabel = options.After->Label;
        definition.DateAfter = options.After->Date;
    } else if (options.Before) {
        definition.DateFilter = query::DateWindow::Before;
        definition.BeforeLabel = options.Before->Label;
        definition.DateBefore = options.Before->Date;
    } else if (definition.FindFilter == query::FindKind::LastModified ||
               definition.FindFilter == query::FindKind::AllVersions) {
        // Without bounds, "last" and "all" look at every version there is.
        definition.DateFilter = query::DateWindow::AnyDate;
        definition.TypeFilter = query::BoundKind::Date;
    } else {
        // The others use no window.
        definition.DateFilter = static_cast<query::DateWindow>(-1);
    }
    return definition;
}

static void WriteLine(QIODevice& error, const QString& text)
{
    WriteErrorLine(error, "quillmark-report", text);
}

// Every row of the store, in its order, written to the device as it is rendered.
static void Render(QIODevice& output,
                   const results::ResultsStore& store,
                   const ReportOptions& options,
                   const results::ReportDescription& description)
{
    // RenderTo takes a list of row numbers, so printing everything needs the plain sequence: three
    // rows give 0, 1, 2. An empty store gives an empty list, and RenderTo is still called.
    std::vector<int> rows(static_cast<std::size_t>(store.RowCount()));
    std::iota(rows.begin(), rows.end(), 0);
    results::RenderTo(output, options.Format, description, store, rows, {.Cells = options.CsvCells});
}

// Carries the command from arguments to exit status: parse, gather password and settings, settle
// the query and sort, run the report into a store, then render the store. Output is rendered only
// after the whole run has succeeded, so a refused report writes messages to the error device and
// no rows. The settings in the context may be null, in which case defaults are used.
int RunReportCommand(const QStringList& arguments,
                     QIODevice& input,
                     QIODevice& output,
                     QIODevice& error,
                     const ReportCommandContext& context)
{
    ReportOptions options;
    try {
        options = ParseArguments(arguments);
    } catch (const UsageError& bad) {
        WriteLine(error, bad.Message + QStringLiteral(" (see --help)"));
        return ExitUsage;
    }
    // Answered before the password is read, so asking for help neither prompts nor waits for
    // standard input.
    if (options.Help) {
        output.write(ComposeHelp(ReportHelp()).toUtf8());
        return ExitDone;
    }
    if (options.Version) {
        WriteVersion(output, "quillmark-report");
        return ExitDone;
    }
    options.Fields.IsoDates = options.IsoDates;
    // Read only once the command line has passed its checks, so a mistyped option is reported
    // without first asking for a password.
    options.Fields.Password = ReadPassword(options.PasswordStdin, input, context.AskPassword);

    // The window's last check boxes and sort, or their defaults without a store.
    const auto stored = [&](Setting setting) {
        return context.Settings != nullptr ? context.Settings->GetInt(setting) : DefaultInt(setting);
    };
    // A switch on the command line wins even when it turns something off: --no-recursive gives a
    // present false, which value_or keeps.
    options.Fields.Recursive = options.Recursive.value_or(stored(Setting::Recursive) != 0);
    options.Fields.IgnoreDeleted = options.IgnoreDeleted.value_or(stored(Setting::IgnoreDeleted) != 0);

    results::ReportDescription description;
    // The whole path, so that a report handed on says which database it came from.
    description.DatabasePath = QFileInfo(options.Fields.DatabasePath).absoluteFilePath();
    description.ProjectPath = options.Fields.ProjectPath;
    description.UserName = options.Fields.UserName;
    description.Recursive = options.Fields.Recursive;
    description.IgnoreDeleted = options.Fields.IgnoreDeleted;
    // The query has three sources, in this order: the options when --find is given, the stored
    // active query when there are settings, and otherwise the query of a first start.
    if (options.Find)
        description.Query = DefinitionOf(options);
    else if (context.Settings != nullptr)
        description.Query = query::ActiveQuery(*context.Settings, context.Locale).Definition();
    else
        description.Query = query::FirstStartQuery();
    // The query that runs and the summary below are both made from description.Query, so the
    // description matches what was searched for.
    const query::ReportQuery reportQuery = query::MakeReportQuery(description.Query);
    description.Summary = query::ComposeSummary(description.Query, context.Locale);

    results::ResultsStore store(context.Locale);
    // Column and direction are taken together from one source. A plain "--sort date" is ascending
    // even if the stored direction is descending.
    if (options.SortColumn)
        store.SetSortColumn(*options.SortColumn,
                            options.SortAscending ? results::SortDirection::Ascending
                                                  : results::SortDirection::Descending);
    else
        store.SetSortColumn(stored(Setting::SortColumn),
                            stored(Setting::SortAscending) != 0 ? results::SortDirection::Ascending
                                                                : results::SortDirection::Descending);

    // The host holds what is asked for after the run, the messages and whether the project was
    // found, so it is a named object while ReportRun is only a temporary driving it.
    ReportCommandHost host(options.Fields, reportQuery, context.CreateSession, store);
    const report::ReportOutcome outcome = report::ReportRun(host).RunReport();

    // Checked before the outcome: a single message refuses the report even if the walk went
    // through, and the rows gathered so far are not printed.
    if (!host.Messages().isEmpty()) {
        for (const QString& message : host.Messages())
            WriteLine(error, message);
        return ExitRefused;
    }
    // Here the report stopped without a message. The reason is worked out from the query, and a
    // general sentence stands in when there is none, so the failing status never comes without an
    // explanation.
    if (outcome != report::ReportOutcome::Walked) {
        const QString reason = report::RefusalReason(report::RefusalOf(reportQuery));
        WriteLine(error, reason.isEmpty() ? QStringLiteral("the report did not run") : reason);
        return ExitRefused;
    }
    // The window passes over a path that names nothing; a build script must hear of its typo.
    if (!host.FoundProject()) {
        WriteLine(error, QStringLiteral("project not found: %1").arg(options.Fields.ProjectPath));
        return ExitRefused;
    }
    // An empty --output counts as none and goes to standard output.
    if (options.OutputPath.isEmpty()) {
        Render(output, store, options, description);
        // Render returns nothing, so failed writes to standard output come to light only through
        // this check, which flushes the device and changes the exit status.
        return OutputReached(output, error, "quillmark-report") ? ExitDone : ExitNotWritten;
    }
    // An empty string means the file was written; otherwise it holds the reason. Render is passed
    // in as a callback, so a file gets the same rendering as standard output.
    const QString failure =
        results::WriteTextFile(options.OutputPath, [&](QIODevice& file) { Render(file, store, options, description); });
    if (!failure.isEmpty()) {
        WriteLine(error, QStringLiteral("cannot write %1: %2").arg(options.OutputPath, failure));
        return ExitNotWritten;
    }
    return ExitDone;
}

} // namespace qm::cli
