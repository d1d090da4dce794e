// SPDX-License-Identifier: MIT
#include "cli/DumpCommand.h"

#include "cli/CommandLine.h"
#include "cli/ExitStatus.h"
#include "cli/HelpText.h"
#include "cli/OutputCheck.h"
#include "cli/Sha256.h"
#include "common/JsonOutput.h"
#include "sourcesafe/EngineSession.h"
#include "sourcesafe/SourceSafeItems.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qm::cli {

// Dumps a SourceSafe database as one JSON document, written while the tree is walked. RunDump
// parses the arguments, opens a session, copies the users and warnings, finds the start project
// and hands it to Dumper. Dumper::Walk must come first and Finish after it, since together they
// write the members in the order of their names: items, users, warnings. Failures caught while
// reading an item or version become "error" members and set one flag, which RunDump turns into the
// exit status; other failures end the walk early.
static const QCommandLineOption HashesOption(QStringLiteral("hashes"),
                                             QStringLiteral("add \"sha256\" of the content of each version of a file"));

// Built at the first call and kept, so the returned reference stays valid. ParseArguments takes
// its options from this layout and RunDump composes --help from it, so an option added to the
// group is both accepted and described; ParseArguments must still read its value.
const HelpLayout& DumpHelp()
{
    // A JSON sample stays on one line, as the man page keeps it.
    static const HelpLayout layout{
        QStringLiteral(
            R"(Usage: quillmark-dump [--user NAME] [--password-stdin] [--encoding CP] [--project PATH] [--hashes] SRCSAFE_INI

Prints what Quillmark reads from a Visual SourceSafe database as one UTF-8 JSON document,
{"users": [...], "warnings": [...], "items": [...]}.

"users" lists the database's users. "warnings" lists what was found missing or damaged without
keeping the database from opening (without names.dat, for example, items show their short
names). "items" lists every project and file depth-first in pre-order from the project,
children in the database's order, deleted ones and everything below them included; a shared
file appears under every project that holds it. Each item has a "path" ("$/A/b.txt"), a "type"
("project" or "file"), "deleted" (true or false), "physical" (the name of its files in the
database, "CAAAAAAA") and "versions", newest first. Each version has a "version" number,
"user", "date" ("YYYY-MM-DD HH:MM:SS"), "action", "comment", "label" and "label_comment".
Dates are shown as stored: the wall clock of the machine that wrote them.
)"),
        {{QStringLiteral("Options:"),
          {SharedOptions::User,
           SharedOptions::PasswordStdin,
           SharedOptions::Encoding,
           SharedOptions::Project,
           HashesOption,
           SharedOptions::Help,
           SharedOptions::Version},
          QString()}},
        QStringLiteral(R"(A damaged item or version gets an "error" member and the walk goes on.
)"),
        {},
        {ExitStatusTable({ExitDone, ExitRefused, ExitUsage, ExitDamaged, ExitNotWritten}),
         {QStringLiteral("Examples:"),
          {{QStringLiteral("quillmark-dump /srv/vss/srcsafe.ini > dump.json"),
            QStringLiteral("the whole database as the user Admin with an empty password")},
           {QStringLiteral("quillmark-dump --user build --password-stdin --hashes --project '$/Web' "
                           "/srv/vss/srcsafe.ini < password.txt"),
            QStringLiteral("$/Web and everything below it, with the content hash of each version of a file")},
           {QStringLiteral("quillmark-dump --encoding cp936 /srv/vss/srcsafe.ini | jq -r '.items[] | "
                           "select(.type == \"file\") | .path'"),
            QStringLiteral("the path of every file of a database written in Simplified Chinese, through jq")}}}}};
    return layout;
}

namespace {

// What ParseArguments found. Ini can be empty only when Help or Version is set, and RunDump
// returns before using it in those cases.
struct DumpOptions
{
    QString User;
    bool PasswordStdin = false;
    QString Encoding;
    QString Project;
    bool Hashes = false;
    bool Help = false;
    bool Version = false;
    QString Ini;
};

// Walks the tree depth-first and writes each item as soon as it is read, so that neither the
// depth of the tree nor its size decides how much the dump holds. The JSON is written as text in
// the layout of QJsonDocument's indented form, members in the order of their names.
class Dumper
{
public:
    Dumper(bool hashes, QIODevice& output) : m_Hashes(hashes), m_Json(output) {}

    // The walk keeps its own stack, so that no depth of projects exhausts the thread's, and
    // lists each project's children once, so that a project listed under many paths (damage:
    // SourceSafe shares files, never projects) costs no more than one.
    void Walk(const sourcesafe::SourceSafeItem& start)
    {
        m_Json.Raw("{\n    \"items\": [");
        // A project is pushed by Visit and stays here until its last child has been visited. The
        // innermost one is always continued first, which gives the depth-first order.
        std::vector<ProjectWalk> projects; // the projects being listed, innermost last
        std::map<QString, QString> listed; // physical name of each project walked, and its path
        Visit(start, projects, listed);
        while (!projects.empty()) {
            ProjectWalk& project = projects.back();
            // Children are counted from 1. With three children Next runs 1, 2, 3 and the project
            // is popped at 4; an empty project is popped at once, since 1 > 0.
            if (project.Next > project.Children->Count()) {
                projects.pop_back();
                continue;
            }
            // Visit may push onto projects and so invalidate the reference project. Next is
            // therefore advanced while the argument is evaluated, before the call, and the
            // reference is fetched anew on the next round.
            Visit(project.Children->ChildAt(project.Next++), projects, listed);
        }
        m_Json.Raw("\n    ],\n");
    }

    // Ends the document with the users and the warnings.
    void Finish(const QStringList& users, const QStringList& warnings)
    {
        m_Json.Raw("    \"users\": ");
        WriteTexts(users);
        m_Json.Raw(",\n    \"warnings\": ");
        WriteTexts(warnings);
        m_Json.Raw("\n}\n");
        m_Json.Flush();
    }

    // Hands what is written so far to the output, for a walk that ends early.
    void Flush() { m_Json.Flush(); }

    // Meaningful once Walk has returned; true if any item or any hashed version got an error.
    bool Damaged() const { return m_Damaged; }

private:
    // A project whose children are being visited: it owns their list and remembers the number of
    // the next one.
    struct ProjectWalk
    {
        std::unique_ptr<sourcesafe::SourceSafeItems> Children;
        int Next = 1;
    };

    // What hashing one version of an item gave: its digest, or why it could not be read.
    struct Hash
    {
        // Filled only when Error is not set; WriteVersion looks at Error first.
        QByteArray Digest;
        std::optional<QString> Error;
    };

    // All that an item's entry says, read before any of it is written, since its "error" comes
    // ahead of its versions.
    struct ItemEntry
    {
        std::vector<sourcesafe::SourceSafeVersion> Versions;
        std::vector<const Hash*> Hashes; // beside Versions when hashing
        std::optional<QString> Error;    // the last failure wins, as a member set twice
    };

    // Reads an item, writes its entry and, for a project, pushes its children for Walk to continue
    // with. The children are visited only after this returns, so a project's entry comes before
    // theirs. The three reads (versions, damage, children) are guarded one by one, so a failure in
    // one does not stop the next.
    void Visit(const sourcesafe::SourceSafeItem& item,
               std::vector<ProjectWalk>& projects,
               std::map<QString, QString>& listed)
    {
        const bool isProject = item.ItemType() == sourcesafe::SourceSafeItem::Project;
        const QString physical = item.PhysicalName();
        ItemEntry entry;
        // Files are never recorded, so a shared file is written under each project that holds it.
        // A project without a physical name cannot be recognised again and is not recorded either.
        if (isProject && !physical.isEmpty()) {
            // emplace leaves an existing entry as it is and returns it, so the message below names
            // the path where the project was first listed.
            const auto [first, added] = listed.emplace(physical, item.ItemPath());
            if (!added) {
                entry.Error = QStringLiteral("the project is already listed at %1").arg(first->second);
                m_Damaged = true;
                // Written with its error and no versions, and not pushed, so a project that
                // contains itself cannot keep the walk going for ever.
                Write(item, isProject, entry);
                return;
            }
        }
        // hashes: those of the item's versions so far, so that a label entry, which names the
        // version it covers, does not read that version again.
        std::map<int, Hash> hashes;
        try {
            entry.Versions = item.GetVersions();
            if (m_Hashes && !isProject) {
                entry.Hashes.reserve(entry.Versions.size());
                // The entry keeps pointers into hashes. They stay valid while more versions are
                // added because a std::map does not move its elements; a container that does would
                // leave them dangling.
                for (const sourcesafe::SourceSafeVersion& version : entry.Versions)
                    entry.Hashes.push_back(&HashOf(item, version.VersionNumber, hashes));
            }
        } catch (const std::exception& failure) {
            // Both lists are emptied together, because Write pairs them by position and a partly
            // filled Hashes would be read past its end.
            entry.Versions.clear();
            entry.Hashes.clear();
            MarkError(entry, failure);
        }
        try {
            const QString damage = item.Damage();
            if (!damage.isEmpty()) {
                // Replaces a failure from GetVersions; a failure from GetChildren below would in
                // turn replace this.
                entry.Error = damage;
                m_Damaged = true;
            }
        } catch (const std::exception& failure) {
            MarkError(entry, failure);
        }
        if (isProject) {
            try {
                // If GetChildren throws, nothing has been pushed: the project is still written,
                // with the error, and the walk goes on with its siblings.
                projects.push_back({item.GetChildren(true)});
            } catch (const std::exception& failure) {
                MarkError(entry, failure);
            }
        }
        Write(item, isProject, entry);
    }

    // Gives the hash of one version, reading its content only the first time the number is asked
    // for. A failure is remembered like a digest, so a second entry for that version repeats the
    // error without another read. The reference lives as long as hashes.
    const Hash& HashOf(const sourcesafe::SourceSafeItem& item, int versionNumber, std::map<int, Hash>& hashes)
    {
        const auto [hash, added] = hashes.try_emplace(versionNumber);
        if (added) {
            try {
                // Hashed as the engine holds it, so that a large version is never copied whole.
                item.GetItemAtVersion(versionNumber)->StreamContent([this](QByteArrayView piece) {
                    m_Digest.Add(piece);
                });
                hash->second.Digest = m_Digest.HexDigest();
            } catch (const std::exception& failure) {
                // The failure stays with this version: the item gets no error from it, and its
                // other versions are still hashed.
                hash->second.Error = QString::fromStdString(failure.what());
                m_Damaged = true;
            }
        }
        return hash->second;
    }

    // Writes one complete entry, with the members in the order of their names: deleted, error,
    // path, physical, type, versions. A new member has to go in its alphabetical place.
    void Write(const sourcesafe::SourceSafeItem& item, bool isProject, const ItemEntry& entry)
    {
        // Items of all depths stand in one flat array, so a single flag for the whole walk decides
        // whether a comma is due.
        m_Json.Raw(m_Written ? ",\n        {\n            \"deleted\": " : "\n        {\n            \"deleted\": ");
        m_Written = true;
        m_Json.Boolean(item.IsDeleted());
        if (entry.Error) {
            m_Json.Raw(",\n            \"error\": ");
            m_Json.String(*entry.Error);
        }
        m_Json.Raw(",\n            \"path\": ");
        m_Json.String(item.ItemPath());
        m_Json.Raw(",\n            \"physical\": ");
        m_Json.String(item.PhysicalName());
        m_Json.Raw(isProject ? ",\n            \"type\": \"project\",\n            \"versions\": ["
                             : ",\n            \"type\": \"file\",\n            \"versions\": [");
        for (std::size_t at = 0; at < entry.Versions.size(); ++at) {
            m_Json.Raw(at == 0 ? "\n" : ",\n");
            // Hashes is empty for projects, without --hashes and after a failed read; the null
            // pointer then leaves out both "sha256" and the version's "error".
            WriteVersion(entry.Versions[at], entry.Hashes.empty() ? nullptr : entry.Hashes[at]);
        }
        m_Json.Raw("\n            ]\n        }");
    }

    void WriteVersion(const sourcesafe::SourceSafeVersion& version, const Hash* hash)
    {
        m_Json.Raw("                {\n                    \"action\": ");
        m_Json.String(version.Action);
        m_Json.Raw(",\n                    \"comment\": ");
        m_Json.String(version.Comment);
        m_Json.Raw(",\n                    \"date\": ");
        m_Json.WallClock(version.Date.ToWallClockSeconds());
        // When hashing, a version gets either this "error" or the "sha256" below, never both; they
        // stand apart only because of the order of names.
        if (hash != nullptr && hash->Error) {
            m_Json.Raw(",\n                    \"error\": ");
            m_Json.String(*hash->Error);
        }
        m_Json.Raw(",\n                    \"label\": ");
        m_Json.String(version.Label);
        m_Json.Raw(",\n                    \"label_comment\": ");
        m_Json.String(version.LabelComment);
        if (hash != nullptr && !hash->Error) {
            m_Json.Raw(",\n                    \"sha256\": \"");
            // Hex digits need no JSON escaping, so the digest goes out raw. The view carries its
            // length, so no terminating null is relied on.
            m_Json.Raw(std::string_view(hash->Digest.constData(), static_cast<std::size_t>(hash->Digest.size())));
            m_Json.Raw("\"");
        }
        m_Json.Raw(",\n                    \"user\": ");
        m_Json.String(version.User);
        m_Json.Raw(",\n                    \"version\": ");
        m_Json.Integer(version.VersionNumber);
        m_Json.Raw("\n                }");
    }

    // A list of texts at the document's second level.
    void WriteTexts(const QStringList& texts)
    {
        m_Json.Raw("[");
        for (qsizetype at = 0; at < texts.size(); ++at) {
            m_Json.Raw(at == 0 ? "\n        " : ",\n        ");
            m_Json.String(texts[at]);
        }
        m_Json.Raw("\n    ]");
    }

    // Sets the entry's error and the dump's flag together, so that an item shown with an error
    // also changes the exit status. An earlier error of the entry is overwritten.
    void MarkError(ItemEntry& entry, const std::exception& failure)
    {
        entry.Error = QString::fromStdString(failure.what());
        m_Damaged = true;
    }

    bool m_Hashes;
    JsonOutput m_Json;
    // Whether an item has been written yet, which decides the comma before the next one.
    bool m_Written = false;
    Sha256 m_Digest;
    bool m_Damaged = false;
};

} // namespace

// Turns the arguments into DumpOptions and throws UsageError when the number of files is wrong;
// RunDump reports that as ExitUsage.
static DumpOptions ParseArguments(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addOptions(OptionsOf(DumpHelp()));
    ParseCommandLine(parser, arguments);
    DumpOptions options;
    options.Help = parser.isSet(SharedOptions::Help);
    options.Version = parser.isSet(SharedOptions::Version);
    options.User = parser.value(SharedOptions::User);
    options.PasswordStdin = parser.isSet(SharedOptions::PasswordStdin);
    options.Encoding = EncodingOf(parser);
    options.Project = parser.value(SharedOptions::Project);
    options.Hashes = parser.isSet(HashesOption);
    const QStringList positional = parser.positionalArguments();
    // Checked before help and version are considered, so "--help a.ini b.ini" is still bad usage,
    // while "--help" alone passes the check for a missing file below.
    if (positional.size() > 1)
        throw UsageError(QStringLiteral("only one SRCSAFE_INI may be given"));
    if (!positional.isEmpty())
        options.Ini = positional.front();
    if (!options.Help && !options.Version && options.Ini.isEmpty())
        throw UsageError(QStringLiteral("SRCSAFE_INI is missing"));
    return options;
}

// Writes the message as the tool's error line and returns the status, so that a caller can report
// and leave in one statement.
static int Refuse(QIODevice& error, const QString& message, ExitStatus status = ExitRefused)
{
    WriteErrorLine(error, "quillmark-dump", message);
    return status;
}

int RunDump(const QStringList& arguments,
            QIODevice& input,
            QIODevice& output,
            QIODevice& error,
            const std::function<QString()>& askPassword)
{
    DumpOptions options;
    try {
        options = ParseArguments(arguments);
    } catch (const UsageError& bad) {
        return Refuse(error, bad.Message + QStringLiteral(" (see --help)"), ExitUsage);
    }
    // Help comes before version when both are given, and both return before a password is read or
    // a database opened.
    if (options.Help) {
        output.write(ComposeHelp(DumpHelp()).toUtf8());
        return ExitDone;
    }
    if (options.Version) {
        WriteVersion(output, "quillmark-dump");
        return ExitDone;
    }

    const QString password = ReadPassword(options.PasswordStdin, input, askPassword);

    const std::unique_ptr<sourcesafe::SourceSafeSession> session = sourcesafe::CreateEngineSession();
    // Declared outside the try block, since the catch below flushes it and Finish runs after the
    // block.
    Dumper dumper(options.Hashes, output);
    QStringList users;
    QStringList warnings;
    try {
        session->SetCodePage(options.Encoding);
        session->OpenDatabase(options.Ini, options.User, password);
        // Held until the end of the try block, so it covers the whole walk. It is told whether
        // contents will be read as well as histories, which depends on --hashes.
        const std::unique_ptr<sourcesafe::WalkScope> walk = session->BeginWalk(
            options.Hashes ? sourcesafe::WalkReads::HistoriesAndContents : sourcesafe::WalkReads::Histories);
        // Users and warnings are copied before the walk, though they are written after it.
        for (const QString& user : session->UserNames())
            users.append(user);
        for (const QString& warning : session->Warnings())
            warnings.append(warning);
        std::unique_ptr<sourcesafe::SourceSafeItem> start;
        try {
            start = session->GetItem(options.Project, true);
        } catch (const sourcesafe::SourceSafeError& failure) {
            // Only a missing project gets its own message here; any other failure is thrown on to
            // the outer catch, which reports its text.
            if (failure.Code() != sourcesafe::ErrorCode::NotFound)
                throw;
            return Refuse(error, QStringLiteral("project not found: %1").arg(options.Project));
        }
        if (start->ItemType() != sourcesafe::SourceSafeItem::Project)
            return Refuse(error, options.Project + QStringLiteral(" is not a project"));
        dumper.Walk(*start);
    } catch (const std::exception& failure) {
        // Reached also when the walk breaks off midway. The items written so far are kept, but
        // Finish is skipped, so the document stays unclosed and the status is ExitRefused.
        dumper.Flush();
        return Refuse(error, QString::fromStdString(failure.what()));
    }
    dumper.Finish(users, warnings);
    // Asked before Damaged, so a damaged database whose dump could not be written ends with 4, not
    // 3.
    if (!OutputReached(output, error, "quillmark-dump"))
        return ExitNotWritten;
    return dumper.Damaged() ? ExitDamaged : ExitDone;
}

} // namespace qm::cli
