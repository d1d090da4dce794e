// SPDX-License-Identifier: MIT
#include "app/TextOutput.h"

#include "app/UserPrompts.h"
#include "results/TextFile.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>

namespace qm::app {

// Sends rendered results to the clipboard or to a file. The clipboard takes the finished text,
// while the file path takes a function that writes to a device, so the caller need not build the
// whole text first. Saving runs in a fixed order: the format gives suffix and filter, the user
// picks a name, the folder is remembered and then the file is written.
void CopyTextToClipboard(const QByteArray& text)
{
    // Setting an empty text would wipe out what the user had copied before.
    if (text.isEmpty())
        return;
    // The program serves the text for as long as it runs, to any other program that asks.
    QGuiApplication::clipboard()->setText(QString::fromUtf8(text), QClipboard::Clipboard);
}

void SaveTextToFile(QWidget* owner,
                    const std::function<void(QIODevice&)>& write,
                    results::Format format,
                    DialogFolders& folders)
{
    const results::FormatRow& row = results::RowOf(format);
    const QString suffix = QLatin1String(row.Suffix);
    const QString chosen = UserPrompts::GetSaveFileName(owner,
                                                        QCoreApplication::translate("TextOutput", row.SaveFilter),
                                                        suffix,
                                                        folders.StartFolder(DialogFolders::Kind::SavedText));
    if (chosen.isEmpty())
        return;
    // Done before the write, so the next dialog opens in the chosen folder even if this write
    // fails. A cancelled dialog leaves the folder as it was.
    folders.RememberFileFolder(DialogFolders::Kind::SavedText, chosen);
    // From here on the completed path is used, so the error box names the file that was really
    // tried.
    const QString path = results::WithDefaultSuffix(chosen, suffix);
    const QString failure = results::WriteTextFile(path, write);
    if (!failure.isEmpty())
        UserPrompts::ShowMessage(owner,
                                 QCoreApplication::translate("TextOutput", "The file \"%1\" could not be written: %2.")
                                     .arg(QDir::toNativeSeparators(path), failure),
                                 UserPrompts::ProductName,
                                 QMessageBox::Ok,
                                 QMessageBox::Critical);
}

} // namespace qm::app
