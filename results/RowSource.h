// SPDX-License-Identifier: MIT
// RowSource: the rows a text form writes, top to bottom, and the texts of their cells; either
// rows of the results store, read where they are (StoreRows), or texts a caller has made
// (ListedRows).
#pragma once

#include <QStringView>

#include <cstddef>

namespace qm::results {

class RowSource
{
public:
    virtual ~RowSource() = default;

    virtual std::size_t Count() const = 0;
    // The text of a cell of columns 0 to 7; valid until the next call for the same column.
    virtual QStringView Cell(std::size_t row, std::size_t column) = 0;
};

} // namespace qm::results
