// SPDX-License-Identifier: MIT
// WindowTranslations: the window's texts in the language of the user's locale, from Quillmark's
// own catalogue (share/quillmark/translations under the prefix, and the same place in the build
// folder) and from Qt's for the texts of its standard buttons and dialogs. The command-line tools
// load none: their outputs stay in English, whatever the locale.
#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>

namespace qm::app {

class WindowTranslations
{
public:
    // Where the catalogues lie below a prefix, or below the build folder.
    static inline const QString RelativeFolder = QStringLiteral("share/quillmark/translations");

    // Installs the catalogues of the locale's language into the application, as far as they
    // exist; none for English, which is the language of the texts themselves.
    WindowTranslations(const QLocale& locale, const QString& programFolder);
    // Removes them again: the window's texts are English from then on.
    ~WindowTranslations();
    WindowTranslations(const WindowTranslations&) = delete;
    WindowTranslations& operator=(const WindowTranslations&) = delete;

    // The folder holding Quillmark's catalogues for a program in that folder: in the prefix whose
    // bin/ the program is in, else in this build's folder; "" where neither holds one.
    static QString Locate(const QString& programFolder);
    // Whether Quillmark's own catalogue for the locale was found and installed.
    bool HasOwnCatalogue() const { return m_OwnInstalled; }

private:
    QTranslator m_Own;
    QTranslator m_Qt;
    bool m_OwnInstalled = false;
    bool m_QtInstalled = false;
};

} // namespace qm::app
