#include "sourcesafe/EngineVersion.h"

namespace qm::sourcesafe {

SourceSafeVersion ToSourceSafeVersion(const engine::ItemVersion& version, int number)
{
    SourceSafeVersion out;
    out.User = QString::fromStdString(version.User);
    out.VersionNumber = number;
    out.Action = QString::fromStdString(version.Action);
    out.Date = OleDate::FromWallClockSeconds(version.Time);
    out.Comment = QString::fromStdString(version.Comment);
    out.Label = QString::fromStdString(version.Label);
    out.LabelComment = QString::fromStdString(version.LabelComment);
    return out;
}

} // namespace qm::sourcesafe
