// SPDX-License-Identifier: MIT
// The report and the dump at scale. Writes, once per build folder, three databases with the
// generator: the base one (20,000 files in 300 projects, a quarter of them in one flat project,
// 1,000,000 versions, 100 labels), the same at half and at double the files and versions, and
// one of 600,000 versions for a search of a label bound; with --large, one of four times the
// base too (80,000 files, 4,000,000 versions).
// Then measures, in one run, what shows whether the engine and the report stay linear and
// bounded as a database grows, each figure beside the goal it should meet:
//   qm_scale_benchmark [--large] [DATA_FOLDER]   (default: scale-databases in the build folder)
// One round of each (two of the in-process reports); the engine's read is
// qm_read_database_benchmark's own, run as a process.
#include "app/CQuillmarkDlg.h"
#include "app/UserPrompts.h"
#include "benchmarks/AllVersionsReport.h"
#include "benchmarks/Sha256Cost.h"
#include "cli/InMemoryRun.h"
#include "common/SettingsStore.h"
#include "query/QueryDefinition.h"
#include "query/QueryPersistence.h"
#include "resources/MainDialogTable.h"
#include "sourcesafe/EngineSession.h"
#include "sourcesafe/ProjectTree.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

// Turns each database size into the path of a srcsafe.ini, measures the programs and classes
// against those paths, and prints the figures with their verdicts after the runs. Child programs
// go through one runner that reports time, success and peak memory, while the tree, the window and
// one of the report measurements run inside this process. The order of calls in main matters,
// because memory held by this process and files held in the page cache would alter later figures.
// A report or dump program that fails ends the run with status 1 and an exception with status 2; a
// goal that is not met is printed as such and leaves the status at 0.
extern char** environ;

namespace {

using namespace qm;

struct DatabaseSize
{
    // Serves as the folder name, as the key of main's maps and as the printed label, so two sizes
    // must not share one.
    const char* Name;
    unsigned Files;
    unsigned Versions;
};

// After a change to these counts or to the sizes below, the old folders and their markers have to
// be deleted: EnsureDatabase looks for a database by its name alone and would go on using the old
// one.
constexpr unsigned Projects = 300;
constexpr unsigned Labels = 100;
// Each size holds 50 versions a file (500,000 / 10,000 as well as 4,000,000 / 80,000), so that the
// databases differ in scale and not in the depth of their histories.
constexpr DatabaseSize Half{"half", 10000, 500000};
constexpr DatabaseSize Base{"base", 20000, 1000000};
constexpr DatabaseSize Double{"double", 40000, 2000000};
constexpr DatabaseSize LabelBound{"label", 12000, 600000};
constexpr DatabaseSize Large{"large", 80000, 4000000};
// Applied late, so that the search for it reads every file and few versions follow it.
const QString LateLabel = QStringLiteral("Release 10.9");
const QString User = QStringLiteral("Admin");

double Milliseconds(qint64 nanoseconds)
{
    return static_cast<double>(nanoseconds) / 1e6;
}

qint64 FolderBytes(const QString& folder)
{
    qint64 bytes = 0;
    // Hidden entries count too; leaving out "." and ".." is what lets the recursion end.
    for (const QFileInfo& entry :
         QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        bytes += entry.isDir() ? FolderBytes(entry.filePath()) : entry.size();
    return bytes;
}

struct ProcessRun
{
    // Stays false when the program cannot be started or waited for; true needs a normal exit with
    // status 0.
    bool Ok = false;
    double Milliseconds = 0;
    double PeakMegabytes = 0; // the largest resident set the process reached
    QByteArray Output;
};

// Runs a program with standard input from /dev/null and a private settings folder, its output
// kept or thrown away; the time and the peak memory come from the kernel's account of the child.
ProcessRun RunProcess(const QString& program, const QStringList& arguments, bool keepOutput)
{
    ProcessRun run;
    // Holds the child's output and error files and serves as its settings folder. It is deleted on
    // return, so both files have to be read before that.
    QTemporaryDir scratch;
    const std::string outputPath = keepOutput ? scratch.filePath(QStringLiteral("out")).toStdString() : "/dev/null";
    const std::string errorPath = scratch.filePath(QStringLiteral("err")).toStdString();

    // Owns the characters that argv points to. All texts are added before the first pointer is
    // taken, since a growing vector moves its strings and would leave earlier pointers dangling.
    std::vector<std::string> texts{program.toStdString()};
    for (const QString& argument : arguments)
        texts.push_back(argument.toStdString());
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    // The private folder goes in first and the inherited variable is left out below, so that the
    // child sees exactly one value for the name.
    std::vector<std::string> environment{"XDG_CONFIG_HOME=" + scratch.path().toStdString()};
    for (char** variable = environ; *variable != nullptr; ++variable) {
        // A prefix test: rfind from position 0 can match only at the start. The "=" belongs to the
        // prefix, so a variable whose name merely begins the same way is passed on.
        if (std::string(*variable).rfind("XDG_CONFIG_HOME=", 0) != 0)
            environment.emplace_back(*variable);
    }
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    // The child gets these three files as descriptors 0, 1 and 2 before the program starts; this
    // process's own streams are not touched.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    QElapsedTimer timer;
    // Started before the spawn and read after the wait, so the figure is wall-clock time that
    // includes loading the program and its exit.
    timer.start();
    pid_t child = 0;
    // Takes a path and does not search PATH. An error comes back as the return value, not through
    // errno.
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        return run;
    }
    int status = 0;
    struct rusage usage
    {
    };
    // Waiting with wait4 gives the usage of this one child; RUSAGE_CHILDREN would give the largest
    // peak among all children waited for so far.
    if (::wait4(child, &status, 0, &usage) != child)
        return run;
    run.Milliseconds = Milliseconds(timer.nsecsElapsed());
    // Linux gives ru_maxrss in units of 1024 bytes, so 153,600 becomes 150.
    run.PeakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    // A child killed by a signal has no exit status, so WIFEXITED is asked first and a crash
    // counts as a failure.
    run.Ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // Read after the time was taken, so that loading a large output does not count as the
    // program's work.
    if (keepOutput) {
        QFile output(QString::fromStdString(outputPath));
        if (output.open(QIODevice::ReadOnly))
            run.Output = output.readAll();
    }
    if (!run.Ok) {
        QFile errors(QString::fromStdString(errorPath));
        errors.open(QIODevice::ReadOnly);
        std::fprintf(stderr, "%s ended badly: %s\n", argv[0], errors.readAll().constData());
    }
    return run;
}

// The database of that size below folder, written by the generator (in a process of its own,
// so that this one stays small) unless an earlier run finished writing it
// (a marker written last tells); its srcsafe.ini.
QString EnsureDatabase(const QString& folder, const DatabaseSize& size)
{
    const QString root = folder + QLatin1Char('/') + QLatin1String(size.Name);
    // Lies beside the database folder, as base.complete next to base, so that it is no part of the
    // database and clearing the folder does not touch it.
    const QString marker = root + QStringLiteral(".complete");
    if (!QFile::exists(marker)) {
        // Without a marker, whatever is there comes from a run that did not finish, so the
        // generator starts from nothing.
        QDir(root).removeRecursively();
        std::printf("writing the %s database (%u files, %u versions) to %s\n",
                    size.Name,
                    size.Files,
                    size.Versions,
                    qPrintable(root));
        // Writing can take long, and a redirected stdout would otherwise hold the message back
        // until later.
        std::fflush(stdout);
        const auto number = [](unsigned value) { return QString::number(value); };
        const ProcessRun written = RunProcess(QStringLiteral(QM_WRITE_DATABASE_PROGRAM),
                                              {QStringLiteral("--generate"),
                                               QStringLiteral("--projects"),
                                               number(Projects),
                                               QStringLiteral("--files"),
                                               number(size.Files),
                                               QStringLiteral("--versions"),
                                               number(size.Versions),
                                               QStringLiteral("--labels"),
                                               number(Labels),
                                               root},
                                              false);
        // Thrown before the marker exists, so the next run clears the folder and writes the
        // database again.
        if (!written.Ok)
            throw std::runtime_error("cannot write " + root.toStdString());
        // Only the marker's existence is checked, so opening it for writing, which creates it
        // empty, is enough.
        QFile done(marker);
        if (!done.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write " + marker.toStdString());
    }
    return root + QStringLiteral("/srcsafe.ini");
}

struct EngineRead
{
    // The three times are in milliseconds, as the benchmark program prints them; the size is
    // turned into bytes on parsing.
    double Raw = 0;
    double Metadata = 0;
    double Contents = 0;
    double ContentBytes = 0; // of every version's content
};

std::optional<EngineRead> ReadThroughEngine(const QString& ini)
{
    const ProcessRun run =
        RunProcess(QStringLiteral(QM_READ_DATABASE_BENCHMARK), {ini, User, QStringLiteral("1")}, true);
    if (!run.Ok)
        return std::nullopt;
    // Finds the line that begins with the name, followed by blanks, a number and "ms": "metadata
    // 1234.5 ms" gives 1234.5. The multiline option lets ^ match at each line start. Without a
    // match the capture is empty and the result is 0, which the check below rejects.
    const auto figure = [&](const char* name) {
        const QRegularExpression line(QStringLiteral("^%1\\s+([0-9.]+) ms").arg(QLatin1String(name)),
                                      QRegularExpression::MultilineOption);
        return line.match(QString::fromUtf8(run.Output)).captured(1).toDouble();
    };
    const QRegularExpression contentBytes(QStringLiteral("contents \\(([0-9.]+) MB\\)"));
    // The order of these values must follow the fields of EngineRead. The size is printed in
    // megabytes of a million bytes, so "contents (812.5 MB)" becomes 812,500,000.
    EngineRead read{figure("raw read"),
                    figure("metadata"),
                    figure("contents"),
                    contentBytes.match(QString::fromUtf8(run.Output)).captured(1).toDouble() * 1e6};
    // Besides catching a missing line, this keeps zero out of the ratios in main, which divide by
    // the raw and metadata times.
    if (read.Raw <= 0 || read.Metadata <= 0 || read.Contents <= 0)
        return std::nullopt;
    return read;
}

struct CommandReport
{
    double Milliseconds = 0;
    // Counted as line ends in the output, here and for the runs as a process, so the figures of
    // both are comparable.
    qint64 Rows = 0;
};

// quillmark-report in-process, its rows kept in memory as tab-delimited text.
CommandReport ReportInProcess(const QStringList& arguments)
{
    cli::ReportCommandContext context;
    context.CreateSession = sourcesafe::CreateEngineSession;
    QElapsedTimer timer;
    timer.start();
    const cli::InMemoryRun run = cli::RunReportInMemory(arguments, context);
    // Values in braces are evaluated from left to right, so the clock is read before the line ends
    // are counted and the counting is not timed.
    CommandReport report{Milliseconds(timer.nsecsElapsed()), run.Output.count('\n')};
    if (run.Status != cli::ExitDone)
        throw std::runtime_error("quillmark-report failed: " + run.Errors.toStdString());
    return report;
}

// The main window with the longest time during its report in which it dispatched no events
// noted: Stop and the window answer only when a pump dispatches them. A timer of no interval
// fires at every dispatch.
class PumpGapWindow : public app::CQuillmarkDlg
{
public:
    PumpGapWindow(SettingsStore& store, sourcesafe::SessionFactory factory) : CQuillmarkDlg(store, std::move(factory))
    {
        m_Ticker.setInterval(0);
        QObject::connect(&m_Ticker, &QTimer::timeout, [this] {
            // The gap that ends the run (the final sort, the end of the run) counts too.
            const qint64 now = m_Clock.nsecsElapsed();
            // Looking at the state of the last dispatch too catches the closing gap: if the last
            // dispatch during the report came at 400 ms and the next at 430 ms, after its end,
            // those 30 ms count. Time between two dispatches outside a report does not.
            if (Reporting() || m_ReportingAtLastDispatch)
                LongestGap = std::max(LongestGap, now - m_LastDispatch);
            m_LastDispatch = now;
            m_ReportingAtLastDispatch = Reporting();
        });
    }

    // In nanoseconds, like SortTime; ReportInWindow converts both to milliseconds.
    qint64 LongestGap = 0;
    int Pumps = 0;
    qint64 SortTime = 0;

    bool PumpMessages() override
    {
        // Counts the call and leaves the work to the base class, so the report behaves as in the
        // plain window.
        ++Pumps;
        return CQuillmarkDlg::PumpMessages();
    }
    void SortResults() override
    {
        const qint64 start = m_Clock.nsecsElapsed();
        CQuillmarkDlg::SortResults();
        // Overwritten by each sort, so after a report it holds the time of the last one.
        SortTime = m_Clock.nsecsElapsed() - start;
    }
    void StartClock()
    {
        m_Clock.start();
        // Zero matches the clock just restarted. With the flag below set to true, the time up to
        // the first dispatch counts as a gap, even if the report has already ended by then.
        m_LastDispatch = 0;
        m_ReportingAtLastDispatch = true;
        m_Ticker.start();
    }
    void StopClock() { m_Ticker.stop(); }

private:
    QElapsedTimer m_Clock;
    QTimer m_Ticker;
    qint64 m_LastDispatch = 0;
    bool m_ReportingAtLastDispatch = false;
};

struct WindowReport
{
    double Milliseconds = 0;
    double LongestGap = 0;
    double Sort = 0;
    int Rows = 0;
    int Pumps = 0;
};

void WriteAllVersionsSettings(SettingsStore& store, const QString& ini)
{
    // Fixes the user, which gives the function the two-parameter form that ReportInWindow takes as
    // a pointer.
    benchmarks::WriteAllVersionsSettings(store, ini, User);
}

// Every version after the late label, as stored settings and as quillmark-report's options.
void WriteLabelBoundSettings(SettingsStore& store, const QString& ini)
{
    // The common settings are written first and loaded back, so that the stored query differs from
    // the all-versions one in just the three fields set here.
    benchmarks::WriteAllVersionsSettings(store, ini, User);
    query::QueryDefinition definition;
    query::LoadQuery(definition, store);
    definition.TypeFilter = query::BoundKind::Label;
    definition.DateFilter = query::DateWindow::After;
    definition.AfterLabel = LateLabel;
    query::StoreQuery(definition, store);
}

QStringList LabelBoundArguments(const QString& ini)
{
    QStringList arguments = benchmarks::AllVersionsArguments(ini, User);
    // Replaces the value that follows --after, so the shared argument list must contain that
    // option with a value behind it.
    arguments[arguments.indexOf(QStringLiteral("--after")) + 1] = QStringLiteral("label:") + LateLabel;
    return arguments;
}

// The report of the stored settings written by writeSettings, in the window.
std::optional<WindowReport>
ReportInWindow(const QString& ini, void (*writeSettings)(SettingsStore&, const QString&) = WriteAllVersionsSettings)
{
    // Folder, settings, store and window are declared in the order in which each needs the one
    // before; destruction runs backwards, so the window goes while its store still exists.
    QTemporaryDir folder;
    QSettings settings(folder.filePath(QStringLiteral("Quillmark.conf")), QSettings::IniFormat);
    SettingsStore store(settings);
    writeSettings(store, ini);
    const app::UserPrompts::Script prompts;
    PumpGapWindow window(store, sourcesafe::CreateEngineSession);
    window.resize(1024, 768);
    window.show();
    // A message among the prompts, now or after the report, means that something went wrong, and
    // the run gives no figures.
    if (!QTest::qWaitForWindowExposed(&window) || !prompts.Messages.empty())
        return std::nullopt;
    QElapsedTimer timer;
    // Must come before the command: it starts the ticker whose dispatches measure the gaps.
    window.StartClock();
    timer.start();
    window.RouteCommand(resources::IdReport);
    // Lets the ticker fire once more after the command returns, which records the gap that ends
    // the run; stopping the clock first would lose it.
    QApplication::processEvents();
    window.StopClock();
    if (!prompts.Messages.empty())
        return std::nullopt;
    return WindowReport{Milliseconds(timer.nsecsElapsed()),
                        Milliseconds(window.LongestGap),
                        Milliseconds(window.SortTime),
                        window.RowCount(),
                        window.Pumps};
}

// Opening the database in the project tree, which shows the root's subprojects at once; the
// fastest of three.
double OpenInTree(const QString& ini)
{
    sourcesafe::ProjectTree tree(sourcesafe::CreateEngineSession);
    tree.resize(300, 600);
    tree.show();
    (void)QTest::qWaitForWindowExposed(&tree);
    double best = 0;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer timer;
        timer.start();
        if (!tree.ConnectDatabase(ini, User, QString()))
            throw std::runtime_error("the tree cannot open " + ini.toStdString());
        // Work that the connection left in the event queue, such as painting, belongs to the time
        // until the tree is shown.
        QApplication::processEvents();
        const double elapsed = Milliseconds(timer.nsecsElapsed());
        // The first round sets the value, as the initial 0 would win every comparison.
        best = round == 0 ? elapsed : std::min(best, elapsed);
    }
    return best;
}

const char* Verdict(bool met)
{
    return met ? "met" : "NOT MET";
}

} // namespace

int main(int argc, char** argv)
{
    // Lets the benchmark run without a display, while a platform chosen by the caller is kept. It
    // has to happen before QApplication is constructed, which reads the variable.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // QApplication has taken out the options it knows itself; mid(1) drops the program's name.
    QStringList options = QApplication::arguments().mid(1);
    const bool large = options.removeAll(QStringLiteral("--large")) > 0;
    const QString folder = !options.isEmpty() ? options.front() : QStringLiteral(QM_SCALE_DATA_DIR);
    try {
        std::map<std::string, QString> inis;
        // All databases are written before the first measurement, so the generator does not run
        // between the timed parts.
        for (const DatabaseSize& size : {Half, Base, Double, LabelBound})
            inis[size.Name] = EnsureDatabase(folder, size);
        if (large)
            inis[Large.Name] = EnsureDatabase(folder, Large);
        const QString ini = inis["base"];
        std::printf("database        %s: %u files in %u projects, %u versions, %u labels, %.0f MB\n",
                    qPrintable(ini),
                    Base.Files,
                    Projects,
                    Base.Versions,
                    Labels,
                    static_cast<double>(FolderBytes(QFileInfo(ini).absolutePath())) / 1e6);
        // Also a peak, in units of 1024 bytes, and the floor below which the children's figures
        // may not fall.
        struct rusage self
        {
        };
        ::getrusage(RUSAGE_SELF, &self);
        std::printf("this program   %.0f MB before the processes it measures, which count it in\n",
                    static_cast<double>(self.ru_maxrss) / 1024.0);
        std::fflush(stdout);

        // The processes first, while this one is small: a spawned child starts out counted with
        // the memory of its parent, so that a parent grown by the runs below would hide its figure.
        const auto nothing = [](const QString& database) {
            QStringList arguments = benchmarks::AllVersionsArguments(database, User);
            // Takes out --find and the three entries after it and puts four others in their place,
            // so these must stand together in the shared list. With no row to keep, the peak shows
            // what the report needs apart from its rows.
            arguments.remove(arguments.indexOf(QStringLiteral("--find")), 4);
            arguments << QStringLiteral("--find") << QStringLiteral("comment") << QStringLiteral("--match")
                      << QStringLiteral("no comment holds this");
            return arguments;
        };
        const ProcessRun allRows =
            RunProcess(QStringLiteral(QM_REPORT_PROGRAM), benchmarks::AllVersionsArguments(ini, User), false);
        const ProcessRun noRows = RunProcess(QStringLiteral(QM_REPORT_PROGRAM), nothing(ini), false);
        const ProcessRun doubleNoRows = RunProcess(QStringLiteral(QM_REPORT_PROGRAM), nothing(inis["double"]), false);
        // RunProcess connects standard input to /dev/null, so reading the password meets the end
        // of input at once and does not wait.
        const QStringList dumpArguments{QStringLiteral("--password-stdin"), ini};
        const ProcessRun dump = RunProcess(QStringLiteral(QM_DUMP_PROGRAM), dumpArguments, false);
        const ProcessRun hashes =
            RunProcess(QStringLiteral(QM_DUMP_PROGRAM), QStringList{QStringLiteral("--hashes")} + dumpArguments, false);
        // RunProcess has already written the reason to stderr.
        if (!allRows.Ok || !noRows.Ok || !doubleNoRows.Ok || !dump.Ok || !hashes.Ok)
            return 1;
        // At four million versions, after the dump of the base database, whose files they would
        // push out of the page cache: the report that matches nothing, and every row.
        std::optional<ProcessRun> largeNoRows;
        std::optional<ProcessRun> largeRows;
        if (large) {
            largeNoRows = RunProcess(QStringLiteral(QM_REPORT_PROGRAM), nothing(inis["large"]), false);
            largeRows = RunProcess(
                QStringLiteral(QM_REPORT_PROGRAM), benchmarks::AllVersionsArguments(inis["large"], User), false);
            if (!largeNoRows->Ok || !largeRows->Ok)
                return 1;
        }

        const double tree = OpenInTree(ini);
        const std::optional<EngineRead> engine = ReadThroughEngine(ini);
        if (!engine)
            throw std::runtime_error("the engine's read gave no figures");
        const CommandReport command = ReportInProcess(benchmarks::AllVersionsArguments(ini, User));
        // Growth from quillmark-report as a process, so that no run inherits the memory of
        // another; the faster of two runs for each size, so that a first read from disk does not
        // count.
        std::map<std::string, CommandReport> growth;
        for (const DatabaseSize& size : {Half, Base, Double}) {
            for (int round = 0; round < 2; ++round) {
                const ProcessRun run = RunProcess(
                    QStringLiteral(QM_REPORT_PROGRAM), benchmarks::AllVersionsArguments(inis[size.Name], User), true);
                if (!run.Ok)
                    return 1;
                // The first round must store its result unasked: the map creates a missing entry
                // with 0 ms, which no run could beat.
                if (round == 0 || run.Milliseconds < growth[size.Name].Milliseconds)
                    growth[size.Name] = CommandReport{run.Milliseconds, run.Output.count('\n')};
            }
        }
        const std::optional<WindowReport> window = ReportInWindow(ini);
        const std::optional<WindowReport> doubleWindow = ReportInWindow(inis["double"]);
        const QString& labelIni = inis["label"];
        const CommandReport labelCommand = ReportInProcess(LabelBoundArguments(labelIni));
        const std::optional<WindowReport> labelWindow = ReportInWindow(labelIni, WriteLabelBoundSettings);
        if (!window || !doubleWindow || !labelWindow)
            throw std::runtime_error("the window did not report");
        // Last, as it pushes the smaller databases out of the page cache.
        const std::optional<EngineRead> largeEngine = large ? ReadThroughEngine(inis["large"]) : std::nullopt;
        if (large && !largeEngine)
            throw std::runtime_error("the engine's read of the large database gave no figures");

        const double report = command.Milliseconds;
        std::printf("engine read     raw %.0f ms, metadata %.0f ms, contents %.0f ms\n",
                    engine->Raw,
                    engine->Metadata,
                    engine->Contents);
        // With a raw read of 800 ms and 1,100 ms for the metadata, the ratio is 1.38 and the goal
        // is met; from 1,200 ms upwards it is exceeded.
        std::printf("  metadata/raw      %6.2f  (at most 1.5: %s)\n",
                    engine->Metadata / engine->Raw,
                    Verdict(engine->Metadata <= 1.5 * engine->Raw));
        std::printf("  contents/raw      %6.2f  (at most 3: %s)\n",
                    engine->Contents / engine->Raw,
                    Verdict(engine->Contents <= 3 * engine->Raw));
        std::printf(
            "report          cli in-process %.0f ms for %lld rows\n", report, static_cast<long long>(command.Rows));
        std::printf("  report/metadata   %6.2f  (at most 1.5: %s)\n",
                    report / engine->Metadata,
                    Verdict(report <= 1.5 * engine->Metadata));
        std::printf("window          %.0f ms for %d rows, %d pumps, sort %.0f ms\n",
                    window->Milliseconds,
                    window->Rows,
                    window->Pumps,
                    window->Sort);
        std::printf("  window/cli        %6.2f  (at most 1.2: %s)\n",
                    window->Milliseconds / report,
                    Verdict(window->Milliseconds <= 1.2 * report));
        std::printf("  longest time without dispatching events, final sort included %.1f ms\n", window->LongestGap);
        std::printf("window, 2 M     %.0f ms for %d rows, %d pumps, sort %.0f ms\n",
                    doubleWindow->Milliseconds,
                    doubleWindow->Rows,
                    doubleWindow->Pumps,
                    doubleWindow->Sort);
        std::printf("  longest time without dispatching events, final sort included %.1f ms  (under 50: %s)\n",
                    doubleWindow->LongestGap,
                    Verdict(doubleWindow->LongestGap < 50));
        std::printf("label bound     %u versions: cli in-process %.0f ms for %lld rows, window %.0f ms for %d rows\n",
                    LabelBound.Versions,
                    labelCommand.Milliseconds,
                    static_cast<long long>(labelCommand.Rows),
                    labelWindow->Milliseconds,
                    labelWindow->Rows);
        std::printf("  window/cli        %6.2f  (at most 1.2: %s)\n",
                    labelWindow->Milliseconds / labelCommand.Milliseconds,
                    Verdict(labelWindow->Milliseconds <= 1.2 * labelCommand.Milliseconds));
        double fastest = 0, slowest = 0;
        std::printf("growth          quillmark-report per row:");
        for (const DatabaseSize& size : {Half, Base, Double}) {
            const CommandReport& run = growth[size.Name];
            // Milliseconds times 1000 over rows gives microseconds a row: 5,000 ms for 1,000,000
            // rows is 5.00. A report without rows is divided by 1 instead of 0.
            const double perRow = run.Milliseconds * 1e3 / static_cast<double>(std::max<qint64>(1, run.Rows));
            // Zero stands for no value yet, so the first size sets it.
            fastest = fastest == 0 ? perRow : std::min(fastest, perRow);
            slowest = std::max(slowest, perRow);
            std::printf("  %s %.2f us (%lld rows)", size.Name, perRow, static_cast<long long>(run.Rows));
        }
        // A linear report costs about the same per row at each size, so the spread between the
        // sizes shows any growth beyond that.
        std::printf(
            "\n  slowest/fastest   %6.2f  (at most 1.3: %s)\n", slowest / fastest, Verdict(slowest <= 1.3 * fastest));
        std::printf(
            "dump            %.0f ms, with --hashes %.0f ms (processes)\n", dump.Milliseconds, hashes.Milliseconds);
        std::printf("  plain/metadata    %6.2f  (at most 2: %s)\n",
                    dump.Milliseconds / engine->Metadata,
                    Verdict(dump.Milliseconds <= 2 * engine->Metadata));
        // Measured here over as many bytes as the engine's read reported. If the plain dump takes
        // 6,000 ms, the one with hashes 7,000 ms and SHA-256 alone 900 ms, the extra 1,000 ms stay
        // within the 1,080 ms allowed.
        const double sha = benchmarks::Sha256Milliseconds(engine->ContentBytes);
        std::printf("  --hashes - plain  %6.0f ms  (SHA-256 alone %.0f ms; at most that + 20%%: %s)\n",
                    hashes.Milliseconds - dump.Milliseconds,
                    sha,
                    Verdict(hashes.Milliseconds - dump.Milliseconds <= 1.2 * sha));
        // Spreads the whole peak over the rows, the program's fixed share included: 140 MB over
        // 1,000,000 rows is about 147 bytes, 150 MB about 157.
        const auto bytesPerRow = [](const ProcessRun& run, qint64 rows) {
            return run.PeakMegabytes * 1024 * 1024 / static_cast<double>(std::max<qint64>(1, rows));
        };
        std::printf("peak memory     all-versions report %.0f MB (%.0f ms), %.0f bytes a row  (at most 150: %s)\n",
                    allRows.PeakMegabytes,
                    allRows.Milliseconds,
                    bytesPerRow(allRows, command.Rows),
                    Verdict(bytesPerRow(allRows, command.Rows) <= 150));
        std::printf("  report that matches nothing, 1 M %.0f MB, 2 M %.0f MB  (under 150: %s)\n",
                    noRows.PeakMegabytes,
                    doubleNoRows.PeakMegabytes,
                    Verdict(std::max(noRows.PeakMegabytes, doubleNoRows.PeakMegabytes) < 150));
        // All three are set with --large and empty without it.
        if (largeNoRows && largeRows && largeEngine) {
            const EngineRead largeRead = *largeEngine;
            // The output of the large report is not kept, so its rows are scaled up from the base:
            // 1,000,100 become 4,000,400. Multiplying first, in 64 bits, avoids losing the
            // remainder or overflowing.
            const qint64 rows = static_cast<qint64>(command.Rows) * Large.Versions / Base.Versions;
            std::printf("4 M versions    %s\n", qPrintable(inis["large"]));
            std::printf("  report that matches nothing %.0f MB (%.0f ms)  (under 150: %s)\n",
                        largeNoRows->PeakMegabytes,
                        largeNoRows->Milliseconds,
                        Verdict(largeNoRows->PeakMegabytes < 150));
            std::printf("  all-versions report %.0f MB (%.0f ms), about %.0f bytes a row  (at most 150: %s)\n",
                        largeRows->PeakMegabytes,
                        largeRows->Milliseconds,
                        bytesPerRow(*largeRows, rows),
                        Verdict(bytesPerRow(*largeRows, rows) <= 150));
            std::printf("  engine read raw %.0f ms, metadata %.0f ms, contents %.0f ms\n",
                        largeRead.Raw,
                        largeRead.Metadata,
                        largeRead.Contents);
            std::printf("  metadata/raw      %6.2f  (at most 1.5: %s)\n",
                        largeRead.Metadata / largeRead.Raw,
                        Verdict(largeRead.Metadata <= 1.5 * largeRead.Raw));
            std::printf("  contents/raw      %6.2f  (at most 3: %s)\n",
                        largeRead.Contents / largeRead.Raw,
                        Verdict(largeRead.Contents <= 3 * largeRead.Raw));
        }
        std::printf("tree            open and show the root's subprojects %.0f ms  (under 300: %s)\n",
                    tree,
                    Verdict(tree < 300));
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "qm_scale_benchmark: %s\n", failure.what());
        return 2;
    }
    return 0;
}
