// SPDX-License-Identifier: MIT
// UserPrompts: the message boxes and open-file dialogs of the application, which a test can
// answer in advance so that no modal loop waits for a click.
#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>

class QWidget;

namespace qm::app {

class UserPrompts
{
public:
    // The caption of every message box that names no other.
    static inline const QString ProductName = QStringLiteral("Quillmark");

    // A message box: the text, the caption and the buttons; returns the button clicked.
    static QMessageBox::StandardButton ShowMessage(QWidget* parent,
                                                   const QString& text,
                                                   const QString& caption,
                                                   QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                   QMessageBox::Icon icon = QMessageBox::NoIcon);
    // An open-file dialog for one existing file; filters in Qt's form, the first one shown
    // ("Databases (srcsafe.ini);;All files (*)").
    // Returns the chosen full path, "" when the user cancelled.
    static QString GetOpenFileName(QWidget* parent,
                                   const QString& title,
                                   const QString& initialPath,
                                   const QString& filter,
                                   const QString& defaultSuffix = QString());

    // A Save As dialog with the platform's own title that replaces an existing file without
    // asking; filter in Qt's form; it starts in the given folder. Returns the chosen full path, ""
    // when the user cancelled.
    static QString GetSaveFileName(QWidget* parent,
                                   const QString& filter,
                                   const QString& defaultSuffix,
                                   const QString& startFolder = QString());

    // A folder dialog for one existing folder, which can make new ones, starting in the given
    // folder; "" when cancelled.
    static QString GetExistingDirectory(QWidget* parent, const QString& title, const QString& startFolder = QString());

    struct Message
    {
        QString Text;
        QString Caption;
        QMessageBox::StandardButtons Buttons;
        QMessageBox::Icon Icon;
    };

    struct FileDialog
    {
        QString Title;
        QString InitialPath;
        QString Filter;
        QString DefaultSuffix;
    };

    // While a Script exists, nothing is shown: every prompt is recorded and answered from the
    // queues, in order. A message box without a queued answer returns NoButton (as if closed),
    // a file dialog without one is cancelled.
    class Script
    {
    public:
        Script();
        ~Script();
        Script(const Script&) = delete;
        Script& operator=(const Script&) = delete;

        QList<QMessageBox::StandardButton> Answers;
        QStringList FileNames;

        QList<Message> Messages;
        QList<FileDialog> FileDialogs;
    };
};

} // namespace qm::app
