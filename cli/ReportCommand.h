// SPDX-License-Identifier: MIT
// ReportCommand: quillmark-report, which runs a report without the window (the same walk, the
// same matching, the same messages) and prints every row in one of the three text forms.
#pragma once

#include "cli/ExitStatus.h"
#include "cli/HelpText.h"
#include "common/SettingsStore.h"
#include "sourcesafe/SourceSafeSession.h"

#include <QIODevice>
#include <QLocale>
#include <QStringList>

#include <functional>

namespace qm::cli {

struct ReportCommandContext
{
    // Creates the sessions; the engine's in quillmark-report.
    sourcesafe::SessionFactory CreateSession;
    // The stored active query, the check boxes and the sort state; without it, the defaults.
    const SettingsStore* Settings = nullptr;
    // Asks for the password on a terminal when it does not come from standard input.
    std::function<QString()> AskPassword;
    // The Date column's formats and the summary's long dates.
    QLocale Locale = QLocale::system();
};

// The options quillmark-report takes, described, with the paragraphs of its --help.
const HelpLayout& ReportHelp();

// arguments: without the program name. Returns an ExitStatus.
int RunReportCommand(const QStringList& arguments,
                     QIODevice& input,
                     QIODevice& output,
                     QIODevice& error,
                     const ReportCommandContext& context);

} // namespace qm::cli
