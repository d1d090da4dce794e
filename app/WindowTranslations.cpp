// SPDX-License-Identifier: MIT
#include "app/WindowTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>

namespace qm::app {

static bool HoldsCatalogues(const QString& folder)
{
    return !QDir(folder).entryList({QStringLiteral("quillmark_*.qm")}, QDir::Files).isEmpty();
}

QString WindowTranslations::Locate(const QString& programFolder)
{
    const QString installed = QDir(programFolder).absoluteFilePath(QStringLiteral("../") + RelativeFolder);
    if (HoldsCatalogues(installed))
        return QDir::cleanPath(installed);
    // A program built elsewhere in the build folder (a test) finds the build's catalogues.
    const QString built = QDir(QStringLiteral(QM_BUILD_FOLDER)).absoluteFilePath(RelativeFolder);
    if (HoldsCatalogues(built))
        return QDir::cleanPath(built);
    return {};
}

WindowTranslations::WindowTranslations(const QLocale& locale, const QString& programFolder)
{
    // The texts are English already: a catalogue that happened to be there would only repeat them.
    if (locale.language() == QLocale::English || locale.language() == QLocale::C)
        return;
    // Chinese of a region without a catalogue of its own reads the one of its script: Hong Kong and
    // Macao Traditional, Singapore Simplified.
    QLocale catalogue = locale;
    if (locale.language() == QLocale::Chinese)
        catalogue = QLocale(QLocale::Chinese,
                            locale.script() == QLocale::TraditionalChineseScript ? QLocale::Taiwan : QLocale::China);
    const QString folder = Locate(programFolder);
    if (!folder.isEmpty() && m_Own.load(catalogue, QStringLiteral("quillmark"), QStringLiteral("_"), folder))
        m_OwnInstalled = QCoreApplication::installTranslator(&m_Own);
    // Qt's own texts only beside ours, so that a window is never half in one language.
    if (m_OwnInstalled && m_Qt.load(catalogue,
                                    QStringLiteral("qtbase"),
                                    QStringLiteral("_"),
                                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        m_QtInstalled = QCoreApplication::installTranslator(&m_Qt);
}

WindowTranslations::~WindowTranslations()
{
    if (m_QtInstalled)
        QCoreApplication::removeTranslator(&m_Qt);
    if (m_OwnInstalled)
        QCoreApplication::removeTranslator(&m_Own);
}

} // namespace qm::app
