// SPDX-License-Identifier: MIT
#include "tools/CDiffViewerDlg.h"

#include "tools/LineTable.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace qm::tools {

namespace {

// Compares two byte arrays once, when the window is built, and shows the result side by side with
// a status line. m_Difference is what the model, the status text and the change buttons all read.
// The table's current row is the only record of where the user stands: the buttons look for the
// next or previous change from it, ShowRow moves it, and the table's signal then leads to
// UpdateButtons. Clicking a row therefore also sets where the next step starts.
QString StatusText(const TextDifference& difference)
{
    // Tested first, so a binary pair is described by its two sizes and not by a count of changes.
    if (difference.IsBinary()) {
        const QLocale locale;
        return QCoreApplication::translate("CDiffViewerDlg", "Binary files differ: %1 bytes and %2 bytes.")
            .arg(locale.toString(difference.LeftSize()), locale.toString(difference.RightSize()));
    }
    const auto changes = difference.ChangeStarts().size();
    if (changes == 0)
        return QCoreApplication::translate("CDiffViewerDlg", "The files are the same.");
    return changes == 1 ? QCoreApplication::translate("CDiffViewerDlg", "1 change.")
                        : QCoreApplication::translate("CDiffViewerDlg", "%1 changes.").arg(changes);
}

} // namespace

// The model keeps a reference to m_Difference, so that member must stay declared before m_Model:
// it is then built first and destroyed last.
CDiffViewerDlg::CDiffViewerDlg(const QByteArray& left,
                               const QByteArray& right,
                               const QString& leftCaption,
                               const QString& rightCaption,
                               QWidget* parent)
    : QDialog(parent), m_Difference(left, right), m_Model(m_Difference, leftCaption, rightCaption)
{
    setWindowFlag(Qt::Window);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // One arg call fills in both captions, so a "%2" inside the left one is left as it is.
    setWindowTitle(QStringLiteral("%1 - %2").arg(leftCaption, rightCaption));
    setSizeGripEnabled(true);

    m_Table = CreateLineTable(m_Model, this);
    QHeaderView* header = m_Table->horizontalHeader();
    // Clickable like a table's own header; a long "$/" path loses its beginning, so that the
    // name and the version stay in sight.
    header->setSectionsClickable(true);
    header->setTextElideMode(Qt::ElideLeft);
    header->setSectionResizeMode(DifferenceModel::LeftLineColumn, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(DifferenceModel::RightLineColumn, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(DifferenceModel::LeftTextColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(DifferenceModel::RightTextColumn, QHeaderView::Stretch);
    // For binary files the table is only hidden, not left out, since CurrentRow and the connection
    // below still need it.
    m_Table->setVisible(!m_Difference.IsBinary());

    m_Status = new QLabel(StatusText(m_Difference), this);
    m_Previous = new QPushButton(QCoreApplication::translate("CDiffViewerDlg", "&Previous Change"), this);
    m_Next = new QPushButton(QCoreApplication::translate("CDiffViewerDlg", "&Next Change"), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(m_Previous, QDialogButtonBox::ActionRole);
    buttons->addButton(m_Next, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_Previous, &QPushButton::clicked, this, &CDiffViewerDlg::OnPreviousChange);
    connect(m_Next, &QPushButton::clicked, this, &CDiffViewerDlg::OnNextChange);
    connect(m_Table->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &CDiffViewerDlg::UpdateButtons);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_Status);
    layout->addWidget(m_Table, 1);
    layout->addWidget(buttons);
    // Without the table there is only the status line and the buttons to make room for.
    resize(1000, m_Difference.IsBinary() ? 120 : 640);

    if (!m_Difference.ChangeStarts().empty())
        ShowRow(m_Difference.ChangeStarts().front());
    // With no change to show, no row becomes current and no signal comes, so the buttons get their
    // first state here.
    UpdateButtons();
}

int CDiffViewerDlg::CurrentRow() const
{
    const QModelIndex current = m_Table->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void CDiffViewerDlg::OnNextChange()
{
    // With no current row the search starts from -1, ahead of row 0. A negative result means there
    // is no further change, and the view stays where it is.
    const int row = m_Difference.NextChange(CurrentRow());
    if (row >= 0)
        ShowRow(row);
}

void CDiffViewerDlg::OnPreviousChange()
{
    const int row = m_Difference.PreviousChange(CurrentRow());
    if (row >= 0)
        ShowRow(row);
}

void CDiffViewerDlg::ShowRow(int row)
{
    const QModelIndex index = m_Model.index(row, DifferenceModel::LeftTextColumn);
    // Making the row current also triggers UpdateButtons through the selection model.
    m_Table->setCurrentIndex(index);
    m_Table->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void CDiffViewerDlg::UpdateButtons()
{
    const int row = CurrentRow();
    // These are the lookups the two handlers make, so a button is enabled just when it has a
    // change to go to.
    m_Previous->setEnabled(m_Difference.PreviousChange(row) >= 0);
    m_Next->setEnabled(m_Difference.NextChange(row) >= 0);
}

} // namespace qm::tools
