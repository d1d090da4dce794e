// SPDX-License-Identifier: MIT
// The texts of the dialog and menu tables as the window shows them. The tables mark their texts
// for translation, each kind of table in a context of its own (QT_TRANSLATE_NOOP keeps them
// plain literals), and the builders look them up here; a text not marked shows as it stands.
#pragma once

#include <QString>

namespace qm::resources {

// A caption or control text of a dialog table, in the language of the installed catalogue.
QString DialogText(const char* text);
// An item or popup text of a menu table, in the language of the installed catalogue.
QString MenuText(const char* text);

} // namespace qm::resources
