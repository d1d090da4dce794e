// SPDX-License-Identifier: MIT
// ResultsList: the list control 1003 of the main window, showing the results store's rows in
// eight columns, sorting by a clicked column, and offering the results and copy menus. A flat
// table of rows of one height: rows added at the end leave the rows shown before untouched, and
// neither they nor a sort lay out any row again.
#pragma once

#include "results/ResultsModel.h"
#include "results/ResultsStore.h"

#include <QMenu>
#include <QPoint>
#include <QTableView>

#include <memory>
#include <vector>

namespace qm::results {

class ResultsList : public QTableView
{
    Q_OBJECT

public:
    // The initial widths of the eight columns, in pixels.
    static constexpr std::array<int, ColumnCount> InitialColumnWidths = {24, 60, 90, 40, 50, 70, 130, 300};

    explicit ResultsList(QWidget* parent = nullptr);

    // From now until the user drags a column's edge, the columns fill the list's width and follow
    // it: Name and Path share what the others leave at their initial widths (the Date column at
    // least as wide as a typical date); in a list too narrow for those, the Comment column gives
    // up to two thirds of its width first. For a list whose widths the user never set.
    void FitColumnsToWidth();
    bool FitsColumnsToWidth() const { return m_FitsColumns; }
    // A Date cell text as wide as most ("12/28/2000 (10:58:58 PM)" in en_US).
    void SetTypicalDateText(const QString& text);

    ResultsStore& Store() { return m_Store; }
    const ResultsStore& Store() const { return m_Store; }
    ResultsModel& Model() { return m_Model; }
    // The column header, by the name a list with a header gives it.
    QHeaderView* header() const { return horizontalHeader(); }

    int RowCount() const { return m_Store.RowCount(); }
    // The filter over the rows: only the rows with its text in a cell are shown, and the
    // commands, which work on the selected rows, see only those.
    void SetFilterText(const QString& text);
    bool Filtered() const { return m_Model.Filter().Active(); }
    // The rows the filter shows: every row when there is no filter.
    int ShownRowCount() const { return m_Model.Filter().ShownCount(); }
    int SelectedCount() const;
    // The selected rows, as rows of the store, from the top of the list to the bottom.
    std::vector<int> SelectedRows() const;
    // The eight cell texts of each selected row, top to bottom.
    std::vector<RowTexts> SelectedRowTexts() const;
    // Column's text of the selected row that follows n other selected rows; the last selected
    // row's when fewer are selected; empty when none is.
    QString SelectedRowText(int column, int n) const;
    // Selects every row; the first row ends up holding the focus.
    void SelectAllRows();

    // The results menu resource for the current selection, retitled and grayed; its first
    // popup is the menu shown. Null when the menu cannot be made.
    std::unique_ptr<QMenu> CreateResultsMenu() const;
    void ShowResultsMenu(const QPoint& globalPosition);
    // Where the results menu opens when a key (Menu, Shift+F10) asks for it.
    QPoint KeyboardMenuPosition() const;
    // The copy menu resource for the current selection, "&Annotate" retitled and grayed as in
    // the results menu.
    std::unique_ptr<QMenu> CreateCopyMenu() const;
    // The copy menu opens with its top-left corner at the button's top-right corner.
    static QPoint CopyMenuPosition(const QWidget& button);
    void ShowCopyMenu(const QWidget& button);

signals:
    // A command chosen in one of the menus, by its command id, for the main window to route.
    void CommandChosen(int commandId);
    // The selection (or the set of rows) changed: the main window re-enables "&Copy Results >".
    void ItemChanged();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    // Rows added at the end are laid out and painted alone: the rows above them stay as painted.
    void OnRowCountChanged(int oldCount, int newCount);
    void OnSectionClicked(int column);
    void ExecPopup(const QMenu& menu, const QPoint& globalPosition);
    // Gives the columns the list's width, as FitColumnsToWidth says.
    void FitColumns();
    // "&Annotate" of a menu's first popup: enabled for one selected row with a version, and then
    // naming that version.
    void UpdateAnnotateItem(QMenu& popup) const;

    ResultsStore m_Store;
    ResultsModel m_Model;
    bool m_FitsColumns = false;
    // Set while the list itself sizes the columns, so that only a user's drag ends the fitting.
    bool m_SizingColumns = false;
    int m_TypicalDateWidth = 0;
};

} // namespace qm::results
