// SPDX-License-Identifier: MIT
// CAnnotateDlg: the annotate view: one version of a file, line by line, with the version, user
// and date of the check-in that last changed each line. Choosing a line shows its check-in's
// comment; "Annotate Before This Change" (Alt+B) shows the file as it was before that line's
// change, at the line it replaced. A window of its own, so that the main window stays usable beside it.
#pragma once

#include "tools/Annotation.h"
#include "tools/AnnotationModel.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;
class QTableView;

namespace qm::tools {

class CAnnotateDlg : public QDialog
{
    Q_OBJECT

public:
    // file: the item the annotation was computed from, read again for earlier versions; its path
    // as the title and the messages name it.
    CAnnotateDlg(std::shared_ptr<const sourcesafe::SourceSafeItem> file,
                 QString filePath,
                 Annotation annotation,
                 QWidget* parent = nullptr);

    const Annotation& Shown() const { return m_Annotation; }
    // The line (from 0) the view shows as current, -1 for none.
    int CurrentLine() const;
    void SelectLine(int line);
    // The comment line under the table.
    QString CommentText() const;
    QString StatusText() const;

    // Annotates the version before the check-in that gave the current line its text, at the
    // place the line had there.
    void OnAnnotateBefore();

private:
    void Show(Annotation annotation, int line);
    void OnCurrentLineChanged();

    std::shared_ptr<const sourcesafe::SourceSafeItem> m_File;
    QString m_FilePath;
    Annotation m_Annotation;
    AnnotationModel m_Model;
    QTableView* m_Table = nullptr;
    QLabel* m_Status = nullptr;
    QLabel* m_Comment = nullptr;
    QPushButton* m_Before = nullptr;
};

} // namespace qm::tools
