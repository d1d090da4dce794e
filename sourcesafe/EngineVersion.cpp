// SPDX-License-Identifier: MIT
#include "sourcesafe/EngineVersion.h"

#include <algorithm>

namespace qm::sourcesafe {

// Converts one engine version field by field. User and action go through Shared, which looks in a
// short list of earlier texts first; comments and labels are converted each time.
SourceSafeVersion VersionConverter::Convert(const engine::ItemVersion& version, int number)
{
    SourceSafeVersion out;
    out.User = Shared(version.User);
    out.VersionNumber = number;
    out.Action = Shared(version.Action);
    out.Date = OleDate::FromWallClockSeconds(version.Time);
    out.Comment = QString::fromStdString(version.Comment);
    out.Label = QString::fromStdString(version.Label);
    out.LabelComment = QString::fromStdString(version.LabelComment);
    return out;
}

const QString& VersionConverter::Shared(const std::string& text)
{
    const auto recent =
        std::find_if(m_Recent.rbegin(), m_Recent.rend(), [&](const auto& entry) { return entry.first == text; });
    if (recent != m_Recent.rend())
        return recent->second;
    // A ninth distinct text drops the one added earliest; a hit does not move its entry.
    if (m_Recent.size() >= RecentLimit)
        m_Recent.erase(m_Recent.begin());
    m_Recent.emplace_back(text, QString::fromStdString(text));
    // The reference points into the vector, so it must be used before the next call.
    return m_Recent.back().second;
}

} // namespace qm::sourcesafe
