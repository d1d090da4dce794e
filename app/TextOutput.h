// SPDX-License-Identifier: MIT
// Clipboard and file output: the selected results' rendered text onto the system clipboard,
// or into a file that the user names.
#pragma once

#include "app/DialogFolders.h"
#include "results/Format.h"

#include <QByteArray>
#include <QIODevice>

#include <functional>

class QWidget;

namespace qm::app {

// Puts the text on the clipboard as plain text. An empty text (no row selected) changes nothing.
void CopyTextToClipboard(const QByteArray& text);

// Asks for a file of the kind and replaces it with what write puts on the device it is given,
// byte for byte, as it is made; a file that cannot be written is told in an error box that names
// it and the reason. The dialog starts where the last text was saved.
void SaveTextToFile(QWidget* owner,
                    const std::function<void(QIODevice&)>& write,
                    results::Format format,
                    DialogFolders& folders);

} // namespace qm::app
