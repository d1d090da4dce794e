// SPDX-License-Identifier: MIT
#include "sourcesafe/EngineSession.h"

#include "sourcesafe/EngineItem.h"
#include "sourcesafe/EngineProject.h"
#include "sourcesafe/engine/Database.h"

#include <QStringList>

namespace qm::sourcesafe {

// Opens a database and turns "$/" paths into items by walking down a tree of projects that is kept
// from one lookup to the next. OpenDatabase must succeed before GetItem, UserNames or Warnings,
// which otherwise throw NotOpen. The code page and cache limit are stored here, so they can be set
// before there is a database. Items and walks receive their own shared pointer to the database.
EngineSession::EngineSession() : m_CodePage(QStringLiteral("cp1252")), m_CacheLimit(engine::Database::DefaultCacheLimit)
{
}

namespace {

// A walk of the engine, which keeps the database alive as long as it lasts.
class EngineWalk : public WalkScope
{
public:
    EngineWalk(std::shared_ptr<engine::Database> database, WalkReads reads)
        : m_Database(std::move(database)), m_Walk(*m_Database, reads)
    {
    }

private:
    // Declared before m_Walk, which is built from it and must be destroyed before it.
    std::shared_ptr<engine::Database> m_Database;
    engine::Database::Walk m_Walk;
};

} // namespace

EngineSession::~EngineSession() = default;

void EngineSession::SetCodePage(const QString& codePage)
{
    // Read only by OpenDatabase; a database already open keeps its encoding.
    m_CodePage = codePage;
}

void EngineSession::OpenDatabase(const QString& iniPath, const QString& userName, const QString& password)
{
    // The old tree and database are let go first, so if Open throws, the session is left closed
    // and not on the previous database.
    m_Root.reset();
    m_Database.reset();
    m_Database = engine::Database::Open(std::filesystem::path(iniPath.toStdString()),
                                        userName.toStdString(),
                                        password.toStdString(),
                                        m_CodePage.toStdString());
    m_Database->SetCacheLimit(m_CacheLimit);
    m_Root = EngineProject::Root(m_Database);
}

std::unique_ptr<WalkScope> EngineSession::BeginWalk(WalkReads reads) const
{
    // Unlike GetItem, a walk without a database is no error: the caller gets null.
    if (!m_Database)
        return nullptr;
    return std::make_unique<EngineWalk>(m_Database, reads);
}

void EngineSession::SetCacheLimit(std::size_t bytes)
{
    m_CacheLimit = bytes;
    if (m_Database)
        m_Database->SetCacheLimit(bytes);
}

bool EngineSession::IsOpen() const
{
    return m_Database != nullptr;
}

QStringList EngineSession::UserNames() const
{
    if (!m_Database)
        throw SourceSafeError(ErrorCode::NotOpen, "no database is open");
    QStringList names;
    for (const std::string& name : m_Database->UserNames())
        names.append(QString::fromStdString(name));
    return names;
}

QString EngineSession::CodePage() const
{
    // This is the encoding the open database reports, not the text given to SetCodePage.
    return m_Database ? QString::fromStdString(m_Database->Encoding().Name()) : QString();
}

QStringList EngineSession::Warnings() const
{
    if (!m_Database)
        throw SourceSafeError(ErrorCode::NotOpen, "no database is open");
    QStringList warnings;
    for (const std::string& warning : m_Database->Warnings())
        warnings.append(QString::fromStdString(warning));
    return warnings;
}

std::unique_ptr<SourceSafeItem> EngineSession::GetItem(const QString& path, bool deleted) const
{
    if (!m_Database)
        throw SourceSafeError(ErrorCode::NotOpen, "no database is open");
    if (!path.startsWith(QStringLiteral("$/")))
        throw SourceSafeError(ErrorCode::NotFound, "not a $/ path: " + path.toStdString());
    // "$/a/b/" becomes "a/b", and both "$/" and "$//" become empty, which leaves the root as the
    // result. Only one trailing slash is dropped, so "$/a//" has an empty component and is not
    // found.
    QString rest = path.mid(2);
    if (rest.endsWith(QLatin1Char('/')))
        rest.chop(1);

    // One scope covers the whole descent, so the index from Find still fits the list that Children
    // and Subproject use below.
    const engine::Database::CallScope call(*m_Database);
    std::shared_ptr<EngineProject> project = m_Root;
    EnginePlace place = project->Place();
    for (const QString& component : rest.isEmpty() ? QStringList() : rest.split(QLatin1Char('/'))) {
        // A file on the way ends the path as surely as a missing name.
        const std::optional<std::size_t> index =
            project && !component.isEmpty() ? project->Find(component, deleted) : std::nullopt;
        if (!index)
            throw SourceSafeError(ErrorCode::NotFound, "no item at " + path.toStdString());
        // Copied before project moves on, since the list belongs to the project being left.
        place = project->Children()[*index];
        project = place.IsProject ? project->Subproject(*index) : nullptr;
    }
    // For a file or a damaged entry, project is null here.
    return std::make_unique<EngineItem>(m_Database, std::move(place), std::move(project));
}

std::unique_ptr<SourceSafeSession> CreateEngineSession()
{
    return std::make_unique<EngineSession>();
}

} // namespace qm::sourcesafe
