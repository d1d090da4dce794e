// SPDX-License-Identifier: MIT
#include "tests/sourcesafe/FullRead.h"

#include "sourcesafe/EngineSession.h"
#include "sourcesafe/SourceSafeItems.h"

#include <set>
#include <string>

namespace qm::test {

namespace {

// Walks a database depth first from the root with one Walker, which gathers counts, text sizes and
// error lines in a single FullReadResult. For each item Visit reads the properties, then the
// versions, then, for a project, the children. Each of these steps catches SourceSafeError by
// itself, so a failure costs that step and the walk goes on, while other exceptions leave
// ReadEverything. OpenEngine makes the open session that such a walk needs.
constexpr int MaxDepth = 64;
constexpr int MaxItems = 200000;

class Walker
{
public:
    explicit Walker(bool withContents) : m_WithContents(withContents) {}

    void Visit(const sourcesafe::SourceSafeItem& item, int depth);
    FullReadResult& Result() { return m_Result; }

private:
    void Note(const QString& where, const sourcesafe::SourceSafeError& error);
    void ReadVersions(const sourcesafe::SourceSafeItem& item, const QString& path, bool isProject);

    bool m_WithContents;
    FullReadResult m_Result;
    std::set<QString> m_OnPath; // physical names of the projects above the current item
};

void Walker::Note(const QString& where, const sourcesafe::SourceSafeError& error)
{
    m_Result.Errors << QStringLiteral("%1: [%2] %3")
                           .arg(where,
                                QLatin1String(engine::ErrorCodeName(error.Code())),
                                QString::fromUtf8(error.what()));
}

void Walker::ReadVersions(const sourcesafe::SourceSafeItem& item, const QString& path, bool isProject)
{
    std::vector<sourcesafe::SourceSafeVersion> versions;
    try {
        versions = item.GetVersions();
    } catch (const sourcesafe::SourceSafeError& error) {
        Note(path + QStringLiteral(" versions"), error);
        return;
    }
    std::set<int> numbers;
    for (const sourcesafe::SourceSafeVersion& version : versions) {
        ++m_Result.Versions;
        m_Result.TextBytes += version.User.size() + version.Action.size() + version.Comment.size() +
                              version.Label.size() + version.LabelComment.size();
        numbers.insert(version.VersionNumber);
    }
    if (!m_WithContents || isProject)
        return;
    // The set holds each number once and in ascending order, so several entries with the same
    // version number cost one content read. A failed read is noted and the next number is still
    // tried.
    for (const int number : numbers) {
        try {
            const QByteArray content = item.GetItemAtVersion(number)->ReadContent();
            ++m_Result.Contents;
            m_Result.ContentBytes += content.size();
        } catch (const sourcesafe::SourceSafeError& error) {
            Note(QStringLiteral("%1 v%2 content").arg(path).arg(number), error);
        }
    }
}

void Walker::Visit(const sourcesafe::SourceSafeItem& item, int depth)
{
    // The root has depth 0, so items at depth 64 are still read and those at 65 are not. The item
    // is counted before the check, so Items includes those turned away here.
    if (++m_Result.Items > MaxItems || depth > MaxDepth)
        return;
    QString path = QStringLiteral("(unnamed)");
    QString physical;
    bool isProject = false;
    try {
        // The path is read first, so that a failure further down is noted under the real path.
        // isProject is set last: an item whose properties fail counts as a file and its children
        // are not visited.
        path = item.ItemPath();
        m_Result.TextBytes += item.Name().size() + item.LocalPath().size();
        (void)item.IsDeleted();
        physical = item.PhysicalName();
        isProject = item.ItemType() == 0;
    } catch (const sourcesafe::SourceSafeError& error) {
        Note(path + QStringLiteral(" properties"), error);
    }
    ReadVersions(item, path, isProject);
    if (!isProject)
        return;
    // The insert fails when a project with this physical name is already open further up. The name
    // is erased after the children, so a project shared by two separate branches is read in both.
    if (!m_OnPath.insert(physical).second) {
        m_Result.Cycles << path;
        return;
    }
    try {
        const std::unique_ptr<sourcesafe::SourceSafeItems> children = item.GetChildren(true);
        for (int i = 1; i <= children->Count(); ++i)
            Visit(children->ChildAt(i), depth + 1);
    } catch (const sourcesafe::SourceSafeError& error) {
        Note(path + QStringLiteral(" children"), error);
    }
    m_OnPath.erase(physical);
}

} // namespace

FullReadResult ReadEverything(const sourcesafe::SourceSafeSession& session, bool withContents)
{
    Walker walker(withContents);
    try {
        walker.Visit(*session.GetItem(QStringLiteral("$/"), false), 0);
    } catch (const sourcesafe::SourceSafeError& error) {
        walker.Result().Errors << QStringLiteral("$/: [%1] %2")
                                      .arg(QLatin1String(engine::ErrorCodeName(error.Code())),
                                           QString::fromUtf8(error.what()));
    }
    return walker.Result();
}

std::unique_ptr<sourcesafe::SourceSafeSession>
OpenEngine(const QString& iniPath, const QString& user, const QString& password, const QString& codePage)
{
    std::unique_ptr<sourcesafe::SourceSafeSession> session = sourcesafe::CreateEngineSession();
    // Set before the open, so that it is in place when the database is first read.
    if (!codePage.isEmpty())
        session->SetCodePage(codePage);
    session->OpenDatabase(iniPath, user, password);
    return session;
}

} // namespace qm::test
