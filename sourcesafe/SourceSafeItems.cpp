// SPDX-License-Identifier: MIT
#include "sourcesafe/SourceSafeItems.h"

#include "sourcesafe/engine/SourceSafeError.h"

namespace qm::sourcesafe {

// Owns a project's children and hands them out by number, so a reference from ChildAt must not
// outlive the collection.
SourceSafeItems::SourceSafeItems(std::vector<std::unique_ptr<SourceSafeItem>> children)
    : m_Children(std::move(children))
{
}

int SourceSafeItems::Count() const
{
    return static_cast<int>(m_Children.size());
}

const SourceSafeItem& SourceSafeItems::ChildAt(int n) const
{
    if (n < 1 || n > Count())
        throw engine::SourceSafeError(engine::ErrorCode::NotFound, "no child at index " + std::to_string(n));
    // Child 1 is element 0; the check above keeps n = 0 from wrapping to a huge index.
    return *m_Children[static_cast<std::size_t>(n - 1)];
}

} // namespace qm::sourcesafe
