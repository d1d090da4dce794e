#include "sourcesafe/EngineSession.h"

#include "sourcesafe/EngineItem.h"
#include "sourcesafe/engine/Database.h"
#include "sourcesafe/engine/Format.h"

#include <QStringList>

namespace qm::sourcesafe {

EngineSession::EngineSession() : m_CodePage(QStringLiteral("cp1252")) {}

EngineSession::~EngineSession() = default;

void EngineSession::SetCodePage(const QString& codePage)
{
    m_CodePage = codePage;
}

void EngineSession::OpenDatabase(const QString& iniPath, const QString& userName, const QString& password)
{
    m_Database.reset();
    m_Database = engine::Database::Open(std::filesystem::path(iniPath.toStdString()),
                                        userName.toStdString(),
                                        password.toStdString(),
                                        m_CodePage.toStdString());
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
    QString rest = path.mid(2);
    if (rest.endsWith(QLatin1Char('/')))
        rest.chop(1);

    EnginePlace place;
    place.Path = QStringLiteral("$/");
    place.Name = QStringLiteral("$");
    place.Physical = std::string(engine::format::RootPhysicalName);
    place.IsProject = true;
    auto item = std::make_unique<EngineItem>(m_Database, place);
    if (rest.isEmpty())
        return item;

    for (const QString& component : rest.split(QLatin1Char('/'))) {
        if (component.isEmpty() || !item->Place().IsProject)
            throw SourceSafeError(ErrorCode::NotFound, "no item at " + path.toStdString());
        std::vector<EnginePlace> children = item->ChildPlaces();
        // A live child wins over a deleted one of the same name; deleted ones count only when asked for.
        const EnginePlace* match = nullptr;
        for (const EnginePlace& child : children) {
            if (child.Name.compare(component, Qt::CaseInsensitive) != 0 || (child.EntryDeleted && !deleted))
                continue;
            if (!match || (match->EntryDeleted && !child.EntryDeleted))
                match = &child;
        }
        if (!match)
            throw SourceSafeError(ErrorCode::NotFound, "no item at " + path.toStdString());
        item = std::make_unique<EngineItem>(m_Database, *match);
    }
    return item;
}

std::unique_ptr<SourceSafeSession> CreateEngineSession()
{
    return std::make_unique<EngineSession>();
}

} // namespace qm::sourcesafe
