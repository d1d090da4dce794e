// Clipboard and file output: the selected results' rendered text onto the system clipboard,
// or into a file that the user names.
#pragma once

#include "app/DialogFolders.h"
#include "results/Format.h"

#include <QByteArray>

class QWidget;

namespace qm::app {

// Puts the text on the clipboard as plain text. An empty text (no row selected) changes nothing.
void CopyTextToClipboard(const QByteArray& text);

// Asks for a file of the kind and replaces it with the text, byte for byte; a file that cannot
// be written is told in an error box that names it and the reason. An empty text (no row
// selected) shows no dialog at all. The dialog starts where the last text was saved.
void SaveTextToFile(QWidget* owner, const QByteArray& text, results::Format format, DialogFolders& folders);

} // namespace qm::app
