// SPDX-License-Identifier: MIT
// SampleDatabase: the sample database every first start offers, written from the sample history
// at build time. The installed package carries it under share/quillmark/sample beside the
// programs' bin folder; a build folder holds it in sample/, beside app/.
#pragma once

#include <QString>

namespace qm::app {

class SampleDatabase
{
public:
    // The user the sample is opened as; the sample gives him no password.
    static inline const QString UserName = QStringLiteral("Ann");

    // The srcsafe.ini of the sample for a program in the given folder, installed or built; ""
    // when there is none.
    static QString IniPathFor(const QString& programFolder);
};

} // namespace qm::app
