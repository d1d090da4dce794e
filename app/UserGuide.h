// SPDX-License-Identifier: MIT
// UserGuide: the user guide, an HTML page installed beside the programs
// (share/doc/quillmark/user-guide.html under the prefix) and copied to the same place in the
// build folder, opened in the desktop's browser.
#pragma once

#include <QString>

class QWidget;

namespace qm::app {

class UserGuide
{
public:
    // Where the guide lies below a prefix, or below the build folder.
    static inline const QString RelativePath = QStringLiteral("share/doc/quillmark/user-guide.html");

    // The guide of the program in that folder: in the prefix whose bin/ the program is in (the
    // build folder's programs lie one folder down too), else in this build's folder; "" where
    // neither holds it.
    static QString Locate(const QString& programFolder);
    // The guide of the running program.
    static QString Path();

    // Opens the guide in the desktop's browser, through QDesktopServices; says so in a message
    // box owned by parent when the guide is missing or nothing can show it.
    static void Open(QWidget* parent);
};

} // namespace qm::app
