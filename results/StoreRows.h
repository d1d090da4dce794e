// SPDX-License-Identifier: MIT
// StoreRows: rows of the results store as a text form reads them, by their indices in row order;
// a cell's text is the store's own where it is shared, or made once per cell read.
#pragma once

#include "results/ResultColumns.h"
#include "results/RowSource.h"

#include <QString>

#include <array>
#include <vector>

namespace qm::results {

class ResultsStore;

class StoreRows : public RowSource
{
public:
    StoreRows(const ResultsStore& store, const std::vector<int>& rows) : m_Store(store), m_Rows(rows) {}

    std::size_t Count() const override { return m_Rows.size(); }
    QStringView Cell(std::size_t row, std::size_t column) override;

private:
    const ResultsStore& m_Store;
    const std::vector<int>& m_Rows;
    // The texts made for the cells that share none.
    std::array<QString, ColumnCount> m_Scratch;
};

} // namespace qm::results
