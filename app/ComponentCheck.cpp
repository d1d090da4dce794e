// SPDX-License-Identifier: MIT
#include "app/ComponentCheck.h"

#include "app/UserPrompts.h"
#include "common/SettingsStore.h"
#include "common/Text.h"
#include "sourcesafe/FailureTrace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <exception>

namespace qm::app {

ComponentCheck::ComponentCheck(SettingsStore& settings) : m_Settings(settings) {}

int ComponentCheck::GetSourceSafeVersion(std::unique_ptr<sourcesafe::SourceSafeSession>& reportConnection,
                                         const sourcesafe::SessionFactory& factory)
{
    if (reportConnection)
        return RequiredVersion;
    if (factory) {
        try {
            reportConnection = factory();
        } catch (const std::exception& failure) {
            sourcesafe::TraceFailure(sourcesafe::SourceSafeTrace, QStringLiteral("creating the engine"), failure);
            reportConnection.reset();
        }
    }
    // The engine is built in: there is no older component that could answer 5.
    return reportConnection ? RequiredVersion : -1;
}

ComponentCheck::Outcome ComponentCheck::CheckVersion(int version, QWidget* parent)
{
    if (version >= RequiredVersion)
        return Outcome::Continue;
    if (version != -1) {
        UserPrompts::ShowMessage(
            parent,
            QCoreApplication::translate("ComponentCheck",
                                        "This version of Quillmark requires Visual SourceSafe %1 to run.")
                .arg(RequiredVersion),
            UserPrompts::ProductName,
            QMessageBox::Ok,
            QMessageBox::Critical);
        return Outcome::EndNow;
    }
    const QMessageBox::StandardButton answer = UserPrompts::ShowMessage(
        parent,
        QCoreApplication::translate(
            "ComponentCheck",
            "Quillmark requires the Visual SourceSafe component 'ssapi.dll' which does not appear to be "
            "registered.\n\nClick 'Yes' to navigate to this component and have Quillmark register it for "
            "you, \n or 'No' to quit Quillmark and register it manually"),
        UserPrompts::ProductName,
        QMessageBox::Yes | QMessageBox::No,
        QMessageBox::Warning);
    if (answer != QMessageBox::Yes)
        return Outcome::EndNow;
    const QString component =
        UserPrompts::GetOpenFileName(parent,
                                     QCoreApplication::translate("ComponentCheck", "Locate VSS Component"),
                                     QString(),
                                     QStringLiteral("ssapi.dll (ssapi.dll)"),
                                     QStringLiteral("dll"));
    if (component.isEmpty())
        return Outcome::EndAfterStartup;
    // Nothing here can be registered with the system, and no program is started on a path the
    // user picked: registering means remembering the component's folder, which is what the
    // registration would have changed for GetComponentFolder.
    m_Settings.WriteString(Setting::ComponentFolder, QFileInfo(component).absolutePath());
    return Outcome::Continue;
}

QString ComponentCheck::GetComponentFolder() const
{
    const QString folder = m_Settings.GetString(Setting::ComponentFolder);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return {};
    return QDir::cleanPath(folder);
}

QString ComponentCheck::ActionWordFromString(const QString& text, bool isLabeledString)
{
    // The string is a format given one empty text: every "%s" vanishes and "%%" is one "%".
    // Anything else after a "%" is kept as it stands rather than read as a placeholder.
    QString word;
    for (qsizetype index = 0; index < text.size(); ++index) {
        const QChar c = text.at(index);
        const QChar next = index + 1 < text.size() ? text.at(index + 1) : QChar();
        if (c == QLatin1Char('%') && (next == QLatin1Char('s') || next == QLatin1Char('%'))) {
            if (next == QLatin1Char('%'))
                word += QLatin1Char('%');
            ++index;
            continue;
        }
        word += c;
    }
    // "Labeled '%s'" leaves two apostrophes around the empty label.
    if (isLabeledString)
        word.remove(QStringLiteral("''"));
    return Trim(word).toUpper();
}

void ComponentCheck::LoadActionWords(QString& createdAction,
                                     QString& checkedInAction,
                                     QString& labeledAction,
                                     const CountryStrings& library)
{
    if (!library)
        return;
    const struct
    {
        int Id;
        QString& Word;
    } words[] = {{CreatedString, createdAction}, {CheckedInString, checkedInAction}, {LabeledString, labeledAction}};
    for (const auto& [id, word] : words) {
        if (const std::optional<QString> text = library(id))
            word = ActionWordFromString(*text, id == LabeledString);
    }
}

} // namespace qm::app
