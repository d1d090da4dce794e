// ToSourceSafeVersion: a version as the engine reads it, in the API's form.
#pragma once

#include "sourcesafe/SourceSafeVersion.h"
#include "sourcesafe/engine/ItemVersion.h"

namespace qm::sourcesafe {

// number: the version number to show, which for a label is that of the version it covers.
SourceSafeVersion ToSourceSafeVersion(const engine::ItemVersion& version, int number);

} // namespace qm::sourcesafe
