// SPDX-License-Identifier: MIT
// TextDifference: two versions of a file compared line by line for the built-in viewer: the
// lines side by side, each row marked as the same, changed, removed or added, and the blocks of
// changes to step through. Files that are not text are only told apart by their sizes.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace qm::tools {

class TextDifference
{
public:
    enum class RowKind
    {
        Same,
        // A line of the left file replaced by a line of the right one.
        Changed,
        // Only on the left.
        Removed,
        // Only on the right.
        Added
    };

    struct Row
    {
        RowKind Kind = RowKind::Same;
        // Line numbers from 1; 0 where the side has no line.
        int LeftLine = 0;
        int RightLine = 0;
        QString LeftText;
        QString RightText;
    };

    TextDifference(const QByteArray& left, const QByteArray& right);

    // A NUL byte among the first bytes of either file: no rows, only the sizes.
    bool IsBinary() const { return m_Binary; }
    qsizetype LeftSize() const { return m_LeftSize; }
    qsizetype RightSize() const { return m_RightSize; }

    const std::vector<Row>& Rows() const { return m_Rows; }
    // The first row of each block of rows that are not the same, in order.
    const std::vector<int>& ChangeStarts() const { return m_ChangeStarts; }
    // The block after or before the given row, or -1 when there is none.
    int NextChange(int row) const;
    int PreviousChange(int row) const;

    // How many leading bytes are looked at for a NUL.
    static constexpr qsizetype BinaryProbeSize = 8192;
    // Whether the bytes are a file that is not text: a NUL among the first of them.
    static bool LooksBinary(const QByteArray& bytes);

private:
    void Compare(const QByteArray& left, const QByteArray& right);

    bool m_Binary = false;
    qsizetype m_LeftSize = 0;
    qsizetype m_RightSize = 0;
    std::vector<Row> m_Rows;
    std::vector<int> m_ChangeStarts;
};

} // namespace qm::tools
