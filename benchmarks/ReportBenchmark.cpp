// SPDX-License-Identifier: MIT
// Times an "all versions" report over a whole database (every project, deleted files included)
// three ways and sets each against the engine's own read of every item's and version's metadata:
// through the main window on the offscreen platform, through quillmark-report in-process, and
// through the quillmark-report program as a process.
//   qm_report_benchmark [SRCSAFE_INI [USER [ROUNDS]]]   (default: the medium fixture, Admin, 5)
// Prints the median of the rounds. The engine's figure is qm_read_database_benchmark's own,
// run as a process with the same database, user and rounds.
#include "app/CQuillmarkDlg.h"
#include "app/UserPrompts.h"
#include "benchmarks/AllVersionsReport.h"
#include "cli/InMemoryRun.h"
#include "common/SettingsStore.h"
#include "resources/MainDialogTable.h"
#include "sourcesafe/EngineSession.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

namespace {

using namespace qm;

// One millisecond is 1,000,000 ns, so 2,500,000 gives 2.5; the cast comes before the division to
// keep the fraction.
double Milliseconds(qint64 nanoseconds)
{
    return static_cast<double>(nanoseconds) / 1e6;
}

// Sorts its own copy, so the caller's order stays. An even count gives the upper of the two middle
// values: of 4 values, index 2, the third smallest. The list must not be empty; main sees to that
// by running at least one round.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The main window as it is, with the time spent in its side of the report counted: the pump
// (which paints the list and the status line as they change), the repaints at each project, and
// the appends and the sort into the results list.
class TimedWindow : public app::CQuillmarkDlg
{
public:
    using CQuillmarkDlg::CQuillmarkDlg;

    // Nanoseconds and call counts summed over one round. Each override below times its whole call,
    // so a timed call made inside another would be counted in both.
    struct Costs
    {
        qint64 Pump = 0;
        qint64 Repaint = 0;
        qint64 Append = 0;
        qint64 Sort = 0;
        qint64 Pull = 0;
        qint64 Push = 0;
        qint64 WaitCursor = 0;
        int Pumps = 0;
        int Repaints = 0;
    };
    // Public, so that TimeWindow can clear it before a round and copy it afterwards.
    Costs Spent;

    // The base class's answer goes back unchanged, so that timing does not alter the course of the
    // report.
    bool PumpMessages() override
    {
        QElapsedTimer timer;
        timer.start();
        // The class name in front is needed here and in the other overrides: without it the call
        // would come back to this override without end.
        const bool reporting = CQuillmarkDlg::PumpMessages();
        Spent.Pump += timer.nsecsElapsed();
        ++Spent.Pumps;
        return reporting;
    }
    void Repaint() override
    {
        QElapsedTimer timer;
        timer.start();
        CQuillmarkDlg::Repaint();
        Spent.Repaint += timer.nsecsElapsed();
        ++Spent.Repaints;
    }
    int AppendRow(const results::VersionRecord& record) override
    {
        QElapsedTimer timer;
        timer.start();
        const int row = CQuillmarkDlg::AppendRow(record);
        Spent.Append += timer.nsecsElapsed();
        return row;
    }
    void PullFields() override
    {
        QElapsedTimer timer;
        timer.start();
        CQuillmarkDlg::PullFields();
        Spent.Pull += timer.nsecsElapsed();
    }
    void PushFields() override
    {
        QElapsedTimer timer;
        timer.start();
        CQuillmarkDlg::PushFields();
        Spent.Push += timer.nsecsElapsed();
    }
    // Setting and restoring the cursor add to one sum, as main prints a single figure for both.
    void BeginWaitCursor() override
    {
        QElapsedTimer timer;
        timer.start();
        CQuillmarkDlg::BeginWaitCursor();
        Spent.WaitCursor += timer.nsecsElapsed();
    }
    void EndWaitCursor() override
    {
        QElapsedTimer timer;
        timer.start();
        CQuillmarkDlg::EndWaitCursor();
        Spent.WaitCursor += timer.nsecsElapsed();
    }
    void SortResults() override
    {
        QElapsedTimer timer;
        timer.start();
        CQuillmarkDlg::SortResults();
        Spent.Sort += timer.nsecsElapsed();
    }
};

// Counts the paint events of each kind of widget while a report runs, to tell what is painted
// how often; the list's viewport counts as the list.
class PaintCounter : public QObject
{
public:
    // Keyed by class name, and so printed in the order of the names.
    std::map<QString, int> Paints;

protected:
    // Installed on the application, it sees the events of every widget without touching one of
    // them. The base class answers false, which lets each event go on to its receiver.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An application-wide filter is also given the events of objects that are not widgets.
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            const QObject* widget = watched;
            // Qt gives the viewport of any scroll area this name, and it is often a plain QWidget;
            // counted by its own class it would not tell which list or view was painted.
            if (widget->objectName() == QLatin1String("qt_scrollarea_viewport") && widget->parent() != nullptr)
                widget = widget->parent();
            // A class without a Q_OBJECT of its own, such as TimedWindow, counts under its nearest
            // base that has one.
            ++Paints[QString::fromLatin1(widget->metaObject()->className())];
        }
        return QObject::eventFilter(watched, event);
    }
};

// Total is in milliseconds but Spent in nanoseconds, which main converts as it takes the medians.
// Paints comes from the untimed first round and is the same in every result.
struct WindowRound
{
    double Total = 0;
    TimedWindow::Costs Spent;
    int Rows = 0;
    std::map<QString, int> Paints;
};

// Runs the report once more than asked in one and the same window and returns a result for each
// timed run: 5 rounds make six reports and five results. Whatever goes wrong is added to messages,
// and main gives up if there are any.
std::vector<WindowRound>
TimeWindow(QApplication& application, const QString& ini, const QString& user, int rounds, QStringList& messages)
{
    // Declared first so that it is destroyed last: QSettings may still write its file when it
    // goes, and the folder has to be there.
    QTemporaryDir folder;
    QSettings settings(folder.filePath(QStringLiteral("Quillmark.conf")), QSettings::IniFormat);
    SettingsStore store(settings);
    // The window is told the database and user only through this store, so they are written before
    // it is built.
    benchmarks::WriteAllVersionsSettings(store, ini, user);

    // Has to stand as long as the window does; its messages are collected once after the last
    // round.
    const app::UserPrompts::Script prompts;
    TimedWindow window(store, sourcesafe::CreateEngineSession);
    window.resize(1024, 768);
    window.show();
    // A window that is not exposed does not paint, so its figures would leave the painting out.
    // The rounds still run, but the message makes main end with status 1.
    if (!QTest::qWaitForWindowExposed(&window))
        messages.append(QStringLiteral("the window was not exposed"));
    std::vector<WindowRound> results;
    std::map<QString, int> paints;
    // The first round warms the page cache and the window; it counts the paints, which the
    // counting would slow in a timed round.
    for (int round = 0; round <= rounds; ++round) {
        // The overrides only ever add, so without this each round would include the ones before
        // it.
        window.Spent = {};
        PaintCounter counter;
        if (round == 0)
            application.installEventFilter(&counter);
        QElapsedTimer timer;
        timer.start();
        // The report runs inside this call, calling the overrides as it goes.
        window.RouteCommand(resources::IdReport);
        // The sorted list's own painting, which the user waits for too.
        QApplication::processEvents();
        WindowRound result;
        // Taken before the copying below, which is no part of the report.
        result.Total = Milliseconds(timer.nsecsElapsed());
        result.Spent = window.Spent;
        result.Rows = window.RowCount();
        if (round == 0) {
            application.removeEventFilter(&counter);
            paints = counter.Paints;
        } else {
            result.Paints = paints;
            results.push_back(result);
        }
    }
    for (const app::UserPrompts::Message& message : prompts.Messages)
        messages.append(message.Text);
    return results;
}

// Here too round 0 is run but not counted. The output size and status are overwritten each time,
// so the caller gets those of the last round.
std::vector<double> TimeCommand(const QStringList& arguments, int rounds, qint64& outputBytes, int& status)
{
    std::vector<double> times;
    for (int round = 0; round <= rounds; ++round) {
        // A new context for each round, so that no session is carried over from the one before.
        cli::ReportCommandContext context;
        context.CreateSession = sourcesafe::CreateEngineSession;
        QElapsedTimer timer;
        timer.start();
        const cli::InMemoryRun run = cli::RunReportInMemory(arguments, context);
        const double elapsed = Milliseconds(timer.nsecsElapsed());
        status = run.Status;
        outputBytes = run.Output.size();
        if (round > 0)
            times.push_back(elapsed);
    }
    return times;
}

// Runs a program with a private settings folder; the time from its start to its end, or nothing
// when it did not end well. Its standard output is kept.
std::optional<double> TimeProcess(const QString& program, const QStringList& arguments, QByteArray& output)
{
    // Declared before the process, so on a timeout the process is killed by its destructor before
    // its settings folder is removed.
    QTemporaryDir config;
    QProcess process;
    // Starts from the whole environment, so the program also inherits the QT_QPA_PLATFORM that
    // main has set.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QSettings looks here on Linux, which keeps the user's own settings from steering the run or
    // being changed by it.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    process.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    // A program that reads its standard input meets the end at once instead of waiting for the
    // time limit.
    process.closeWriteChannel();
    // The limit is ten minutes. A program that could not be started fails the first test. An exit
    // code other than 0 counts as failure as well: qm_read_database_benchmark returns 1 if its
    // last round met errors, and then gives no figure here.
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "%s ended badly: %s\n", qPrintable(program), process.readAllStandardError().constData());
        return std::nullopt;
    }
    // QProcess has been emptying the output pipe while it waited, so a long output does not hold
    // the program up.
    const double elapsed = Milliseconds(timer.nsecsElapsed());
    output = process.readAllStandardOutput();
    return elapsed;
}

// ReadLine is kept as text, only to be printed again; a metadata time of 0 means that its line was
// not found.
struct EngineFigures
{
    double MetadataMilliseconds = 0;
    QString ReadLine;
};

// The engine's metadata read as qm_read_database_benchmark measures it.
std::optional<EngineFigures> EngineMetadata(const QString& ini, const QString& user, int rounds)
{
    QByteArray output;
    // The time returned covers the raw read, the warm-up round and the contents too, so it only
    // serves as a sign of success; the figure itself is read from the output.
    if (!TimeProcess(QStringLiteral(QM_READ_DATABASE_BENCHMARK), {ini, user, QString::number(rounds)}, output))
        return std::nullopt;
    EngineFigures figures;
    // Takes 12.34 from "metadata           12.34 ms". The anchor keeps out the "ratios" line,
    // which has the word further on.
    const QRegularExpression metadata(QStringLiteral("^metadata\\s+([0-9.]+) ms"));
    for (const QByteArray& line : output.split('\n')) {
        const QString text = QString::fromUtf8(line);
        if (const QRegularExpressionMatch match = metadata.match(text); match.hasMatch())
            figures.MetadataMilliseconds = match.captured(1).toDouble();
        else if (text.startsWith(QLatin1String("read ")))
            figures.ReadLine = text.mid(5).trimmed();
    }
    // Also keeps main from dividing by zero in the ratios.
    if (figures.MetadataMilliseconds <= 0)
        return std::nullopt;
    return figures;
}

// Each figure gets its own median, so the parts may come from different rounds and need not add up
// to the median total.
template <typename Field> double MedianOf(const std::vector<WindowRound>& rounds, Field field)
{
    std::vector<double> values;
    for (const WindowRound& round : rounds)
        values.push_back(field(round));
    return Median(values);
}

} // namespace

// Returns 2 when the database or the engine's figure cannot be had, 1 when one of the three
// reports fails, and 0 otherwise.
int main(int argc, char** argv)
{
    // QApplication picks its platform while it is being built, so this comes first. A platform
    // chosen by the user is left alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QString ini = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(QM_BENCHMARK_DEFAULT_INI);
    const QString user = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("Admin");
    // atoi gives 0 for text that is no number, so "abc", "0" and "-3" all mean one round, and the
    // medians have a value to take.
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    if (!QFile::exists(ini)) {
        std::fprintf(stderr, "no database at %s\n", qPrintable(ini));
        return 2;
    }

    // Comes first because every ratio is taken against it; without it the longer runs would be for
    // nothing.
    const std::optional<EngineFigures> engine = EngineMetadata(ini, user, rounds);
    if (!engine) {
        std::fprintf(stderr, "the engine's metadata read gave no figure\n");
        return 2;
    }

    QStringList messages;
    const std::vector<WindowRound> window = TimeWindow(application, ini, user, rounds, messages);
    if (!messages.isEmpty()) {
        std::fprintf(stderr, "the window said: %s\n", qPrintable(messages.join(QStringLiteral(" / "))));
        return 1;
    }

    // The in-process run and the program get the same arguments, so their figures differ by what a
    // separate process costs.
    const QStringList arguments = benchmarks::AllVersionsArguments(ini, user);
    qint64 outputBytes = 0;
    int status = 0;
    const double command = Median(TimeCommand(arguments, rounds, outputBytes, status));
    // Only the last round's status is known here.
    if (status != cli::ExitDone) {
        std::fprintf(stderr, "quillmark-report ended with status %d\n", status);
        return 1;
    }
    // No extra warm-up run: the runs above have just read the same database.
    std::vector<double> processTimes;
    QByteArray processOutput;
    for (int round = 0; round < rounds; ++round) {
        const std::optional<double> time = TimeProcess(QStringLiteral(QM_REPORT_PROGRAM), arguments, processOutput);
        if (!time)
            return 1;
        processTimes.push_back(*time);
    }
    const double process = Median(processTimes);

    const double metadata = engine->MetadataMilliseconds;
    const double total = MedianOf(window, [](const WindowRound& r) { return r.Total; });
    const double pump = MedianOf(window, [](const WindowRound& r) { return Milliseconds(r.Spent.Pump); });
    const double repaint = MedianOf(window, [](const WindowRound& r) { return Milliseconds(r.Spent.Repaint); });
    const double append = MedianOf(window, [](const WindowRound& r) { return Milliseconds(r.Spent.Append); });
    const double sort = MedianOf(window, [](const WindowRound& r) { return Milliseconds(r.Spent.Sort); });
    const double pull = MedianOf(window, [](const WindowRound& r) { return Milliseconds(r.Spent.Pull); });
    const double push = MedianOf(window, [](const WindowRound& r) { return Milliseconds(r.Spent.Push); });
    const double cursor = MedianOf(window, [](const WindowRound& r) { return Milliseconds(r.Spent.WaitCursor); });
    // The times printed below are medians, but the counts beside them are this last round's.
    const WindowRound& last = window.back();

    std::printf("database         %s; all versions after 1990-01-01 on \"$/\", recursive, deleted included\n",
                qPrintable(ini));
    std::printf("engine read      %s\n", qPrintable(engine->ReadLine));
    std::printf("rows             %d in the window, %lld bytes of tab-delimited text from quillmark-report\n",
                last.Rows,
                static_cast<long long>(outputBytes));
    std::printf("engine metadata  %8.2f ms  (qm_read_database_benchmark)\n", metadata);
    std::printf("window           %8.2f ms  median of %d rounds\n", total, rounds);
    // 12 ms in 400 pumps is 12 * 1000 / 400 = 30 us each; the lower limit of 1 avoids dividing by
    // zero if nothing was pumped.
    std::printf("  pump           %8.2f ms  in %d pumps (%.1f us each)\n",
                pump,
                last.Spent.Pumps,
                pump * 1e3 / std::max(1, last.Spent.Pumps));
    std::printf("  repaint        %8.2f ms  in %d repaints (%.2f ms each)\n",
                repaint,
                last.Spent.Repaints,
                repaint / std::max(1, last.Spent.Repaints));
    std::printf("  append, sort   %8.2f ms, %.2f ms\n", append, sort);
    QStringList painted;
    for (const auto& [widget, count] : last.Paints)
        painted.append(QStringLiteral("%1 %2").arg(widget).arg(count));
    std::printf("  paint events   %s\n", qPrintable(painted.join(QStringLiteral(", "))));
    std::printf("  pull, push     %8.2f ms, %.2f ms   wait cursor %.2f ms\n", pull, push, cursor);
    // What no override has timed, worked out from the medians and so only close to any single
    // round.
    std::printf("  the rest       %8.2f ms  (reading and matching)\n",
                total - pump - repaint - append - sort - pull - push - cursor);
    std::printf("cli in-process   %8.2f ms  median of %d rounds\n", command, rounds);
    std::printf("cli process      %8.2f ms  median of %d runs of %s\n", process, rounds, QM_REPORT_PROGRAM);
    std::printf("ratios           window/metadata %.2f   cli/metadata %.2f   process/metadata %.2f   "
                "(pump+repaint)/metadata %.2f\n",
                total / metadata,
                command / metadata,
                process / metadata,
                (pump + repaint) / metadata);
    return 0;
}
