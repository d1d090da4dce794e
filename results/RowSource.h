// RowSource: the rows a text form writes, top to bottom, and the texts of their cells; either
// rows of the results store, read where they are, or texts a caller has made.
#pragma once

#include "results/ResultColumns.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <vector>

namespace qm::results {

class ResultsStore;

class RowSource
{
public:
    virtual ~RowSource() = default;

    virtual std::size_t Count() const = 0;
    // The text of a cell of columns 0 to 7; valid until the next call for the same column.
    virtual QStringView Cell(std::size_t row, std::size_t column) = 0;
};

// Rows of the store, by their indices in row order.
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

// Rows given as their texts.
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
