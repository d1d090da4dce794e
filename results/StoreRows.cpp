// SPDX-License-Identifier: MIT
#include "results/StoreRows.h"

#include "results/ResultsStore.h"

namespace qm::results {

QStringView StoreRows::Cell(std::size_t row, std::size_t column)
{
    // Each column has its own scratch, so reading Date leaves a Ver text still valid.
    return m_Store.CellView(m_Rows[row], static_cast<int>(column), m_Scratch[column]);
}

} // namespace qm::results
