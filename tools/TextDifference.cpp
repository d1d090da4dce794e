// SPDX-License-Identifier: MIT
#include "tools/TextDifference.h"

#include <QStringDecoder>

#include <algorithm>
#include <dtl/dtl.hpp>
#include <string>

namespace qm::tools {

namespace {

// The lines without their line ends (LF, CR LF or a lone CR); a last line without one counts.
std::vector<std::string> SplitLines(const QByteArray& bytes)
{
    std::vector<std::string> lines;
    qsizetype start = 0;
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        const char c = bytes[at];
        if (c != '\n' && c != '\r')
            continue;
        lines.emplace_back(bytes.constData() + start, static_cast<std::size_t>(at - start));
        // CR LF is one line end: without this skip "a\r\nb" would give an empty line between "a"
        // and "b".
        if (c == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n')
            ++at;
        start = at + 1;
    }
    // "a\n" and "a" both give the single line "a", so files that differ only in their line ends
    // compare as the same. Empty input gives no lines.
    if (start < bytes.size())
        lines.emplace_back(bytes.constData() + start, static_cast<std::size_t>(bytes.size() - start));
    return lines;
}

// UTF-8 where the line is valid UTF-8, else its bytes as Windows-1252 text, the code page most
// files of SourceSafe databases were written in.
QString DisplayText(const std::string& line)
{
    // Borrows the line's bytes without copying them, so the array must not outlive the line.
    const QByteArray bytes = QByteArray::fromRawData(line.data(), static_cast<qsizetype>(line.size()));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoding happens when the result is turned into a QString, so this must come before
    // hasError() is asked.
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder windows("windows-1252");
    // Latin-1 gives every byte a character, so a line still shows when Qt has no Windows-1252
    // converter.
    return windows.isValid() ? QString(windows.decode(bytes)) : QString::fromLatin1(bytes);
}

} // namespace

bool TextDifference::LooksBinary(const QByteArray& bytes)
{
    // A NUL after the first 8192 bytes goes unnoticed; UTF-16 text with ASCII letters counts as
    // binary.
    return bytes.left(BinaryProbeSize).contains('\0');
}

TextDifference::TextDifference(const QByteArray& left, const QByteArray& right)
    : m_Binary(LooksBinary(left) || LooksBinary(right)), m_LeftSize(left.size()), m_RightSize(right.size())
{
    // For binary input the rows and change starts stay empty, so both stepping methods return -1.
    if (!m_Binary)
        Compare(left, right);
}

void TextDifference::Compare(const QByteArray& left, const QByteArray& right)
{
    const std::vector<std::string> leftLines = SplitLines(left);
    const std::vector<std::string> rightLines = SplitLines(right);
    dtl::Diff<std::string, std::vector<std::string>> difference(leftLines, rightLines);
    // Large inputs trade some memory for time rather than giving up.
    difference.onHuge();
    difference.compose();

    // Removed and added lines of one block are paired as changed lines, the rest stay alone.
    std::vector<int> removed;
    std::vector<int> added;
    const auto flushBlock = [&] {
        if (removed.empty() && added.empty())
            return;
        // The row count before the block is added is the index of its first row.
        m_ChangeStarts.push_back(static_cast<int>(m_Rows.size()));
        const std::size_t paired = std::min(removed.size(), added.size());
        for (std::size_t index = 0; index < std::max(removed.size(), added.size()); ++index) {
            Row row;
            if (index < removed.size()) {
                row.LeftLine = removed[index];
                row.LeftText = DisplayText(leftLines[static_cast<std::size_t>(row.LeftLine - 1)]);
            }
            if (index < added.size()) {
                row.RightLine = added[index];
                row.RightText = DisplayText(rightLines[static_cast<std::size_t>(row.RightLine - 1)]);
            }
            row.Kind = index < paired ? RowKind::Changed : (index < removed.size() ? RowKind::Removed : RowKind::Added);
            m_Rows.push_back(std::move(row));
        }
        removed.clear();
        added.clear();
    };
    // Removed and added lines gather until a common line ends their block, whatever order the two
    // kinds come in.
    for (const auto& [line, info] : difference.getSes().getSequence()) {
        switch (info.type) {
        case dtl::SES_DELETE:
            removed.push_back(static_cast<int>(info.beforeIdx));
            break;
        case dtl::SES_ADD:
            added.push_back(static_cast<int>(info.afterIdx));
            break;
        default: {
            // The block must be written before the common line that ends it, or its rows would
            // stand below that line.
            flushBlock();
            Row row;
            row.LeftLine = static_cast<int>(info.beforeIdx);
            row.RightLine = static_cast<int>(info.afterIdx);
            row.LeftText = DisplayText(line);
            row.RightText = row.LeftText;
            m_Rows.push_back(std::move(row));
            break;
        }
        }
    }
    // A block at the end of the files has no common line after it to flush it.
    flushBlock();
}

int TextDifference::NextChange(int row) const
{
    // Strictly after the row: with starts 2 and 7, rows 2 and 4 both lead to 7, and row -1 leads
    // to 2.
    const auto next = std::upper_bound(m_ChangeStarts.begin(), m_ChangeStarts.end(), row);
    return next == m_ChangeStarts.end() ? -1 : *next;
}

int TextDifference::PreviousChange(int row) const
{
    // Strictly before the row: with starts 2 and 7, row 7 leads to 2, row 4 to the start of its
    // own or the preceding block, also 2, and row 2 gives -1.
    const auto next = std::lower_bound(m_ChangeStarts.begin(), m_ChangeStarts.end(), row);
    return next == m_ChangeStarts.begin() ? -1 : *(next - 1);
}

} // namespace qm::tools
