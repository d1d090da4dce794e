// SPDX-License-Identifier: MIT
// ListedRows: rows a caller has made as their texts, as a text form reads them.
#pragma once

#include "results/ResultColumns.h"
#include "results/RowSource.h"

#include <vector>

namespace qm::results {

class ListedRows : public RowSource
{
public:
    explicit ListedRows(const std::vector<RowTexts>& rows) : m_Rows(rows) {}

    std::size_t Count() const override { return m_Rows.size(); }
    QStringView Cell(std::size_t row, std::size_t column) override { return m_Rows[row][column]; }

private:
    const std::vector<RowTexts>& m_Rows;
};

} // namespace qm::results
