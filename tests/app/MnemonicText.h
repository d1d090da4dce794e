// SPDX-License-Identifier: MIT
// The mnemonic of a control's or menu item's text, as the controls read it.
#pragma once

#include <QString>

#include <optional>

namespace qm::test {

// The letter after the first single "&", in lower case; none where the text has no mnemonic
// ("&&" shows an ampersand).
inline std::optional<QChar> MnemonicOf(const QString& text)
{
    for (qsizetype at = 0; at + 1 < text.size(); ++at) {
        if (text[at] != u'&')
            continue;
        if (text[at + 1] == u'&') {
            ++at;
            continue;
        }
        return text[at + 1].toLower();
    }
    return std::nullopt;
}

} // namespace qm::test
