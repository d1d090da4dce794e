// SPDX-License-Identifier: MIT
// Text from the database inside XML and HTML: markup characters become entities, and characters
// that the document may not hold become U+FFFD, so that any comment gives a readable document.
#pragma once

#include <QString>
#include <QStringView>

namespace qm::results {

enum class Markup
{
    // "&", "<" and ">" escaped; the C0 controls but TAB, LF and CR, U+FFFE, U+FFFF and lone
    // surrogates, which XML 1.0 allows nowhere, replaced.
    Xml,
    // As XML, and quotes escaped too, so that the text is safe in a quoted attribute; DEL, which
    // HTML does not allow in text, is replaced as well.
    Html
};

QString EscapeForMarkup(QStringView text, Markup markup);

} // namespace qm::results
