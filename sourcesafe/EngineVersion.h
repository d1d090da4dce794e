// SPDX-License-Identifier: MIT
// VersionConverter: versions as the engine reads them, in the API's form. A file's versions have
// few users and actions between them, repeated from one version to the next: each of those texts
// is converted once and shared by the versions that hold it, rather than converted and held again
// for every version.
#pragma once

#include "sourcesafe/SourceSafeVersion.h"
#include "sourcesafe/engine/ItemVersion.h"

#include <QString>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace qm::sourcesafe {

class VersionConverter
{
public:
    // number: the version number to show, which for a label is that of the version it covers.
    SourceSafeVersion Convert(const engine::ItemVersion& version, int number);

private:
    const QString& Shared(const std::string& text);

    // The texts met most recently, newest last; a handful covers a file's users and actions.
    static constexpr std::size_t RecentLimit = 8;
    std::vector<std::pair<std::string, QString>> m_Recent;
};

} // namespace qm::sourcesafe
