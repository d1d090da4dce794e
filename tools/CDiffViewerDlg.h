// SPDX-License-Identifier: MIT
// CDiffViewerDlg: the built-in difference viewer, for a machine with no difference tool: the two
// files side by side with changed, removed and added lines marked, and buttons that step from
// one change to the next. A window of its own, so that the main window stays usable beside it.
#pragma once

#include "tools/DifferenceModel.h"
#include "tools/TextDifference.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;

namespace qm::tools {

class CDiffViewerDlg : public QDialog
{
    Q_OBJECT

public:
    // The captions name each side's file and version; both appear in the title.
    CDiffViewerDlg(const QByteArray& left,
                   const QByteArray& right,
                   const QString& leftCaption,
                   const QString& rightCaption,
                   QWidget* parent = nullptr);

    const TextDifference& Difference() const { return m_Difference; }
    // The row the viewer shows as current, -1 before the first change is reached.
    int CurrentRow() const;

    void OnNextChange();
    void OnPreviousChange();

private:
    void ShowRow(int row);
    void UpdateButtons();

    TextDifference m_Difference;
    DifferenceModel m_Model;
    QTableView* m_Table = nullptr;
    QLabel* m_Status = nullptr;
    QPushButton* m_Previous = nullptr;
    QPushButton* m_Next = nullptr;
};

} // namespace qm::tools
