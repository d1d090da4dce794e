// SPDX-License-Identifier: MIT
// ComponentCheck: at start-up, whether the SourceSafe component can be created, where its
// installation folder is, and the action words SourceSafe writes into version actions.
#pragma once

#include "sourcesafe/SourceSafeSession.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace qm {
class SettingsStore;
}

namespace qm::app {

class ComponentCheck
{
public:
    static constexpr int RequiredVersion = 6;

    // What the window's start-up does after the check.
    enum class Outcome
    {
        Continue,
        // End the window with -1 and skip the rest of the start-up.
        EndNow,
        // End the window with -1, but the rest of the start-up still runs on it.
        EndAfterStartup
    };

    explicit ComponentCheck(SettingsStore& settings);

    // 6 when the report connection holds a session or one can be created into it (it stays
    // there, unopened, until the first report replaces it); -1 when none can be created.
    static int GetSourceSafeVersion(std::unique_ptr<sourcesafe::SourceSafeSession>& reportConnection,
                                    const sourcesafe::SessionFactory& factory);

    // Tells the user what a version below the required one means, and offers to locate the
    // component when none could be created.
    Outcome CheckVersion(int version, QWidget* parent);

    // The SourceSafe installation folder named by the "ComponentFolder" setting, without a
    // trailing separator; "" when the setting is empty or names no existing folder.
    QString GetComponentFolder() const;

    // A string of SourceSafe's country resource library by id; nullopt where it is missing.
    using CountryStrings = std::function<std::optional<QString>(int id)>;
    static constexpr int CreatedString = 4040;
    static constexpr int CheckedInString = 4053;
    static constexpr int LabeledString = 4042;

    // Replaces each action word whose string the library holds. No country library is read on
    // this platform, so the window passes none and the words keep their defaults.
    static void LoadActionWords(QString& createdAction,
                                QString& checkedInAction,
                                QString& labeledAction,
                                const CountryStrings& library = {});
    // The word in a library string: "%s" filled with nothing, for the labeled string the two
    // apostrophes around it removed, trimmed, upper-cased.
    static QString ActionWordFromString(const QString& text, bool isLabeledString);

private:
    SettingsStore& m_Settings;
};

} // namespace qm::app
