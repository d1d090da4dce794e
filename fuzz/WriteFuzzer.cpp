// SPDX-License-Identifier: MIT
// Fuzz target over the file writers (a saved text file, a folder copy, a fetched version) on a
// file layer that fails where the input says: any one call with an errno, short writes, a disk
// that is full after so many bytes, a link planted where the file goes. Whatever happens, a
// write that is told as done holds the new bytes, one told as failed leaves the old file as it
// was with a reason, no temporary file stays, and nothing outside the folder changes.
#include "results/FolderCopy.h"
#include "results/TextFile.h"
#include "tests/support/FaultyFileCalls.h"
#include "tests/support/MemoryDatabase.h"
#include "tools/VersionFetch.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using qm::test::FaultyFileCalls;

// The input: which writer, the call to fail, its errno, the bytes per write, the room on the
// disk, what is there before, then the file's bytes.
struct Plan
{
    int Writer = 0;
    int FailedCall = -1;
    int Error = ENOSPC;
    std::size_t MostPerWrite = 0;
    std::size_t Space = static_cast<std::size_t>(-1);
    bool OldFile = false;
    bool PlantedLink = false;
    QByteArray Content;
};

constexpr std::size_t PlanSize = 9;

Plan ReadPlan(const std::uint8_t* data, std::size_t size)
{
    static constexpr int Errors[] = {ENOSPC, EIO, EDQUOT, EACCES, EINTR, EROFS, ENAMETOOLONG, EEXIST};
    Plan plan;
    plan.Writer = data[0] % 3;
    const int call = data[1] | data[2] << 8;
    plan.FailedCall = call == 0xffff ? -1 : call % 64;
    plan.Error = Errors[data[3] % std::size(Errors)];
    plan.MostPerWrite = data[4];
    const std::uint32_t space = data[5] | data[6] << 8 | static_cast<std::uint32_t>(data[7]) << 16;
    plan.Space = space == 0xffffff ? static_cast<std::size_t>(-1) : space;
    plan.OldFile = (data[8] & 1) != 0;
    // The saved text file follows a link the user keeps there, by design: links are planted for
    // the copy and the fetch only.
    plan.PlantedLink = (data[8] & 2) != 0 && plan.Writer != 0;
    plan.Content = QByteArray(reinterpret_cast<const char*>(data + PlanSize), static_cast<qsizetype>(size - PlanSize));
    return plan;
}

[[noreturn]] void Fault(const char* what, const Plan& plan, const std::string& failed)
{
    std::fprintf(stderr,
                 "write fuzz: %s (writer %d, call %d failing: %s)\n",
                 what,
                 plan.Writer,
                 plan.FailedCall,
                 failed.c_str());
    std::abort();
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every file and link below the folder, the temporary files of a writer included.
QStringList Entries(const QString& folder)
{
    QStringList entries;
    for (QDirIterator it(folder,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        entries << it.next().mid(folder.size());
    entries.sort();
    return entries;
}

const QByteArray OldBytes("the old file, which a failure must leave as it was\n");
const QByteArray OutsideBytes("a file outside the folder\n");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < PlanSize)
        return 0;
    const Plan plan = ReadPlan(data, size);
    QTemporaryDir base;
    const QString folder = base.filePath(QStringLiteral("folder"));
    const QString outside = base.filePath(QStringLiteral("outside.txt"));
    QDir().mkpath(folder + QStringLiteral("/app"));
    {
        QFile file(outside);
        file.open(QIODevice::WriteOnly);
        file.write(OutsideBytes);
    }
    // Where each writer puts the file.
    const QString destinations[] = {folder + QStringLiteral("/report.txt"),
                                    folder + QStringLiteral("/app/main.c"),
                                    folder + QStringLiteral("/app/main.c.2")};
    const QString destination = destinations[plan.Writer];
    if (plan.PlantedLink) {
        QFile::link(outside, destination);
    } else if (plan.OldFile) {
        QFile file(destination);
        file.open(QIODevice::WriteOnly);
        file.write(OldBytes);
    }
    const QStringList before = Entries(folder);
    const QByteArray old = Read(destination);

    FaultyFileCalls calls;
    calls.FailCall(plan.FailedCall, plan.Error);
    calls.ShortWrites(plan.MostPerWrite);
    calls.SpaceFor(plan.Space);

    qm::test::MemoryDatabase database(QStringLiteral("app/\n  main.c\n    2 | admin | 2006-03-02\n"));
    database.SetContent(QStringLiteral("$/app/main.c"), 2, plan.Content);
    std::shared_ptr<qm::sourcesafe::SourceSafeSession> session = database.CreateSession();
    session->OpenDatabase(QStringLiteral("srcsafe.ini"), QStringLiteral("admin"), QString());

    bool written = false;
    QString reason;
    switch (plan.Writer) {
    case 0:
        reason = qm::results::WriteTextFile(destination, plan.Content, calls);
        written = reason.isEmpty();
        break;
    case 1: {
        const qm::tools::VersionFetch fetch(session, QString());
        const qm::results::CopyOutcome outcome =
            qm::results::FolderCopy(fetch, folder, true, calls)
                .CopyRows({{QStringLiteral("main.c"), QStringLiteral("$/app"), 2}});
        written = outcome.Copied == 1;
        if (!written && (outcome.WriteFailed + outcome.LinkInWay != 1 || outcome.Message().isEmpty()))
            Fault("a copy that failed is not counted as failed", plan, calls.Failed());
        reason = outcome.FirstWriteFailure ? outcome.FirstWriteFailure->Reason() : QStringLiteral("link");
        break;
    }
    default: {
        const qm::tools::FetchedVersion fetched =
            qm::tools::VersionFetch(session, folder, calls)
                .FetchVersionToTemp(QStringLiteral("main.c"), QStringLiteral("$/app"), 2);
        written = !fetched.Path.isEmpty();
        if (written && fetched.Path != destination)
            Fault("a version fetched somewhere else", plan, calls.Failed());
        if (!written && !fetched.LocalFailure)
            Fault("a local failure told as SourceSafe's", plan, calls.Failed());
        reason = fetched.LocalFailure ? fetched.LocalFailure->Reason() : QString();
        break;
    }
    }

    if (written) {
        if (Read(destination) != plan.Content)
            Fault("a write told as done does not hold the bytes", plan, calls.Failed());
        if (plan.PlantedLink)
            Fault("a write through a planted link was told as done", plan, calls.Failed());
    } else {
        if (Read(destination) != old)
            Fault("a failed write changed the old file", plan, calls.Failed());
        if (reason.isEmpty() || reason == QStringLiteral("Unknown error"))
            Fault("a failed write gives no reason", plan, calls.Failed());
    }
    QStringList after = Entries(folder);
    if (written && !before.contains(destination.mid(folder.size())))
        after.removeAll(destination.mid(folder.size()));
    if (after != before)
        Fault("a file stays that was not there before", plan, calls.Failed());
    if (Read(outside) != OutsideBytes)
        Fault("the file outside the folder changed", plan, calls.Failed());
    return 0;
}
