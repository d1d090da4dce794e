// SPDX-License-Identifier: MIT
// Reads a whole database through the SourceSafe API and compares the time with a plain read of
// its files: first every item and every version's metadata, then every version's content.
//   qm_read_database_benchmark [SRCSAFE_INI [USER [ROUNDS]]]   (default: the medium fixture, Admin)
// Prints the median of the rounds; each round opens a fresh session. Each pass is one walk of the
// session, as the report and the dump read: one moment of the database, each file looked at once.
#include "sourcesafe/EngineSession.h"
#include "sourcesafe/SourceSafeItems.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using qm::sourcesafe::SourceSafeItem;

// What one round measured. Times are in seconds and sizes in bytes; RunRound fills a new one each
// time, so nothing adds up across rounds.
struct Round
{
    double RawSeconds = 0;
    double MetadataSeconds = 0;
    double ContentSeconds = 0;
    qint64 RawBytes = 0;
    // Files on disk that the raw read could open, not items of the database.
    int Files = 0;
    int Items = 0;
    // History entries as listed, so a version that also has a label entry counts twice here but
    // once in Contents.
    int Versions = 0;
    int Contents = 0;
    qint64 ContentBytes = 0;
    // Failures from the metadata walk and the content reads together; main turns a count above
    // zero into exit status 1.
    int Errors = 0;
};

// Every file below the database's folder, read whole once: what any reader must at least do.
void ReadRaw(const QString& root, Round& round)
{
    QElapsedTimer timer;
    timer.start();
    // Hidden files are asked for as well, since the iterator would otherwise pass over them and
    // the raw size would come out too small.
    QDirIterator files(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // The whole file is held in memory for a moment and dropped; its size is what counts. A
        // file that does not open adds neither bytes nor a count.
        round.RawBytes += file.readAll().size();
        ++round.Files;
    }
    round.RawSeconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

// Walks the tree depth first. Each file goes into files with its distinct version numbers, for the
// content pass to read later. The entries are bare pointers to items reached through the child
// lists, so keep holds those lists and must live until the content pass is over.
void WalkMetadata(const SourceSafeItem& item,
                  Round& round,
                  std::vector<std::pair<const SourceSafeItem*, std::vector<int>>>& files,
                  std::vector<std::unique_ptr<qm::sourcesafe::SourceSafeItems>>& keep)
{
    // Projects count too, the root included. The path and the name are fetched and dropped, so
    // that their cost falls within the metadata time.
    ++round.Items;
    (void)item.ItemPath();
    (void)item.Name();
    std::vector<int> numbers;
    try {
        for (const qm::sourcesafe::SourceSafeVersion& version : item.GetVersions()) {
            ++round.Versions;
            numbers.push_back(version.VersionNumber);
        }
    } catch (const qm::sourcesafe::SourceSafeError&) {
        // Numbers gathered before the failure stay, so a file with a broken history is still read
        // for the versions that were listed.
        ++round.Errors;
    }
    // Each version once, newest first as the history lists them: a label entry repeats the
    // number of the version it covers.
    std::sort(numbers.begin(), numbers.end(), std::greater<>());
    // unique drops neighbouring equals alone, hence the sort first: 2, 3, 3, 1 becomes 3, 3, 2, 1
    // and then 3, 2, 1.
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    // An item of a type other than 0 is taken as a file and ends the descent; type 0 is walked for
    // children.
    if (item.ItemType() != 0) {
        files.emplace_back(&item, std::move(numbers));
        return;
    }
    try {
        keep.push_back(item.GetChildren(true));
        // The reference stays good while the recursion adds to keep: a growing vector moves the
        // owning pointers, not the lists they own.
        const qm::sourcesafe::SourceSafeItems& children = *keep.back();
        // Children are numbered from 1, so the last one is Count() itself.
        for (int n = 1; n <= children.Count(); ++n)
            WalkMetadata(children.ChildAt(n), round, files, keep);
    } catch (const qm::sourcesafe::SourceSafeError&) {
        ++round.Errors;
    }
}

Round RunRound(const QString& ini, const QString& user)
{
    Round round;
    ReadRaw(QFileInfo(ini).absolutePath(), round);

    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<qm::sourcesafe::SourceSafeSession> session = qm::sourcesafe::CreateEngineSession();
    session->OpenDatabase(ini, user, QString());
    const std::unique_ptr<SourceSafeItem> root = session->GetItem(QStringLiteral("$/"), false);
    std::vector<std::pair<const SourceSafeItem*, std::vector<int>>> files;
    std::vector<std::unique_ptr<qm::sourcesafe::SourceSafeItems>> keep;
    {
        const std::unique_ptr<qm::sourcesafe::WalkScope> walk =
            session->BeginWalk(qm::sourcesafe::WalkReads::Histories);
        WalkMetadata(*root, round, files, keep);
    }
    round.MetadataSeconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;

    timer.restart();
    const std::unique_ptr<qm::sourcesafe::WalkScope> walk =
        session->BeginWalk(qm::sourcesafe::WalkReads::HistoriesAndContents);
    for (const auto& [file, numbers] : files) {
        for (const int number : numbers) {
            try {
                round.ContentBytes += file->GetItemAtVersion(number)->ReadContent().size();
                ++round.Contents;
            } catch (const qm::sourcesafe::SourceSafeError&) {
                ++round.Errors;
            }
        }
    }
    round.ContentSeconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    return round;
}

// Takes the middle value of one field, chosen by member pointer. With an even count it is the
// upper of the two middle ones: of 1, 2, 3, 4 index 2 gives 3. rounds must not be empty.
double Median(std::vector<Round>& rounds, double Round::*field)
{
    std::vector<double> values;
    for (const Round& round : rounds)
        values.push_back(round.*field);
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const QString ini = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(QM_BENCHMARK_DEFAULT_INI);
    const QString user = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("Admin");
    // atoi gives 0 for text that is not a number, and max lifts that to 1, so results below has at
    // least one round for Median and back().
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    if (!QFile::exists(ini)) {
        std::fprintf(stderr, "no database at %s\n", qPrintable(ini));
        return 2;
    }
    std::vector<Round> results;
    try {
        RunRound(ini, user); // warms the page cache, so that every round reads from memory alike
        for (int i = 0; i < rounds; ++i)
            results.push_back(RunRound(ini, user));
    } catch (const qm::sourcesafe::SourceSafeError& error) {
        // Failed histories, child lists and contents are counted inside a round. What arrives
        // here, such as a database that does not open, ends the run with status 2.
        std::fprintf(stderr, "cannot read %s: %s\n", qPrintable(ini), error.what());
        return 2;
    }
    // Counts and sizes come from the last round, while the times are medians over the rounds. A
    // megabyte here is a million bytes.
    const Round& last = results.back();
    const double raw = Median(results, &Round::RawSeconds);
    const double metadata = Median(results, &Round::MetadataSeconds);
    const double content = Median(results, &Round::ContentSeconds);
    std::printf("database        %s (%d files, %.2f MB)\n", qPrintable(ini), last.Files, last.RawBytes / 1e6);
    std::printf("read            %d items, %d versions, %d contents (%.2f MB), %d errors; median of %d rounds\n",
                last.Items,
                last.Versions,
                last.Contents,
                last.ContentBytes / 1e6,
                last.Errors,
                rounds);
    std::printf("raw read        %8.2f ms  %8.1f MB/s\n", raw * 1e3, last.RawBytes / 1e6 / raw);
    std::printf("metadata        %8.2f ms  %8.0f items/s  %8.0f versions/s  %8.1f MB/s of database\n",
                metadata * 1e3,
                last.Items / metadata,
                last.Versions / metadata,
                last.RawBytes / 1e6 / metadata);
    std::printf("contents        %8.2f ms  %8.0f versions/s  %8.1f MB/s of content\n",
                content * 1e3,
                last.Contents / content,
                last.ContentBytes / 1e6 / content);
    std::printf("ratios          metadata/raw %.2f   contents/raw %.2f   (metadata+contents)/raw %.2f\n",
                metadata / raw,
                content / raw,
                (metadata + content) / raw);
    // Status 1 tells a caller that figures were printed but some reads failed. ReportBenchmark
    // runs this program and accepts nothing but 0.
    return last.Errors == 0 ? 0 : 1;
}
