// SPDX-License-Identifier: MIT
#include "tools/CDiffToolDlg.h"

#include "common/SettingsStore.h"
#include "resources/DialogBuilder.h"
#include "resources/DiffToolDialogTable.h"
#include "tools/DiffTool.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

namespace qm::tools {

using namespace qm::resources;

// Edits the difference tool's path, its command line and the choice of the built-in viewer. The
// values travel from the store to the fields in the constructor, from the fields to the controls
// in PushFields when exec opens the dialog, and back through PullFields to the store in accept.
// Cancel skips that last leg, so the fields keep their earlier values. The controls come from the
// dialog template and are looked up by identifier, so the build has to run before any lookup.
CDiffToolDlg::CDiffToolDlg(SettingsStore& store, QWidget* parent)
    : QDialog(parent), m_Store(store),
      m_Font(QString::fromUtf8(DiffToolDialogTemplate().FontFamily), DiffToolDialogTemplate().FontPointSize)
{
    m_ToolPath = m_Store.GetString(Setting::DiffToolPath);
    // The path stays empty when none of the default candidates is found either.
    if (m_ToolPath.isEmpty())
        m_ToolPath = FindDefaultDiffTool();
    m_ToolCommandLine = m_Store.GetString(Setting::DiffToolCommandLine);
    if (m_ToolCommandLine.isEmpty())
        m_ToolCommandLine = DefaultCommandLine;
    m_UseBuiltInViewer = m_Store.GetInt(Setting::DiffToolBuiltInViewer) != 0;

    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    DialogBuilder(m_Font).Build(*this, DiffToolDialogTemplate());
    setFixedSize(size());
    m_PathEdit = FindControl<QLineEdit>(*this, IdToolPath);
    m_CommandLineEdit = FindControl<QLineEdit>(*this, IdToolCommandLine);
    m_BuiltInViewerCheck = FindControl<QCheckBox>(*this, IdDiffToolBuiltInViewer);
    connect(m_BuiltInViewerCheck, &QCheckBox::toggled, this, &CDiffToolDlg::ApplyControlRules);

    // The action's button is a child of the edit, so disabling the edit in ApplyControlRules
    // disables browsing too.
    QAction* browse = m_PathEdit->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    browse->setText(QStringLiteral("..."));
    browse->setToolTip(QCoreApplication::translate("CDiffToolDlg", "Browse"));
    browse->setObjectName(QStringLiteral("Browse"));
    connect(browse, &QAction::triggered, this, &CDiffToolDlg::OnBrowse);
    connect(FindControl<QPushButton>(*this, IdDiffToolOk), &QPushButton::clicked, this, &CDiffToolDlg::accept);
    connect(FindControl<QPushButton>(*this, IdDiffToolCancel), &QPushButton::clicked, this, &CDiffToolDlg::reject);
}

void CDiffToolDlg::PullFields()
{
    m_ToolPath = m_PathEdit->text();
    m_ToolCommandLine = m_CommandLineEdit->text();
    m_UseBuiltInViewer = m_BuiltInViewerCheck->isChecked();
}

void CDiffToolDlg::PushFields()
{
    m_PathEdit->setText(m_ToolPath);
    m_CommandLineEdit->setText(m_ToolCommandLine);
    m_BuiltInViewerCheck->setChecked(m_UseBuiltInViewer);
    // setChecked emits toggled only when the state changes. If the box already has the field's
    // value, nothing else would set the edits' enabled state.
    ApplyControlRules();
}

void CDiffToolDlg::ApplyControlRules()
{
    const bool outsideTool = !m_BuiltInViewerCheck->isChecked();
    m_PathEdit->setEnabled(outsideTool);
    m_CommandLineEdit->setEnabled(outsideTool);
}

int CDiffToolDlg::exec()
{
    // Text left in the edits by an earlier Cancel is overwritten here with the fields.
    PushFields();
    FindControl<QWidget>(*this, IdDiffToolOk)->setFocus();
    return QDialog::exec();
}

QString CDiffToolDlg::ToolNotFoundMessage(const QString& toolPath)
{
    return QCoreApplication::translate(
               "CDiffToolDlg",
               "The difference tool \"%1\" cannot be found: there is no program at that path, and none "
               "of that name on PATH.\n\nShow Differences asks for the tool again until it names a "
               "program that can start.")
        .arg(toolPath);
}

void CDiffToolDlg::accept()
{
    // The check below works on the fields, so they take the typed values first.
    PullFields();
    // The path is kept as typed all the same: the tool may be installed later. An empty path
    // names none, and Show Differences then takes a tool found on PATH or the built-in viewer.
    if (!m_UseBuiltInViewer && !m_ToolPath.isEmpty() && FindExecutable(m_ToolPath).isEmpty()) {
        QMessageBox box(
            QMessageBox::Warning, QStringLiteral("Quillmark"), ToolNotFoundMessage(m_ToolPath), QMessageBox::Ok, this);
        // Waits for the user, but its result is not used: the warning does not stop the dialog
        // from closing or the values from being stored.
        box.exec();
    }
    QDialog::accept();
    // A default that the constructor filled in is stored like a typed path, so OK without any edit
    // makes it the configured tool. An emptied edit is stored empty, and the next dialog looks for
    // a default again.
    m_Store.WriteString(Setting::DiffToolPath, m_ToolPath);
    m_Store.WriteString(Setting::DiffToolCommandLine, m_ToolCommandLine);
    m_Store.WriteInt(Setting::DiffToolBuiltInViewer, m_UseBuiltInViewer ? 1 : 0);
}

void CDiffToolDlg::OnBrowse()
{
    // Qt's own dialog, because only it can list just the files this user may execute.
    QFileDialog dialog(this,
                       QCoreApplication::translate("CDiffToolDlg", BrowseTitle),
                       QFileInfo(m_PathEdit->text()).absolutePath(),
                       QCoreApplication::translate("CDiffToolDlg", BrowseFilter));
    dialog.setObjectName(QStringLiteral("BrowseDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Folders stay listed so the user can move through them, while files need the execute right to
    // appear.
    dialog.setFilter(QDir::AllDirs | QDir::Files | QDir::Executable | QDir::NoDotAndDotDot);
    if (!m_PathEdit->text().isEmpty())
        dialog.selectFile(m_PathEdit->text());
    // Only the edit changes here; the field and the store wait for OK, and a cancelled browse
    // leaves the typed path alone.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        m_PathEdit->setText(QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath());
}

} // namespace qm::tools
