// SPDX-License-Identifier: MIT
#include "app/UserPrompts.h"

#include <QFileDialog>

namespace qm::app {

// Not owned: the Script constructor sets it and the destructor clears it, so a script's lifetime
// is the span in which prompts are silent.
static UserPrompts::Script* s_Script = nullptr;

UserPrompts::Script::Script()
{
    // With two scripts alive, the end of either would clear the pointer for both. The assertion is
    // checked only in builds that have Qt's assertions enabled.
    Q_ASSERT_X(s_Script == nullptr, "UserPrompts::Script", "only one script at a time");
    s_Script = this;
}

UserPrompts::Script::~Script()
{
    s_Script = nullptr;
}

QMessageBox::StandardButton UserPrompts::ShowMessage(QWidget* parent,
                                                     const QString& text,
                                                     const QString& caption,
                                                     QMessageBox::StandardButtons buttons,
                                                     QMessageBox::Icon icon)
{
    if (s_Script != nullptr) {
        s_Script->Messages.append({text, caption, buttons, icon});
        return s_Script->Answers.isEmpty() ? QMessageBox::NoButton : s_Script->Answers.takeFirst();
    }
    QMessageBox box(icon, caption, text, buttons, parent);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QString UserPrompts::GetSaveFileName(QWidget* parent,
                                     const QString& filter,
                                     const QString& defaultSuffix,
                                     const QString& startFolder)
{
    if (s_Script != nullptr) {
        s_Script->FileDialogs.append({QString(), startFolder, filter, defaultSuffix});
        return s_Script->FileNames.isEmpty() ? QString() : s_Script->FileNames.takeFirst();
    }
    QFileDialog dialog(parent, QString(), startFolder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

QString UserPrompts::GetOpenFileName(QWidget* parent,
                                     const QString& title,
                                     const QString& initialPath,
                                     const QString& filter,
                                     const QString& defaultSuffix)
{
    if (s_Script != nullptr) {
        s_Script->FileDialogs.append({title, initialPath, filter, defaultSuffix});
        return s_Script->FileNames.isEmpty() ? QString() : s_Script->FileNames.takeFirst();
    }
    QFileDialog dialog(parent, title, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(defaultSuffix);
    if (!initialPath.isEmpty())
        dialog.selectFile(initialPath);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

QString UserPrompts::GetExistingDirectory(QWidget* parent, const QString& title, const QString& startFolder)
{
    if (s_Script != nullptr) {
        s_Script->FileDialogs.append({title, startFolder, QString(), QString()});
        return s_Script->FileNames.isEmpty() ? QString() : s_Script->FileNames.takeFirst();
    }
    return QFileDialog::getExistingDirectory(parent, title, startFolder, QFileDialog::ShowDirsOnly);
}

} // namespace qm::app
