// SPDX-License-Identifier: MIT
#include "tools/CAnnotateDlg.h"

#include "tools/LineTable.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace qm::tools {

// Shows one annotated version in a table, with a status line above and the current line's check-in
// comment below, and swaps in earlier versions within the same window. Show is the one place that
// replaces m_Annotation, which the model points into. A change of the table's current row leads to
// OnCurrentLineChanged, which refreshes the comment and the button. OnAnnotateBefore computes an
// earlier annotation from m_File and hands it to Show, so stepping back can be repeated from
// there.
CAnnotateDlg::CAnnotateDlg(std::shared_ptr<const sourcesafe::SourceSafeItem> file,
                           QString filePath,
                           Annotation annotation,
                           QWidget* parent)
    : QDialog(parent), m_File(std::move(file)), m_FilePath(std::move(filePath))
{
    setWindowFlag(Qt::Window);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);

    m_Table = CreateLineTable(m_Model, this);
    QHeaderView* header = m_Table->horizontalHeader();
    for (const int column : {AnnotationModel::VersionColumn,
                             AnnotationModel::UserColumn,
                             AnnotationModel::DateColumn,
                             AnnotationModel::LineColumn})
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(AnnotationModel::TextColumn, QHeaderView::Stretch);

    m_Status = new QLabel(this);
    m_Comment = new QLabel(this);
    m_Comment->setWordWrap(true);
    m_Comment->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A check-in comment that looks like markup is shown as typed; by default the label would
    // guess the format.
    m_Comment->setTextFormat(Qt::PlainText);
    m_Before = new QPushButton(QCoreApplication::translate("CAnnotateDlg", "Annotate &Before This Change"), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(m_Before, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_Before, &QPushButton::clicked, this, &CAnnotateDlg::OnAnnotateBefore);
    // This selection model goes with the model the table holds now. Setting another model on the
    // table would replace it, and this connection would no longer report the current row.
    connect(
        m_Table->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &CAnnotateDlg::OnCurrentLineChanged);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_Status);
    layout->addWidget(m_Table, 1);
    layout->addWidget(m_Comment);
    layout->addWidget(buttons);
    resize(1000, 640);

    // Comes last, because Show uses the table, both labels and the button.
    Show(std::move(annotation), 0);
}

int CAnnotateDlg::CurrentLine() const
{
    const QModelIndex current = m_Table->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void CAnnotateDlg::SelectLine(int line)
{
    const QModelIndex index = m_Model.index(line, AnnotationModel::VersionColumn);
    m_Table->setCurrentIndex(index);
    m_Table->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

QString CAnnotateDlg::CommentText() const
{
    return m_Comment->text();
}

QString CAnnotateDlg::StatusText() const
{
    return m_Status->text();
}

void CAnnotateDlg::Show(Annotation annotation, int line)
{
    // The model lets go of m_Annotation before the assignment replaces the lines it reads, and
    // gets it back once the new ones are in place.
    m_Model.SetAnnotation(nullptr);
    m_Annotation = std::move(annotation);
    m_Model.SetAnnotation(&m_Annotation);
    setWindowTitle(QCoreApplication::translate("CAnnotateDlg", "Annotate %1 (version %2)")
                       .arg(m_FilePath)
                       .arg(m_Annotation.VersionNumber()));
    const QString problem = m_Annotation.ProblemText(m_FilePath);
    const auto lines = static_cast<int>(m_Annotation.Lines().size());
    if (!problem.isEmpty())
        m_Status->setText(problem);
    else
        m_Status->setText(
            QCoreApplication::translate("CAnnotateDlg", "Version %1 of %2: %3.")
                .arg(m_Annotation.VersionNumber())
                .arg(m_FilePath,
                     lines == 1
                         ? QCoreApplication::translate("CAnnotateDlg", "1 line")
                         : QCoreApplication::translate("CAnnotateDlg", "%1 lines").arg(QLocale().toString(lines))));
    m_Table->setVisible(problem.isEmpty());
    if (lines > 0)
        SelectLine(std::min(line, lines - 1));
    // The signal does not come for an annotation without lines, so the comment and the button are
    // also brought up to date here.
    OnCurrentLineChanged();
}

void CAnnotateDlg::OnCurrentLineChanged()
{
    const int line = CurrentLine();
    const Annotation::CheckIn* checkIn =
        line < 0 ? nullptr : m_Annotation.CheckInOf(m_Annotation.Lines()[static_cast<std::size_t>(line)].VersionNumber);
    // The same test as in OnAnnotateBefore, so the button is enabled just when a click would go
    // further back.
    m_Before->setEnabled(m_Annotation.VersionBeforeChange(line) > 0);
    if (!checkIn) {
        m_Comment->clear();
        return;
    }
    const QString comment =
        checkIn->Comment.isEmpty() ? QCoreApplication::translate("CAnnotateDlg", "(no comment)") : checkIn->Comment;
    // User, date and comment go in with one arg call, so a comment that holds "%2" is not filled
    // in again.
    m_Comment->setText(QCoreApplication::translate("CAnnotateDlg", "Version %1 by %2, %3: %4")
                           .arg(checkIn->VersionNumber)
                           .arg(checkIn->User, CheckInDateText(checkIn->Date), comment));
}

void CAnnotateDlg::OnAnnotateBefore()
{
    const int line = CurrentLine();
    const int before = m_Annotation.VersionBeforeChange(line);
    if (before <= 0)
        return;
    // No exception leaves the handler: a history that cannot be read any more says so.
    try {
        // Both arguments are evaluated before Show runs, so LineBefore is still read from the
        // annotation on display. If Compute throws, Show is not entered and that annotation stays.
        Show(Annotation::Compute(*m_File, before), m_Annotation.Lines()[static_cast<std::size_t>(line)].LineBefore);
    } catch (const std::exception& failure) {
        m_Status->setText(QCoreApplication::translate("CAnnotateDlg", "Version %1 of %2 cannot be annotated: %3")
                              .arg(before)
                              .arg(m_FilePath, QString::fromStdString(failure.what())));
    }
}

} // namespace qm::tools
