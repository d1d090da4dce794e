// SPDX-License-Identifier: MIT
// SourceSafeItems: a project's child collection, numbered from 1 as SourceSafe numbers it.
#pragma once

#include "sourcesafe/SourceSafeItem.h"

#include <memory>
#include <vector>

namespace qm::sourcesafe {

class SourceSafeItems
{
public:
    SourceSafeItems() = default;
    explicit SourceSafeItems(std::vector<std::unique_ptr<SourceSafeItem>> children);

    int Count() const;
    // n from 1 to Count(); any other n is a NotFound error.
    const SourceSafeItem& ChildAt(int n) const;

private:
    std::vector<std::unique_ptr<SourceSafeItem>> m_Children;
};

} // namespace qm::sourcesafe
