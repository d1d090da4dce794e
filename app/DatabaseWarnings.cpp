// SPDX-License-Identifier: MIT
#include "app/DatabaseWarnings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace qm::app {

// The engine's warnings begin with what they are about; the rest of each says how, in the
// developers' terms.
struct WarningKind
{
    // Compared with the start of a warning, case included; "um.dat" therefore matches whatever the
    // engine says after that name.
    const char* Beginning;
    // Source text only: QT_TRANSLATE_NOOP marks it for extraction, and InUserWords translates it
    // at run time. Both must name the context "DatabaseWarnings", or the lookup finds no
    // translation.
    const char* Sentence;
};

// clang-format off
static const WarningKind WarningKinds[] = {
    {"names.dat is missing",
     QT_TRANSLATE_NOOP("DatabaseWarnings",
     "The file names.dat, which keeps the long names of files and projects, is missing: they show the shortened "
     "names that SourceSafe keeps beside the long ones.")},
    {"names.dat cannot be read",
     QT_TRANSLATE_NOOP("DatabaseWarnings",
     "The file names.dat, which keeps the long names of files and projects, is damaged: they show the shortened "
     "names that SourceSafe keeps beside the long ones.")},
    {"names.dat holds no names",
     QT_TRANSLATE_NOOP("DatabaseWarnings",
     "The file names.dat, which keeps the long names of files and projects, holds none: files and projects named in "
     "it show the shortened names that SourceSafe keeps beside the long ones.")},
    {"um.dat",
     QT_TRANSLATE_NOOP("DatabaseWarnings",
     "The list of users (the file um.dat) is damaged: a user whose entry cannot be read cannot log in, and the other "
     "users are listed as far as they can be read.")},
};
// clang-format on

QStringList DatabaseWarnings::InUserWords(const QStringList& engineWarnings)
{
    QStringList sentences;
    for (const QString& warning : engineWarnings) {
        // Stays as the engine's own wording when no kind matches, so an unknown warning still
        // reaches the user.
        QString sentence = warning;
        for (const WarningKind& kind : WarningKinds) {
            if (warning.startsWith(QLatin1String(kind.Beginning))) {
                sentence = QCoreApplication::translate("DatabaseWarnings", kind.Sentence);
                break;
            }
        }
        // Damage to several user entries is one thing to know.
        if (!sentences.contains(sentence))
            sentences.append(sentence);
    }
    return sentences;
}

QString DatabaseWarnings::MessageText(const QString& iniPath, const QStringList& sentences)
{
    // The two-argument arg() fills %1 and %2 in one pass, so a path that itself contains "%2" is
    // not taken for a placeholder.
    return QCoreApplication::translate(
               "DatabaseWarnings",
               "The SourceSafe database '%1' is open, but part of it is missing or damaged.\n\n%2\n\n"
               "Point at the line under the results list to read this again.")
        .arg(QDir::toNativeSeparators(iniPath), sentences.join(QStringLiteral("\n\n")));
}

QString DatabaseWarnings::ToolTipText(const QStringList& sentences)
{
    return sentences.join(QStringLiteral("\n\n"));
}

bool DatabaseWarnings::FirstShowing(const QString& iniPath)
{
    // Different spellings of one path must give one key: "/vss/data/../srcsafe.ini" and
    // "/vss/srcsafe.ini" both become the latter. Letter case is kept and symbolic links are not
    // resolved, so those variants count as separate databases.
    const QString database = QDir::cleanPath(QFileInfo(iniPath).absoluteFilePath());
    if (m_Shown.contains(database))
        return false;
    // Asking already marks the database as shown, so call this only when the message box will
    // follow on true.
    m_Shown.insert(database);
    return true;
}

} // namespace qm::app
