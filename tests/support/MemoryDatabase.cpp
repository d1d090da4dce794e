// SPDX-License-Identifier: MIT
#include "tests/support/MemoryDatabase.h"

#include "tests/support/MemorySession.h"

#include <QDateTime>
#include <QRegularExpression>

#include <stdexcept>
#include <vector>

namespace qm::test {

namespace {

// Builds a tree of MemoryNode from an indented text and opens sessions on it. The constructor goes
// through the text line by line with a stack of OpenItem that holds the ancestors of the current
// line: a version line is added to the item on top, and an item line becomes its child and is
// pushed in turn. Shares are only noted on the way and resolved through NodeAt once the tree is
// complete, so a share may name a file described further down. The setters find their node by path
// in the same way, and CreateSession and Factory pass m_State on to each MemorySession.
struct OpenItem
{
    qsizetype Indent;
    std::shared_ptr<MemoryNode> Node;
    QString Path;
};

// Keeps the line number because a bad target is noticed only after all lines have been read, and
// the error should still name the line.
struct PendingShare
{
    std::shared_ptr<MemoryNode> Node;
    QString Target;
    int Line;
};

} // namespace

// Marked noreturn so that ParseDate may end in a call to it without returning a value.
[[noreturn]] static void Malformed(int line, const QString& why)
{
    throw std::invalid_argument("memory database, line " + std::to_string(line) + ": " + why.toStdString());
}

// A missing field reads as empty, which lets a version line leave off its last fields. Quotes are
// removed after trimming, so they preserve spaces at the ends of a text.
static QString Field(const QStringList& fields, qsizetype index)
{
    if (index >= fields.size())
        return QString();
    const QString field = fields[index].trimmed();
    if (field.size() >= 2 && field.startsWith(QLatin1Char('"')) && field.endsWith(QLatin1Char('"')))
        return field.mid(1, field.size() - 2);
    return field;
}

// A plain number is taken as OLE days. Otherwise the formats are tried from the longest down, and
// a date alone means midnight. Empty text matches none of them, so a version line cannot omit its
// date.
static OleDate ParseDate(const QString& text, int line)
{
    bool isNumber = false;
    const double days = text.toDouble(&isNumber);
    if (isNumber)
        return OleDate(days);
    for (const char* format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        const QDateTime dateTime = QDateTime::fromString(text, QString::fromLatin1(format));
        if (dateTime.isValid())
            return OleDate::FromDateAndTime(dateTime.date(), dateTime.time());
    }
    Malformed(line, QStringLiteral("bad date '%1'").arg(text));
}

// Base 26 with the lowest letter first: 0 gives AAAAAAAA, 1 gives BAAAAAAA and 26 gives ABAAAAAA.
static QString NextPhysicalName(int& counter)
{
    QString name;
    int value = counter++;
    for (int i = 0; i < 8; ++i) {
        name += QLatin1Char(static_cast<char>('A' + value % 26));
        value /= 26;
    }
    return name;
}

static sourcesafe::SourceSafeVersion ParseVersion(const QString& text, const OpenItem& owner, int line)
{
    // The split comes before quotes are looked at, so a bar inside quotes still separates fields.
    const QStringList fields = text.split(QLatin1Char('|'));
    if (fields.size() > 7)
        Malformed(line, QStringLiteral("a version has at most seven fields"));
    sourcesafe::SourceSafeVersion version;
    bool isNumber = false;
    version.VersionNumber = Field(fields, 0).toInt(&isNumber);
    if (!isNumber)
        Malformed(line, QStringLiteral("bad version number"));
    version.User = Field(fields, 1);
    version.Date = ParseDate(Field(fields, 2), line);
    version.Action = Field(fields, 3);
    version.Comment = Field(fields, 4);
    version.Label = Field(fields, 5);
    version.LabelComment = Field(fields, 6);
    // An empty action is derived: a label comes first, then version 1 as the creation, and the
    // rest are check-ins. For $/a/b.txt the last slash is at 3, so version 2 reads Checked in $/a.
    if (version.Action.isEmpty()) {
        const qsizetype slash = owner.Path.lastIndexOf(QLatin1Char('/'));
        const QString project = owner.Node->IsProject || slash <= 1 ? owner.Path : owner.Path.left(slash);
        if (!version.Label.isEmpty())
            version.Action = QStringLiteral("Labeled '%1'").arg(version.Label);
        else if (version.VersionNumber == 1)
            version.Action = QStringLiteral("Created");
        else
            version.Action = QStringLiteral("Checked in %1").arg(project);
    }
    return version;
}

// Takes the bracketed attributes off the end of an item line.
static void ParseAttributes(QString& text, MemoryNode& node, int line)
{
    // Anchored at the end, so the attributes come off last one first. The match includes the
    // spaces in front, which puts the next bracket at the end after truncating.
    static const QRegularExpression attribute(QStringLiteral("\\s*\\[([a-z-]+)\\]\\s*$"));
    for (auto match = attribute.match(text); match.hasMatch(); match = attribute.match(text)) {
        const QString name = match.captured(1);
        if (name == QLatin1String("deleted"))
            node.Deleted = true;
        else if (name == QLatin1String("fail-lookup"))
            node.FailLookup = true;
        else if (name == QLatin1String("fail-type"))
            node.FailType = true;
        else if (name == QLatin1String("fail-children"))
            node.FailChildren = true;
        else if (name == QLatin1String("fail-versions"))
            node.FailVersions = true;
        else
            Malformed(line, QStringLiteral("unknown attribute [%1]").arg(name));
        text.truncate(match.capturedStart());
    }
}

MemoryDatabase::MemoryDatabase(const QString& description)
{
    int physicalCounter = 0;
    m_State->Root = std::make_shared<MemoryNode>();
    m_State->Root->Name = QStringLiteral("$");
    m_State->Root->IsProject = true;
    m_State->Root->PhysicalName = NextPhysicalName(physicalCounter);

    // Digits alone do not make a version line, the bar must follow; a file called 2024.txt is
    // still an item.
    static const QRegularExpression versionLine(QStringLiteral("^-?\\d+\\s*\\|"));
    // The root's indent of -1 is below that of any line, so it is never popped and the stack never
    // runs empty.
    std::vector<OpenItem> open{{-1, m_State->Root, QStringLiteral("$/")}};
    std::vector<PendingShare> shares;
    int lineNumber = 0;
    for (const QString& rawLine : description.split(QLatin1Char('\n'))) {
        ++lineNumber;
        const QString text = rawLine.trimmed();
        if (text.isEmpty() || text.startsWith(QLatin1Char('#')))
            continue;
        qsizetype indent = 0;
        // Stops within the line, because blank lines were passed over above.
        while (rawLine[indent] == QLatin1Char(' '))
            ++indent;
        if (rawLine[indent] == QLatin1Char('\t'))
            Malformed(lineNumber, QStringLiteral("indent with spaces, not tabs"));
        // Drops siblings and anything deeper. After items at indents 0 and 2, another line at 2
        // pops the first one at 2 and finds the item at 0 as its parent.
        while (open.back().Indent >= indent)
            open.pop_back();
        const OpenItem& parent = open.back();

        if (versionLine.match(text).hasMatch()) {
            parent.Node->Data->Versions.push_back(ParseVersion(text, parent, lineNumber));
            continue;
        }
        if (!parent.Node->IsProject)
            Malformed(lineNumber, QStringLiteral("only a project holds items"));

        auto node = std::make_shared<MemoryNode>();
        QString name = text;
        // Has to come before the arrow is looked for, otherwise attributes behind a share's target
        // would be read as part of its path.
        ParseAttributes(name, *node, lineNumber);
        const qsizetype arrow = name.indexOf(QStringLiteral(" -> "));
        if (arrow >= 0) {
            shares.push_back({node, name.mid(arrow + 4).trimmed(), lineNumber});
            name.truncate(arrow);
        }
        name = name.trimmed();
        node->IsProject = name.endsWith(QLatin1Char('/'));
        if (node->IsProject)
            name.chop(1);
        if (name.isEmpty() || name.contains(QLatin1Char('/')))
            Malformed(lineNumber, QStringLiteral("bad item name '%1'").arg(name));
        if (node->IsProject && arrow >= 0)
            Malformed(lineNumber, QStringLiteral("only files are shared"));
        node->Name = name;
        node->PhysicalName = NextPhysicalName(physicalCounter);
        parent.Node->Children.push_back(node);
        // Worked out before the push, since push_back may move the element that parent refers to.
        const QString path =
            (parent.Path.endsWith(QLatin1Char('/')) ? parent.Path : parent.Path + QLatin1Char('/')) + name;
        open.push_back({indent, node, path});
    }

    for (const auto& share : shares) {
        std::shared_ptr<MemoryNode> original;
        // NodeAt's error is swallowed so that the one thrown below can give the line of the share.
        try {
            original = NodeAt(share.Target);
        } catch (const std::invalid_argument&) {
        }
        if (!original || original->IsProject || original == share.Node)
            Malformed(share.Line, QStringLiteral("no file to share at %1").arg(share.Target));
        if (!share.Node->Data->Versions.empty())
            Malformed(share.Line, QStringLiteral("a shared file takes its versions from its original"));
        // The share keeps its own name, place and attributes. The physical name it drew while the
        // text was read is dropped, which leaves a gap in the sequence.
        share.Node->Data = original->Data;
        share.Node->PhysicalName = original->PhysicalName;
    }
}

// Returns a node or throws std::invalid_argument, never null. Names match regardless of case and
// the first matching child wins; deleted items are found too. $/ gives the root, and a slash at
// the end is ignored.
std::shared_ptr<MemoryNode> MemoryDatabase::NodeAt(const QString& path) const
{
    if (!path.startsWith(QStringLiteral("$/")))
        throw std::invalid_argument("not a $/ path: " + path.toStdString());
    std::shared_ptr<MemoryNode> node = m_State->Root;
    for (const QString& name : path.mid(2).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        std::shared_ptr<MemoryNode> next;
        for (const auto& child : node->Children) {
            if (!next && child->Name.compare(name, Qt::CaseInsensitive) == 0)
                next = child;
        }
        if (!next)
            throw std::invalid_argument("no item at " + path.toStdString());
        node = next;
    }
    return node;
}

void MemoryDatabase::AddUser(const QString& name, const QString& password)
{
    m_State->Users.push_back({name, password});
}

void MemoryDatabase::SetIniPath(const QString& iniPath)
{
    m_State->IniPath = iniPath;
}

// Replaces content set earlier for that version. The number is not checked against the version
// lines.
void MemoryDatabase::SetContent(const QString& path, int versionNumber, const QByteArray& content)
{
    NodeAt(path)->Data->Contents[versionNumber] = content;
}

void MemoryDatabase::SetLocalPath(const QString& path, const QString& localPath)
{
    NodeAt(path)->LocalPath = localPath;
}

std::unique_ptr<sourcesafe::SourceSafeSession> MemoryDatabase::CreateSession() const
{
    return std::make_unique<MemorySession>(m_State);
}

sourcesafe::SessionFactory MemoryDatabase::Factory() const
{
    // Captures m_State and not this, so the returned function does not refer to the MemoryDatabase
    // object. Each call makes a new session.
    return [state = m_State]() -> std::unique_ptr<sourcesafe::SourceSafeSession> {
        return std::make_unique<MemorySession>(state);
    };
}

} // namespace qm::test
