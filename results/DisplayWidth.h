// SPDX-License-Identifier: MIT
// How many columns of a fixed-width display a text takes: a wide East Asian character two,
// a combining mark none, any other character one.
#pragma once

#include <QStringView>

namespace qm::results {

// The display width of the text, counted per Unicode code point as wcwidth counts it in a
// UTF-8 locale; a control character, which wcwidth cannot place, counts one as its byte did.
qsizetype DisplayWidth(QStringView text);

} // namespace qm::results
