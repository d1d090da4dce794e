#include "cli/DumpCommand.h"

#include "cli/CommandLine.h"
#include "cli/HelpText.h"
#include "cli/OutputCheck.h"
#include "cli/Sha256.h"
#include "sourcesafe/EngineSession.h"
#include "sourcesafe/SourceSafeItems.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qm::cli {

static const QCommandLineOption HashesOption(QStringLiteral("hashes"),
                                             QStringLiteral("add \"sha256\" of the content of each version of a file"));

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

Exit status: 0 when everything was read, 1 when some items carry an "error", 2 for bad
arguments, a refused log-in or a database that cannot be read (one line on standard error).
)")};
    return layout;
}

namespace {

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
// depth of the tree nor its size decides how much the dump holds.
class Dumper
{
public:
    Dumper(bool hashes, QIODevice& output) : m_Hashes(hashes), m_Output(output) {}

    // The walk keeps its own stack, so that no depth of projects exhausts the thread's, and
    // lists each project's children once, so that a project listed under many paths (damage:
    // SourceSafe shares files, never projects) costs no more than one.
    void Walk(const sourcesafe::SourceSafeItem& start)
    {
        m_Output.write("{\n    \"items\": [");
        std::vector<ProjectWalk> projects; // the projects being listed, innermost last
        std::map<QString, QString> listed; // physical name of each project walked, and its path
        Visit(start, projects, listed);
        while (!projects.empty()) {
            ProjectWalk& project = projects.back();
            if (project.Next > project.Children->Count()) {
                projects.pop_back();
                continue;
            }
            Visit(project.Children->ChildAt(project.Next++), projects, listed);
        }
        m_Output.write("\n    ],\n");
    }

    // Ends the document with the users and the warnings.
    void Finish(const QJsonArray& users, const QJsonArray& warnings)
    {
        m_Output.write("    \"users\": ");
        m_Output.write(Indented(QJsonDocument(users).toJson(QJsonDocument::Indented), 4).trimmed());
        m_Output.write(",\n    \"warnings\": ");
        m_Output.write(Indented(QJsonDocument(warnings).toJson(QJsonDocument::Indented), 4).trimmed());
        m_Output.write("\n}\n");
    }

    bool Damaged() const { return m_Damaged; }

private:
    struct ProjectWalk
    {
        std::unique_ptr<sourcesafe::SourceSafeItems> Children;
        int Next = 1;
    };

    void Visit(const sourcesafe::SourceSafeItem& item,
               std::vector<ProjectWalk>& projects,
               std::map<QString, QString>& listed)
    {
        const bool isProject = item.ItemType() == sourcesafe::SourceSafeItem::Project;
        QJsonObject object;
        object.insert(QStringLiteral("path"), item.ItemPath());
        object.insert(QStringLiteral("type"), isProject ? QStringLiteral("project") : QStringLiteral("file"));
        object.insert(QStringLiteral("deleted"), item.IsDeleted());
        object.insert(QStringLiteral("physical"), item.PhysicalName());
        const QString physical = item.PhysicalName();
        if (isProject && !physical.isEmpty()) {
            const auto [first, added] = listed.emplace(physical, item.ItemPath());
            if (!added) {
                object.insert(QStringLiteral("versions"), QJsonArray());
                object.insert(QStringLiteral("error"),
                              QStringLiteral("the project is already listed at %1").arg(first->second));
                m_Damaged = true;
                Write(object);
                return;
            }
        }
        QJsonArray versions;
        try {
            std::map<int, Hash> hashes;
            for (const sourcesafe::SourceSafeVersion& version : item.GetVersions())
                versions.append(Version(item, version, hashes));
        } catch (const std::exception& failure) {
            MarkError(object, failure);
        }
        object.insert(QStringLiteral("versions"), versions);
        try {
            const QString damage = item.Damage();
            if (!damage.isEmpty()) {
                object.insert(QStringLiteral("error"), damage);
                m_Damaged = true;
            }
        } catch (const std::exception& failure) {
            MarkError(object, failure);
        }
        if (isProject) {
            try {
                projects.push_back({item.GetChildren(true)});
            } catch (const std::exception& failure) {
                MarkError(object, failure);
            }
        }
        Write(object);
    }

    void Write(const QJsonObject& object)
    {
        m_Output.write(m_Written ? ",\n" : "\n");
        m_Output.write(Indented(QJsonDocument(object).toJson(QJsonDocument::Indented), 8).chopped(1));
        m_Written = true;
    }

    // Every line of a JSON text moved right by the given number of spaces.
    static QByteArray Indented(const QByteArray& json, int spaces)
    {
        const QByteArray margin(spaces, ' ');
        QByteArray out = margin;
        for (const char c : json) {
            out.append(c);
            if (c == '\n')
                out.append(margin);
        }
        out.chop(spaces);
        return out;
    }

    // What hashing one version of an item gave: its digest, or why it could not be read.
    struct Hash
    {
        QString Digest;
        std::optional<QString> Error;
    };

    // hashes: those of the item's versions so far, so that a label entry, which names the version
    // it covers, does not read that version again.
    QJsonObject Version(const sourcesafe::SourceSafeItem& item,
                        const sourcesafe::SourceSafeVersion& version,
                        std::map<int, Hash>& hashes)
    {
        QJsonObject object;
        object.insert(QStringLiteral("version"), version.VersionNumber);
        object.insert(QStringLiteral("user"), version.User);
        const QDateTime date = QDateTime::fromSecsSinceEpoch(version.Date.ToWallClockSeconds(), QTimeZone::utc());
        object.insert(QStringLiteral("date"), date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        object.insert(QStringLiteral("action"), version.Action);
        object.insert(QStringLiteral("comment"), version.Comment);
        object.insert(QStringLiteral("label"), version.Label);
        object.insert(QStringLiteral("label_comment"), version.LabelComment);
        if (!m_Hashes || item.ItemType() == sourcesafe::SourceSafeItem::Project)
            return object;
        const auto [hash, added] = hashes.try_emplace(version.VersionNumber);
        if (added) {
            try {
                // Hashed as the engine holds it, so that a large version is never copied whole.
                item.GetItemAtVersion(version.VersionNumber)->StreamContent([this](QByteArrayView piece) {
                    m_Digest.Add(piece);
                });
                hash->second.Digest = QString::fromLatin1(m_Digest.HexDigest());
            } catch (const std::exception& failure) {
                hash->second.Error = QString::fromStdString(failure.what());
            }
        }
        if (hash->second.Error)
            MarkError(object, *hash->second.Error);
        else
            object.insert(QStringLiteral("sha256"), hash->second.Digest);
        return object;
    }

    void MarkError(QJsonObject& object, const std::exception& failure)
    {
        MarkError(object, QString::fromStdString(failure.what()));
    }

    void MarkError(QJsonObject& object, const QString& message)
    {
        object.insert(QStringLiteral("error"), message);
        m_Damaged = true;
    }

    bool m_Hashes;
    QIODevice& m_Output;
    bool m_Written = false;
    Sha256 m_Digest;
    bool m_Damaged = false;
};

} // namespace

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
    if (positional.size() > 1)
        throw UsageError(QStringLiteral("only one SRCSAFE_INI may be given"));
    if (!positional.isEmpty())
        options.Ini = positional.front();
    if (!options.Help && !options.Version && options.Ini.isEmpty())
        throw UsageError(QStringLiteral("SRCSAFE_INI is missing"));
    return options;
}

static int Refuse(QIODevice& error, const QString& message)
{
    WriteErrorLine(error, "quillmark-dump", message);
    return DumpRefused;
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
        return Refuse(error, bad.Message + QStringLiteral(" (see --help)"));
    }
    if (options.Help) {
        output.write(ComposeHelp(DumpHelp()).toUtf8());
        return DumpOk;
    }
    if (options.Version) {
        WriteVersion(output, "quillmark-dump");
        return DumpOk;
    }

    const QString password = ReadPassword(options.PasswordStdin, input, askPassword);

    const std::unique_ptr<sourcesafe::SourceSafeSession> session = sourcesafe::CreateEngineSession();
    Dumper dumper(options.Hashes, output);
    QJsonArray users;
    QJsonArray warnings;
    try {
        session->SetCodePage(options.Encoding);
        session->OpenDatabase(options.Ini, options.User, password);
        for (const QString& user : session->UserNames())
            users.append(user);
        for (const QString& warning : session->Warnings())
            warnings.append(warning);
        std::unique_ptr<sourcesafe::SourceSafeItem> start;
        try {
            start = session->GetItem(options.Project, true);
        } catch (const sourcesafe::SourceSafeError& failure) {
            if (failure.Code() != sourcesafe::ErrorCode::NotFound)
                throw;
            return Refuse(error, QStringLiteral("project not found: %1").arg(options.Project));
        }
        if (start->ItemType() != sourcesafe::SourceSafeItem::Project)
            return Refuse(error, options.Project + QStringLiteral(" is not a project"));
        dumper.Walk(*start);
    } catch (const std::exception& failure) {
        return Refuse(error, QString::fromStdString(failure.what()));
    }
    dumper.Finish(users, warnings);
    if (!OutputReached(output, error, "quillmark-dump"))
        return DumpRefused;
    return dumper.Damaged() ? DumpDamaged : DumpOk;
}

} // namespace qm::cli
