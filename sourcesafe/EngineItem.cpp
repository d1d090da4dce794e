// SPDX-License-Identifier: MIT
#include "sourcesafe/EngineItem.h"

#include "sourcesafe/EngineLabels.h"
#include "sourcesafe/EngineProject.h"
#include "sourcesafe/EngineVersion.h"
#include "sourcesafe/SourceSafeItems.h"
#include "sourcesafe/engine/Database.h"
#include "sourcesafe/engine/SourceSafeError.h"

#include <QFile>
#include <QSysInfo>

#include <algorithm>

namespace qm::sourcesafe {

// Answers questions about one project or file from the engine's database, turning the engine's
// UTF-8 text, versions and errors into the forms the callers use. An item holds its place, the
// shared database and, for a project, the shared project data; children and items at a version are
// new items built on the same shared objects. Content flows through one private method to the
// three ways of handing it out. Reading a history also remembers which version numbers it listed,
// which later lets a version be opened without asking the database.
static QString Text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

EngineItem::EngineItem(std::shared_ptr<engine::Database> database,
                       EnginePlace place,
                       std::shared_ptr<EngineProject> project,
                       int atVersion)
    : m_Database(std::move(database)), m_Place(std::move(place)), m_Project(std::move(project)), m_AtVersion(atVersion)
{
}

QString EngineItem::ItemPath() const
{
    return m_Place.Path;
}

QString EngineItem::Name() const
{
    return m_Place.Name;
}

int EngineItem::ItemType() const
{
    return m_Place.IsProject ? Project : File;
}

bool EngineItem::IsDeleted() const
{
    return m_Place.Deleted;
}

QString EngineItem::PhysicalName() const
{
    return Text(m_Place.Physical);
}

// Called first by the methods that list children, read versions or read content, so an item with a
// damaged entry can still be named and listed but throws once its data is wanted. LocalPath and
// Damage return an empty text instead.
void EngineItem::RequireSound() const
{
    if (m_Place.Damage)
        throw *m_Place.Damage;
}

QString EngineItem::LocalPath() const
{
    if (m_Place.Damage)
        return {};
    const std::string machine = QSysInfo::machineHostName().toUpper().toStdString();
    if (m_Place.IsProject)
        return Text(m_Database->WorkingFolder(m_Place.Path.toStdString(), machine));
    const qsizetype slash = m_Place.Path.lastIndexOf(QLatin1Char('/'));
    // "$/src/a.txt" has its last slash at 5 and gives "$/src"; "$/a.txt" has it at 1 and needs the
    // root written "$/", as cutting there would leave only "$".
    const QString project = slash <= 1 ? QStringLiteral("$/") : m_Place.Path.left(slash);
    const QString folder = Text(m_Database->WorkingFolder(project.toStdString(), machine));
    // Without a working folder there is no local path; going on would give a bare separator and
    // file name.
    if (folder.isEmpty())
        return {};
    return folder + QLatin1Char(engine::Database::WorkingFolderSeparator(folder.toStdString())) + m_Place.Name;
}

std::unique_ptr<SourceSafeItems> EngineItem::GetChildren(bool includeDeleted) const
{
    RequireSound();
    std::vector<std::unique_ptr<SourceSafeItem>> children;
    // An item without project data, such as a file, has an empty list of children rather than an
    // error.
    if (!m_Project)
        return std::make_unique<SourceSafeItems>(std::move(children));
    const engine::Database::CallScope call(*m_Database);
    const std::vector<EnginePlace>& places = m_Project->Children();
    // Subproject takes the index within Children(), so skipped entries must still count.
    for (std::size_t index = 0; index < places.size(); ++index) {
        const EnginePlace& place = places[index];
        if (place.EntryDeleted && !includeDeleted)
            continue;
        children.push_back(
            std::make_unique<EngineItem>(m_Database, place, place.IsProject ? m_Project->Subproject(index) : nullptr));
    }
    return std::make_unique<SourceSafeItems>(std::move(children));
}

// All or nothing: a history that breaks off part way throws here, while ReadVersions returns what
// was read together with the failure.
std::vector<SourceSafeVersion> EngineItem::GetVersions() const
{
    VersionHistory history = ReadVersions();
    if (history.Failure)
        throw *history.Failure;
    return std::move(history.Versions);
}

// Collects the item's own entries, merges in the labels of the projects above by time, then cuts
// the result to the item's version. Entries run from newest to oldest, which the merge relies on.
VersionHistory EngineItem::ReadVersions() const
{
    RequireSound();
    const engine::Database::CallScope call(*m_Database);
    std::vector<SourceSafeVersion> own;
    std::vector<std::int64_t> times; // beside own, as the engine reads them
    VersionConverter converter;
    std::optional<engine::SourceSafeError> failure =
        m_Database->VisitVersions(m_Place.Physical, [&](const engine::ItemVersion& version) {
            own.push_back(converter.Convert(version, version.VersionNumber));
            times.push_back(version.Time);
        });
    // Taken from the item's own entries before they are moved away and before the cut to
    // m_AtVersion. After a failure the list may be incomplete, so the earlier span is kept.
    if (!failure)
        m_Listed = ListedVersions::Of(own);
    std::optional<EngineLabels::Cursor> labels;
    if (m_Place.Above && !own.empty())
        labels.emplace(*m_Place.Above);

    std::vector<SourceSafeVersion> versions;
    // With no labels from above, the entries are passed on as they are.
    if (!labels || labels->Peek() == nullptr) {
        versions = std::move(own);
    } else {
        // Labels older than the item's first version do not cover it.
        const std::int64_t first = times.back();
        versions.reserve(own.size());
        for (std::size_t at = 0; at < own.size(); ++at) {
            // Labels as new as the entry or newer go before it. With versions 3, 2 and 1 at times
            // 50, 30 and 10 and labels at 60, 30 and 5, the order is label 60, version 3, label
            // 30, version 2, version 1; label 5 is never reached.
            for (const EngineLabels::Label* label = labels->Peek(); label != nullptr && label->Time >= times[at];
                 label = labels->Peek()) {
                // Matters when the times of the entries are out of order: a label can then be
                // newer than this entry yet older than the first version, and is dropped.
                if (label->Time >= first) {
                    versions.push_back(label->Version);
                    // The number is set on this item's copy: the label itself is shared by other
                    // items and carries no version number of theirs. It takes the number of the
                    // entry it precedes.
                    versions.back().VersionNumber = own[at].VersionNumber;
                }
                labels->Pop();
            }
            versions.push_back(std::move(own[at]));
        }
    }
    // Done after the merge, so that a label goes together with the version it was numbered by: at
    // version 2, version 3 and its labels are both removed.
    if (m_AtVersion > 0)
        std::erase_if(versions,
                      [this](const SourceSafeVersion& version) { return version.VersionNumber > m_AtVersion; });
    return {std::move(versions), std::move(failure)};
}

EngineItem::ListedVersions EngineItem::ListedVersions::Of(const std::vector<SourceSafeVersion>& versions)
{
    ListedVersions listed;
    if (versions.empty())
        return listed;
    std::vector<int> numbers;
    numbers.reserve(versions.size());
    for (const SourceSafeVersion& version : versions)
        numbers.push_back(version.VersionNumber);
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    listed.Lowest = numbers.front();
    listed.Highest = numbers.back();
    // Entries can share a number, so repeats are removed before counting: 1, 2, 2, 4 leaves three
    // numbers over a span of four and is not gapless.
    listed.Gapless = static_cast<std::size_t>(listed.Highest - listed.Lowest) + 1 == numbers.size();
    return listed;
}

std::unique_ptr<SourceSafeItem> EngineItem::GetItemAtVersion(int versionNumber) const
{
    RequireSound();
    const engine::Database::CallScope call(*m_Database);
    // A version the item listed needs no look at its log, which may have left the cache since.
    const bool listed = m_Listed.Gapless && versionNumber >= m_Listed.Lowest && versionNumber <= m_Listed.Highest;
    // A negative number is refused before the cast, which would turn -1 into a huge unsigned
    // version.
    const bool known = listed || (versionNumber >= 0 &&
                                  m_Database->HasVersion(m_Place.Physical, static_cast<unsigned>(versionNumber)));
    // An item already taken at version 5 does not give out version 7, just as its history does not
    // list it.
    if (!known || (m_AtVersion > 0 && versionNumber > m_AtVersion))
        throw engine::SourceSafeError(
            engine::ErrorCode::NotFound, "no version " + std::to_string(versionNumber), m_Place.Physical);
    return std::make_unique<EngineItem>(m_Database, m_Place, m_Project, versionNumber);
}

std::shared_ptr<const std::vector<std::uint8_t>> EngineItem::Content() const
{
    RequireSound();
    if (m_Place.IsProject)
        throw engine::SourceSafeError(engine::ErrorCode::NotFound, "a project has no content", m_Place.Physical);
    const engine::Database::CallScope call(*m_Database);
    unsigned version = static_cast<unsigned>(m_AtVersion);
    // Version 0 stands for the newest and is looked up at each call.
    if (version == 0)
        version = m_Database->LatestVersion(m_Place.Physical);
    return m_Database->Content(m_Place.Physical, version);
}

QByteArray EngineItem::ReadContent() const
{
    const engine::ContentBytes content = Content();
    return QByteArray(reinterpret_cast<const char*>(content->data()), static_cast<qsizetype>(content->size()));
}

void EngineItem::StreamContent(const std::function<void(QByteArrayView)>& sink) const
{
    constexpr std::size_t Piece = std::size_t{1} << 20;
    const engine::ContentBytes content = Content();
    const char* bytes = reinterpret_cast<const char*>(content->data());
    // A file of 2.5 MiB arrives as pieces of 1, 1 and 0.5 MiB; an empty file never calls the sink.
    // The views point into content, which is held until the loop ends, so a sink that keeps the
    // bytes must copy them.
    for (std::size_t at = 0; at < content->size(); at += Piece)
        sink(QByteArrayView(bytes + at, static_cast<qsizetype>(std::min(Piece, content->size() - at))));
}

QString EngineItem::Damage() const
{
    if (m_Place.Damage)
        return {};
    return Text(m_Database->HistoryDamage(m_Place.Physical));
}

void EngineItem::FetchFile(const QString& localPath) const
{
    // Read first, so that a version that cannot be read leaves the file there as it was.
    const engine::ContentBytes content = Content();
    const auto size = static_cast<qint64>(content->size());
    QFile file(localPath);
    // The flush pushes out what QFile still buffers, so that a full disk is reported here and not
    // lost when the file closes.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(content->data()), size) != size || !file.flush())
        throw engine::SourceSafeError(engine::ErrorCode::Io,
                                      "cannot write the fetched file: " + file.errorString().toStdString(),
                                      localPath.toStdString());
}

} // namespace qm::sourcesafe
