// SPDX-License-Identifier: MIT
// "*" on the project tree of hostile databases under 4 MB, each case in a process of its own so
// that its peak memory is its own: the database's size, the nodes made, what the tree counts as
// held, the time and the peak resident memory.
//   qm_tree_benchmark          (every case, one process each)
//   qm_tree_benchmark CASE     (one case, in this process)
#include "sourcesafe/EngineSession.h"
#include "sourcesafe/ProjectTree.h"
#include "tests/support/HandMadeDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeWidgetItemIterator>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using qm::test::HandMadeDatabase;
// Builds databases whose project trees unfold to far more nodes than they store, and measures what
// one "*" key press on such a tree costs. With a case name, main runs that case here; without one
// it starts this same program once for each case in turn. RunCase has the case fill a
// HandMadeDatabase, writes it to a temporary folder, connects a ProjectTree to it, sends the key
// press and prints one line of figures.
constexpr const char* Root = HandMadeDatabase::RootPhysical;

// Each of levels projects lists the next one under two names.
std::string Doubled(HandMadeDatabase& database, std::string level, int levels)
{
    for (int depth = 0; depth < levels; ++depth) {
        // The project is stored once and listed twice, so the database grows by one project a
        // level while the paths to the lowest level double: 1 level gives 2 paths, 2 give 4, 30
        // give 2^30, about 1.07 billion.
        const std::string next = database.AddProject(level, "a");
        database.AddEntry(level, "b", next);
        level = next;
    }
    // The deepest project, so that a case can put more entries below the doubling.
    return level;
}

struct Case
{
    const char* Name;
    std::function<void(HandMadeDatabase&)> Build;
};

const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        {"doubled-30", [](HandMadeDatabase& d) { Doubled(d, Root, 30); }},
        {"deep-200-then-doubled-20",
         [](HandMadeDatabase& d) {
             // A single chain 200 projects deep comes first, so the 2^20 (1,048,576) paths of the
             // doubling all start far below the root.
             std::string level = Root;
             for (int depth = 0; depth < 200; ++depth)
                 level = d.AddProject(level, "level-" + std::to_string(depth));
             Doubled(d, level, 20);
         }},
        {"doubled-20-over-20000-file-entries",
         [](HandMadeDatabase& d) {
             // One file is stored and 19,999 further entries name it, f0.txt to f19999.txt, in a
             // project that 2^20 paths lead to.
             const std::string bottom = Doubled(d, Root, 20);
             const std::string file = d.AddFile(bottom, "f0.txt", {"f\r\n"});
             for (int n = 1; n < 20000; ++n)
                 d.AddEntry(bottom, "f" + std::to_string(n) + ".txt", file);
         }},
        {"ring-of-two",
         [](HandMadeDatabase& d) {
             // The inner call runs first and puts B in A; B then lists A again, so the path
             // A/B/A/B has no end.
             const std::string a = d.AddProject(Root, "A");
             d.AddEntry(d.AddProject(a, "B"), "A", a);
         }},
    };
    return cases;
}

std::uintmax_t FolderBytes(const std::filesystem::path& folder)
{
    std::uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            bytes += entry.file_size();
    }
    return bytes;
}

int RunCase(const Case& hostile)
{
    // Declared before the tree so that it is destroyed after it: the folder is deleted only once
    // the tree is gone.
    QTemporaryDir folder;
    HandMadeDatabase database;
    hostile.Build(database);
    const std::filesystem::path ini = database.Write(folder.path().toStdString());
    qm::sourcesafe::ProjectTree tree(qm::sourcesafe::CreateEngineSession);
    if (!tree.ConnectDatabase(QString::fromStdString(ini.string()), QStringLiteral("Admin"), QString())) {
        std::fprintf(stderr, "%s: the database does not open\n", hostile.Name);
        return 1;
    }
    // Started after the connection, so that opening the database is not part of the time.
    QElapsedTimer timer;
    timer.start();
    // Qt's tree views expand from the current item on "*", so the root has to be current before
    // the key press.
    tree.setCurrentItem(tree.topLevelItem(0));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
    QApplication::sendEvent(&tree, &press);
    // sendEvent returns once the press has been handled, and the time is taken before the count
    // below, which walks every item, collapsed ones too.
    const qint64 elapsed = timer.elapsed();
    std::size_t nodes = 0;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        ++nodes;
    // Linux gives ru_maxrss in kilobytes, hence the division by 1024 for MB where the byte counts
    // are divided by 1 << 20.
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    std::printf("%-36s database %6.2f MB  nodes %8zu  held %6.1f MB  %7.2f s  peak %6.1f MB\n",
                hostile.Name,
                static_cast<double>(FolderBytes(ini.parent_path())) / (1 << 20),
                nodes,
                static_cast<double>(tree.Held()) / (1 << 20),
                static_cast<double>(elapsed) / 1000.0,
                static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt reads this when the application is constructed, so it must be set before; the benchmark
    // then needs no display, and the child processes inherit it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) {
        for (const Case& hostile : Cases()) {
            if (arguments[1] == QLatin1String(hostile.Name))
                return RunCase(hostile);
        }
        std::fprintf(stderr, "no case %s\n", argv[1]);
        // Tells an unknown case from one whose database does not open, which gives 1.
        return 2;
    }
    int status = 0;
    for (const Case& hostile : Cases()) {
        QProcess run;
        // The child's line goes straight to this process's own output.
        run.setProcessChannelMode(QProcess::ForwardedChannels);
        run.start(arguments[0], {QString::fromUtf8(hostile.Name)});
        // -1 waits without limit; the default would give up after 30 seconds. The cases run one
        // after the other.
        run.waitForFinished(-1);
        // Combined bitwise, so a later success does not hide an earlier failure: 1 | 0 stays 1.
        status |= run.exitCode();
    }
    return status;
}
