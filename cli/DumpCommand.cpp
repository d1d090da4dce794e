#include "cli/DumpCommand.h"

#include "cli/CommandLine.h"
#include "sourcesafe/EngineSession.h"
#include "sourcesafe/SourceSafeItems.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <optional>
#include <set>
#include <string>

namespace qm::cli {

// The man page is made from this text, so its paragraphs keep to the shapes help2man reads: a
// line that ends in a colon starts a section, and a JSON sample stays on one line.
static const char HelpText[] =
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

Options:
  --user NAME       log in as NAME (default Admin)
  --password-stdin  read the password from the first line of standard input; without it the
                    password is asked for on a terminal, and is empty when there is none.
                    The password is never taken as an argument.
  --encoding CP     code page of the database's texts: auto (the default) guesses it from the
                    database's names; or cp1252, cp1250, cp1251, cp932, cp936, cp949, cp950, ...
  --project PATH    start at this "$/" project instead of "$/"
  --hashes          add "sha256" of the content of each version of a file
  --help            show this text
  --version         show the program's version

A damaged item or version gets an "error" member and the walk goes on.

Exit status: 0 when everything was read, 1 when some items carry an "error", 2 for bad
arguments, a refused log-in or a database that cannot be read (one line on standard error).
)";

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

class Dumper
{
public:
    explicit Dumper(bool hashes) : m_Hashes(hashes) {}

    void Walk(const sourcesafe::SourceSafeItem& item, std::set<QString>& ancestors)
    {
        QJsonObject object;
        object.insert(QStringLiteral("path"), item.ItemPath());
        object.insert(QStringLiteral("type"),
                      item.ItemType() == sourcesafe::SourceSafeItem::Project ? QStringLiteral("project")
                                                                             : QStringLiteral("file"));
        object.insert(QStringLiteral("deleted"), item.IsDeleted());
        object.insert(QStringLiteral("physical"), item.PhysicalName());
        QJsonArray versions;
        try {
            for (const sourcesafe::SourceSafeVersion& version : item.GetVersions())
                versions.append(Version(item, version));
        } catch (const std::exception& failure) {
            MarkError(object, failure);
        }
        object.insert(QStringLiteral("versions"), versions);
        const qsizetype index = m_Items.size();
        m_Items.append(object);
        if (item.ItemType() != sourcesafe::SourceSafeItem::Project)
            return;

        std::unique_ptr<sourcesafe::SourceSafeItems> children;
        try {
            children = item.GetChildren(true);
        } catch (const std::exception& failure) {
            QJsonObject marked = m_Items[index].toObject();
            MarkError(marked, failure);
            m_Items[index] = marked;
            return;
        }
        if (!ancestors.insert(item.PhysicalName()).second)
            return;
        for (int n = 1; n <= children->Count(); ++n) {
            const sourcesafe::SourceSafeItem& child = children->ChildAt(n);
            if (ancestors.count(child.PhysicalName()) != 0) {
                QJsonObject loop{{QStringLiteral("path"), child.ItemPath()},
                                 {QStringLiteral("type"), QStringLiteral("project")},
                                 {QStringLiteral("deleted"), child.IsDeleted()},
                                 {QStringLiteral("physical"), child.PhysicalName()},
                                 {QStringLiteral("versions"), QJsonArray()},
                                 {QStringLiteral("error"), QStringLiteral("the project contains itself")}};
                m_Damaged = true;
                m_Items.append(loop);
                continue;
            }
            Walk(child, ancestors);
        }
        ancestors.erase(item.PhysicalName());
    }

    const QJsonArray& Items() const { return m_Items; }
    bool Damaged() const { return m_Damaged; }

private:
    QJsonObject Version(const sourcesafe::SourceSafeItem& item, const sourcesafe::SourceSafeVersion& version)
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
        try {
            const QByteArray content = item.GetItemAtVersion(version.VersionNumber)->ReadContent();
            object.insert(QStringLiteral("sha256"),
                          QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex()));
        } catch (const std::exception& failure) {
            MarkError(object, failure);
        }
        return object;
    }

    void MarkError(QJsonObject& object, const std::exception& failure)
    {
        object.insert(QStringLiteral("error"), QString::fromStdString(failure.what()));
        m_Damaged = true;
    }

    bool m_Hashes;
    bool m_Damaged = false;
    QJsonArray m_Items;
};

} // namespace

static const QCommandLineOption HashesOption(QStringLiteral("hashes"));

static DumpOptions ParseArguments(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addOptions({SharedOptions::Help,
                       SharedOptions::Version,
                       SharedOptions::User,
                       SharedOptions::PasswordStdin,
                       SharedOptions::Encoding,
                       SharedOptions::Project,
                       HashesOption});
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
        output.write(HelpText);
        return DumpOk;
    }
    if (options.Version) {
        WriteVersion(output, "quillmark-dump");
        return DumpOk;
    }

    const QString password = ReadPassword(options.PasswordStdin, input, askPassword);

    const std::unique_ptr<sourcesafe::SourceSafeSession> session = sourcesafe::CreateEngineSession();
    Dumper dumper(options.Hashes);
    QJsonArray users;
    QJsonArray warnings;
    try {
        session->SetCodePage(options.Encoding);
        session->OpenDatabase(options.Ini, options.User, password);
        for (const QString& user : session->UserNames())
            users.append(user);
        for (const QString& warning : session->Warnings())
            warnings.append(warning);
        const std::unique_ptr<sourcesafe::SourceSafeItem> start = session->GetItem(options.Project, true);
        if (start->ItemType() != sourcesafe::SourceSafeItem::Project)
            return Refuse(error, options.Project + QStringLiteral(" is not a project"));
        std::set<QString> ancestors;
        dumper.Walk(*start, ancestors);
    } catch (const std::exception& failure) {
        return Refuse(error, QString::fromStdString(failure.what()));
    }

    const QJsonObject document{{QStringLiteral("users"), users},
                               {QStringLiteral("warnings"), warnings},
                               {QStringLiteral("items"), dumper.Items()}};
    output.write(QJsonDocument(document).toJson(QJsonDocument::Indented));
    return dumper.Damaged() ? DumpDamaged : DumpOk;
}

} // namespace qm::cli
