// SPDX-License-Identifier: MIT
// DatabaseWarnings: what the engine found missing or damaged in a database that still opened
// (a lost or unreadable names.dat, damaged user records), told in the words of the window's
// users: once in a message box when the database first opens in the window, and for as long as it
// stays open in the tooltip of the count line.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace qm::app {

class DatabaseWarnings
{
public:
    // One sentence for each kind of warning, in the engine's order; a warning of a kind the
    // window does not know is told as the engine words it.
    static QStringList InUserWords(const QStringList& engineWarnings);
    // The message box's text for a database whose open gave these sentences.
    static QString MessageText(const QString& iniPath, const QStringList& sentences);
    // The count line's tooltip: the sentences, or "" when there are none.
    static QString ToolTipText(const QStringList& sentences);

    // Whether the database's warnings are still to be shown in a message box: true the first
    // time for each database, false after.
    bool FirstShowing(const QString& iniPath);

private:
    QSet<QString> m_Shown;
};

} // namespace qm::app
