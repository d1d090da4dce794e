// SPDX-License-Identifier: MIT
#include "cli/AnnotateCommand.h"

#include "cli/CommandLine.h"
#include "cli/HelpText.h"
#include "cli/OutputCheck.h"
#include "results/JsonRendering.h"
#include "sourcesafe/EngineSession.h"
#include "tools/Annotation.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace qm::cli {

// --version names the file's version here; given alone it is the question every tool answers.
static const QCommandLineOption FileVersionOption(
    QStringLiteral("version"),
    QStringLiteral("annotate version N of the file (default its newest version); given alone, --version shows the "
                   "program's version"),
    QStringLiteral("N"));
// The default makes parser.value() give "text" when the option is absent, so ParseArguments needs
// no case for that.
static const QCommandLineOption FormatOption(QStringLiteral("format"),
                                             QStringLiteral("one line for each line of the file, VERSION, USER, DATE "
                                                            "and the line separated by tabs (default); or one JSON "
                                                            "document (below)"),
                                             QStringLiteral("text|json"),
                                             QStringLiteral("text"));

// Also the source of the parser's options: ParseArguments takes them from this layout, so an
// option left out here is neither shown nor accepted.
const HelpLayout& AnnotateHelp()
{
    // A JSON sample stays on one line, as the man page keeps it.
    static const HelpLayout layout{
        QStringLiteral(R"(Usage: quillmark-annotate --database SRCSAFE_INI [options] PATH

Prints one version of the file at the "$/" PATH line by line, each line with the version, user
and date of the check-in that last changed it, worked out from the file's history (the versions
a branched or shared file inherits included), as UTF-8 text. A date is ISO 8601 in the
database's local time without a zone (2006-03-20T14:03:22).
)"),
        {{QStringLiteral("Options:"),
          {SharedOptions::Database,
           SharedOptions::User,
           SharedOptions::PasswordStdin,
           SharedOptions::Encoding,
           FileVersionOption,
           FormatOption,
           SharedOptions::Help},
          QString()}},
        QStringLiteral(R"(The JSON document (its format member names this layout; fields are only ever added):
  {"format": "quillmark-annotate/1", "file": PATH, "version": NUMBER, "lines": [{"version": NUMBER, "user": TEXT, "date": DATE, "line": TEXT}]}
)"),
        {},
        {ExitStatusTable({ExitDone, ExitRefused, ExitUsage, ExitNotWritten}),
         {QStringLiteral("Examples:"),
          {{QStringLiteral("quillmark-annotate --database /srv/vss/srcsafe.ini '$/Web/index.htm'"),
            QStringLiteral("the newest version of $/Web/index.htm, each line with the check-in that last changed it")},
           {QStringLiteral("quillmark-annotate --database /srv/vss/srcsafe.ini --user build --password-stdin "
                           "--version 7 --format json '$/Web/index.htm' < password.txt"),
            QStringLiteral("version 7 of the same file as one JSON document")}}}}};
    return layout;
}

namespace {

enum class OutputFormat
{
    Text,
    Json
};

// What ParseArguments read. When Help or ProgramVersion is set the other fields keep their
// defaults, so both have to be looked at before the rest is used.
struct AnnotateOptions
{
    QString Ini;
    QString User;
    bool PasswordStdin = false;
    QString Encoding;
    // 0 stands for the newest version. A number given on the command line is at least 1, so the
    // two cannot be confused.
    int VersionNumber = 0;
    OutputFormat Format = OutputFormat::Text;
    QString Path;
    bool Help = false;
    bool ProgramVersion = false;
};

// Turns the arguments into checked options or throws UsageError at the first mistake. Nothing here
// opens the database, so a mistake in the command is reported before any password is asked for.
AnnotateOptions ParseArguments(const QStringList& arguments)
{
    AnnotateOptions options;
    // Only the lone argument is the program's question. With "--version 7" the list has two
    // elements, and the parser below reads 7 as the file's version.
    if (arguments == QStringList{QStringLiteral("--version")}) {
        options.ProgramVersion = true;
        return options;
    }
    QCommandLineParser parser;
    parser.addOptions(OptionsOf(AnnotateHelp()));
    ParseCommandLine(parser, arguments);
    // Looked at before the required arguments are checked, so that --help works without --database
    // and PATH. An option the parser does not know is still an error, since parsing came first.
    options.Help = parser.isSet(SharedOptions::Help);
    if (options.Help)
        return options;
    options.Ini = parser.value(SharedOptions::Database);
    options.User = parser.value(SharedOptions::User);
    options.PasswordStdin = parser.isSet(SharedOptions::PasswordStdin);
    options.Encoding = EncodingOf(parser);
    if (parser.isSet(FileVersionOption)) {
        bool number = false;
        // toInt clears number for text that is no integer and for one too large for an int; "0"
        // and "-3" convert but fail the range check.
        options.VersionNumber = parser.value(FileVersionOption).toInt(&number);
        if (!number || options.VersionNumber < 1)
            throw UsageError(
                QStringLiteral("--version takes a version number from 1: %1").arg(parser.value(FileVersionOption)));
    }
    const QString format = parser.value(FormatOption);
    // The comparison is exact: "JSON" is refused as an unknown format.
    if (format == QLatin1String("json"))
        options.Format = OutputFormat::Json;
    else if (format != QLatin1String("text"))
        throw UsageError(QStringLiteral("unknown format: %1").arg(format));
    if (options.Ini.isEmpty())
        throw UsageError(QStringLiteral("--database is missing"));
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        throw UsageError(QStringLiteral("PATH is missing"));
    // A path with a space that was not quoted arrives as two arguments and is stopped here,
    // instead of its first half being looked up.
    if (positional.size() > 1)
        throw UsageError(QStringLiteral("only one PATH may be given"));
    options.Path = positional.front();
    return options;
}

// Relies on CheckInOf having an entry for the version of each line; RunAnnotate gets here only
// after ProblemText came back empty.
void WriteText(const tools::Annotation& annotation, QIODevice& output)
{
    for (const tools::Annotation::Line& line : annotation.Lines()) {
        const tools::Annotation::CheckIn* checkIn = annotation.CheckInOf(line.VersionNumber);
        // User, date and text are filled in by one call, in a single pass, so a "%3" inside a line
        // of the file stays as it is. The text comes last, so tabs in it do not shift the three
        // columns before it.
        output.write(QStringLiteral("%1\t%2\t%3\t%4\n")
                         .arg(line.VersionNumber)
                         .arg(checkIn->User, results::IsoDateTimeText(checkIn->Date), line.Text)
                         .toUtf8());
    }
}

// Builds the whole document in memory before writing it, under the same condition on CheckInOf as
// WriteText.
void WriteJson(const tools::Annotation& annotation, const QString& path, QIODevice& output)
{
    QJsonArray lines;
    for (const tools::Annotation::Line& line : annotation.Lines()) {
        const tools::Annotation::CheckIn* checkIn = annotation.CheckInOf(line.VersionNumber);
        lines.append(QJsonObject{{QStringLiteral("version"), line.VersionNumber},
                                 {QStringLiteral("user"), checkIn->User},
                                 {QStringLiteral("date"), results::IsoDateTimeText(checkIn->Date)},
                                 {QStringLiteral("line"), line.Text}});
    }
    // QJsonObject keeps its keys sorted, so they print as file, format, lines, version whatever
    // the order here. The version is the annotation's own, as the option may hold 0 for the
    // newest.
    const QJsonObject document{{QStringLiteral("format"), QStringLiteral("quillmark-annotate/1")},
                               {QStringLiteral("file"), path},
                               {QStringLiteral("version"), annotation.VersionNumber()},
                               {QStringLiteral("lines"), lines}};
    output.write(QJsonDocument(document).toJson(QJsonDocument::Indented));
}

} // namespace

static const char Program[] = "quillmark-annotate";

// Runs in stages, each ending the command with its own status: arguments, help or version,
// password, then database, file and annotation, and the output last. Exceptions derived from
// std::exception that the database work throws end as one error line and ExitRefused.
int RunAnnotate(const QStringList& arguments,
                QIODevice& input,
                QIODevice& output,
                QIODevice& error,
                const std::function<QString()>& askPassword)
{
    AnnotateOptions options;
    try {
        options = ParseArguments(arguments);
    } catch (const UsageError& bad) {
        WriteErrorLine(error, Program, bad.Message + QStringLiteral(" (see --help)"));
        return ExitUsage;
    }
    if (options.Help) {
        output.write(ComposeHelp(AnnotateHelp()).toUtf8());
        return ExitDone;
    }
    if (options.ProgramVersion) {
        WriteVersion(output, Program);
        return ExitDone;
    }

    // Read only now, so that --help, --version and bad usage neither prompt nor consume the input.
    const QString password = ReadPassword(options.PasswordStdin, input, askPassword);
    // Writes the message and gives the status, so that each refusal below is a single return.
    const auto fail = [&error](const QString& message) {
        WriteErrorLine(error, Program, message);
        return ExitRefused;
    };
    try {
        const std::unique_ptr<sourcesafe::SourceSafeSession> session = sourcesafe::CreateEngineSession();
        // Set before the database is opened, so that it is in place for the texts read from then
        // on.
        session->SetCodePage(options.Encoding);
        session->OpenDatabase(options.Ini, options.User, password);
        std::unique_ptr<sourcesafe::SourceSafeItem> file;
        // A NotFound from this call means the path. It is caught here, leaving file null, because
        // the outer handler takes NotFound to mean a missing version; any other error goes on to
        // that handler.
        try {
            file = session->GetItem(options.Path, false);
        } catch (const sourcesafe::SourceSafeError& failure) {
            if (failure.Code() != sourcesafe::ErrorCode::NotFound)
                throw;
        }
        // A project at this path gets the same answer as no item at all.
        if (!file || file->ItemType() != sourcesafe::SourceSafeItem::File)
            return fail(QStringLiteral("file not found: %1").arg(options.Path));
        const tools::Annotation annotation = tools::Annotation::Compute(*file, options.VersionNumber);
        // An empty text means the annotation can be printed. It is checked before anything is
        // written, so a refusal leaves the output empty.
        const QString problem = annotation.ProblemText(options.Path);
        if (!problem.isEmpty())
            return fail(problem);
        if (options.Format == OutputFormat::Json)
            WriteJson(annotation, options.Path, output);
        else
            WriteText(annotation, output);
        // Asked after the writing, so that output which did not arrive ends in a status of its own
        // and not in ExitDone.
        if (!OutputReached(output, error, Program))
            return ExitNotWritten;
    } catch (const sourcesafe::SourceSafeError& failure) {
        // The file itself was found by now, so with a version asked for this reads, for example,
        // "$/a.txt has no version 99". Without one the error's own text is used.
        if (failure.Code() == sourcesafe::ErrorCode::NotFound && options.VersionNumber > 0)
            return fail(QStringLiteral("%1 has no version %2").arg(options.Path).arg(options.VersionNumber));
        return fail(QString::fromStdString(failure.what()));
    } catch (const std::exception& failure) {
        return fail(QString::fromStdString(failure.what()));
    }
    return ExitDone;
}

} // namespace qm::cli
