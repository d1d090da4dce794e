// SPDX-License-Identifier: MIT
// CDiffToolDlg: the Configure Difference Tool dialog (template 147): the tool's path, with a
// browse button inside its edit, and its command line, stored in the "DiffTool" section on OK.
#pragma once

#include "resources/DialogFont.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;

namespace qm {
class SettingsStore;
}

namespace qm::tools {

class CDiffToolDlg : public QDialog
{
    Q_OBJECT

public:
    // Reads the stored tool; an empty path becomes the first known tool found on PATH, an empty
    // command line the default one. Nothing is stored until OK.
    explicit CDiffToolDlg(SettingsStore& store, QWidget* parent = nullptr);

    QString ToolPath() const { return m_ToolPath; }
    QString ToolCommandLine() const { return m_ToolCommandLine; }
    // The built-in viewer shows the differences instead of an outside tool.
    bool UsesBuiltInViewer() const { return m_UseBuiltInViewer; }

    void PullFields();
    void PushFields();

    // What OK says before it closes when the path names no program it could start.
    static QString ToolNotFoundMessage(const QString& toolPath);

    // The file dialog of the browse button: its title and the files it lists.
    static constexpr const char* BrowseTitle = QT_TRANSLATE_NOOP("CDiffToolDlg", "Select File");
    static constexpr const char* BrowseFilter = QT_TRANSLATE_NOOP("CDiffToolDlg", "Diff Tools (*)");

    // The fields fill the edits each time the dialog opens.
    int exec() override;

protected:
    // OK: the edits as typed become the fields, a tool that cannot be found is named, the dialog
    // closes, then both values are stored.
    void accept() override;

private:
    void OnBrowse();
    // The tool's edits mean nothing while the built-in viewer is chosen.
    void ApplyControlRules();

    SettingsStore& m_Store;
    resources::DialogFont m_Font;
    QLineEdit* m_PathEdit = nullptr;
    QLineEdit* m_CommandLineEdit = nullptr;
    QCheckBox* m_BuiltInViewerCheck = nullptr;
    QString m_ToolPath;
    QString m_ToolCommandLine;
    bool m_UseBuiltInViewer = false;
};

} // namespace qm::tools
