// SPDX-License-Identifier: MIT
#include "results/ResultsList.h"

#include "resources/ListImages.h"
#include "resources/MenuBuilder.h"
#include "results/ResultsList_p.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>

#include <algorithm>

namespace qm::results {

// Between the header text and the arrow.
static constexpr int ArrowGap = 4;
// Above and below the taller of a row's text and image.
static constexpr int RowPadding = 2;

ResultsHeader::ResultsHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    for (int index = 0; index < static_cast<int>(m_Arrows.size()); ++index)
        m_Arrows[static_cast<std::size_t>(index)] = QPixmap::fromImage(resources::SortArrowImage(index));
}

// A section without a sort arrow, or with an empty rectangle, is left to the base class. Otherwise
// the background, the shortened text and the arrow are drawn in that order, so the background does
// not cover the other two.
void ResultsHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    const QVariant arrow =
        model() ? model()->headerData(logicalIndex, orientation(), ResultsModel::SortArrowRole) : QVariant();
    if (!arrow.isValid() || !rect.isValid()) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    // Any value but 1 takes the first image, which keeps the index inside the array.
    const QPixmap& image = m_Arrows[arrow.toInt() == 1 ? 1 : 0];
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);

    QStyleOptionHeader option;
    initStyleOptionForIndex(&option, logicalIndex);
    option.rect = rect;
    painter->save();
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);

    // The text keeps clear of the arrow; the arrow follows a left-aligned text and sits at the
    // right end otherwise, which right-justifies it in the header without text.
    const int arrowRoom = image.width() + ArrowGap;
    QStyleOptionHeader label = option;
    label.rect = rect.adjusted(0, 0, -arrowRoom, 0);
    // In a section 100 wide with a margin of 4 and an arrow of 8, the label gets 88 and its text
    // 80. The limit of 0 matters because a column may be dragged narrower than its margins and
    // arrow.
    label.text = fontMetrics().elidedText(option.text, Qt::ElideRight, std::max(0, label.rect.width() - 2 * margin));
    style()->drawControl(QStyle::CE_HeaderLabel, &label, painter, this);

    // QRect::right() is left + width - 1, hence the + 1. With the same numbers the arrow can start
    // at 88 at most; a text 30 wide puts it at 4 + 30 + 4 = 38.
    const int rightmost = rect.right() + 1 - margin - image.width();
    int x = rightmost;
    if (!label.text.isEmpty() && (option.textAlignment & Qt::AlignRight) == 0)
        x = std::min(rightmost, rect.left() + margin + fontMetrics().horizontalAdvance(label.text) + ArrowGap);
    const int y = rect.top() + (rect.height() - image.height()) / 2;
    painter->drawPixmap(x, y, image);
    painter->restore();
}

ResultsList::ResultsList(QWidget* parent) : QTableView(parent), m_Store(QLocale::system()), m_Model(m_Store)
{
    setObjectName(QStringLiteral("1003"));
    auto* header = new ResultsHeader(this);
    setHorizontalHeader(header);
    setModel(&m_Model);

    // Every row is one line high and has no header of its own: the table keeps no layout per
    // row, so that rows added or reordered cost nothing to lay out again.
    QHeaderView* rows = verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(0);
    rows->setDefaultSectionSize(std::max(fontMetrics().height(), static_cast<int>(resources::RowImageSize)) +
                                RowPadding);
    // The table connects the two by their names; the rows added are laid out here instead.
    disconnect(rows, SIGNAL(sectionCountChanged(int, int)), this, SLOT(rowCountChanged(int, int)));
    connect(rows, &QHeaderView::sectionCountChanged, this, &ResultsList::OnRowCountChanged);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Tab leaves the list, as from any other control.
    setTabKeyNavigation(false);
    setSortingEnabled(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setIconSize(QSize(resources::RowImageSize, resources::RowImageSize));

    header->setSortIndicatorShown(false);
    header->setSectionsClickable(true);
    header->setSectionsMovable(false);
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(0);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A request over the header is not one over the list: it shows no menu.
    header->setContextMenuPolicy(Qt::PreventContextMenu);
    for (int column = 0; column < ColumnCount; ++column)
        setColumnWidth(column, InitialColumnWidths[static_cast<std::size_t>(column)]);

    // The selection stays visible while the focus is elsewhere.
    QPalette colors = palette();
    for (const auto role : {QPalette::Highlight, QPalette::HighlightedText})
        colors.setBrush(QPalette::Inactive, role, colors.brush(QPalette::Active, role));
    setPalette(colors);

    connect(header, &QHeaderView::sectionClicked, this, &ResultsList::OnSectionClicked);
    connect(header, &QHeaderView::sectionResized, this, [this] {
        if (!m_SizingColumns)
            m_FitsColumns = false;
    });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ResultsList::ItemChanged);
    connect(&m_Store, &ResultsStore::Cleared, this, &ResultsList::ItemChanged);
    connect(&m_Store, &ResultsStore::SortStateChanged, header, [header] { header->viewport()->update(); });
}

void ResultsList::FitColumnsToWidth()
{
    m_FitsColumns = true;
    FitColumns();
}

void ResultsList::SetTypicalDateText(const QString& text)
{
    // The cell's text keeps clear of its edges by the focus frame's margin and one pixel, as the
    // style draws it; two characters more hold the dates whose letters run wider.
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    m_TypicalDateWidth = fontMetrics().horizontalAdvance(text) + margin + 2 * fontMetrics().averageCharWidth();
    if (m_FitsColumns)
        FitColumns();
}

void ResultsList::FitColumns()
{
    std::array<int, ColumnCount> widths = InitialColumnWidths;
    auto& date = widths[static_cast<std::size_t>(Column::Date)];
    date = std::max(date, m_TypicalDateWidth);
    int used = 0;
    for (const int width : widths)
        used += width;
    int slack = viewport()->width() - used;
    // A list too narrow for every column at its initial width takes the room from the comments
    // first, down to a third of their width, so that the other columns stay in sight.
    auto& comment = widths[static_cast<std::size_t>(Column::Comment)];
    const int given = std::clamp(-slack, 0, comment - comment / 3);
    comment -= given;
    slack += given;
    if (slack > 0) {
        // Paths run longer than names: each takes the slack in the share of its initial width.
        auto& name = widths[static_cast<std::size_t>(Column::Name)];
        auto& path = widths[static_cast<std::size_t>(Column::Path)];
        const int nameShare = slack * name / (name + path);
        name += nameShare;
        path += slack - nameShare;
    }
    m_SizingColumns = true;
    for (int column = 0; column < ColumnCount; ++column)
        header()->resizeSection(column, widths[static_cast<std::size_t>(column)]);
    m_SizingColumns = false;
}

bool ResultsList::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Resize && m_FitsColumns)
        FitColumns();
    return QTableView::viewportEvent(event);
}

std::vector<int> ResultsList::SelectedRows() const
{
    std::vector<int> rows;
    for (const QItemSelectionRange& range : selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(row);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // The rows shown keep the store's order, so the store's rows stay top to bottom.
    for (int& row : rows)
        row = m_Model.StoreRow(row);
    return rows;
}

void ResultsList::SetFilterText(const QString& text)
{
    m_Model.SetFilterText(text);
    emit ItemChanged();
}

int ResultsList::SelectedCount() const
{
    // Builds the whole list of rows to count them, so the cost grows with the selection.
    return static_cast<int>(SelectedRows().size());
}

std::vector<RowTexts> ResultsList::SelectedRowTexts() const
{
    std::vector<RowTexts> texts;
    for (const int row : SelectedRows())
        texts.push_back(m_Store.TextsOfRow(row));
    return texts;
}

// n is a position among the selected rows, held within range: with three selected, -1 gives the
// first and 5 the third. With none selected the text is empty.
QString ResultsList::SelectedRowText(int column, int n) const
{
    const std::vector<int> rows = SelectedRows();
    if (rows.empty())
        return {};
    const auto position = std::min(static_cast<std::size_t>(std::max(n, 0)), rows.size() - 1);
    return m_Store.CellText(rows[position], column);
}

void ResultsList::SelectAllRows()
{
    // Pending rows go in first, so that the row count and the selected range take them in.
    m_Model.ShowPendingRows();
    const int rows = m_Model.rowCount();
    if (rows == 0)
        return;
    const QItemSelection all(m_Model.index(0, 0), m_Model.index(rows - 1, ColumnCount - 1));
    selectionModel()->select(all, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // NoUpdate moves the focus without touching the selection just made.
    selectionModel()->setCurrentIndex(m_Model.index(0, 0), QItemSelectionModel::NoUpdate);
}

std::unique_ptr<QMenu> ResultsList::CreateResultsMenu() const
{
    auto menu = resources::LoadMenu(resources::ResultsMenuId);
    QMenu* popup = menu ? resources::FirstPopup(*menu) : nullptr;
    if (!popup)
        return nullptr;
    const int selected = SelectedCount();
    const QList<QAction*> items = popup->actions();

    const QString path = SelectedRowText(static_cast<int>(Column::Path), 0);
    if (selected == 1 && !path.isEmpty()) {
        // An "&" of the path is shown as itself, not taken as the item's mnemonic.
        QString escaped = path;
        escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
        items.at(0)->setText(QCoreApplication::translate("ResultsList", "Run &Visual SourceSafe (%1)").arg(escaped));
    }
    for (QAction* item : items) {
        if (resources::CommandOf(*item) != resources::CommandShowDifferences)
            continue;
        if (selected == 1)
            item->setText(QCoreApplication::translate("ResultsList", "Show &Differences with local version"));
        item->setEnabled(selected == 1 || selected == 2);
    }
    for (const int position : {2, 4, 5, 6})
        items.at(position)->setEnabled(selected > 0);
    UpdateAnnotateItem(*popup);
    return menu;
}

std::unique_ptr<QMenu> ResultsList::CreateCopyMenu() const
{
    auto menu = resources::LoadMenu(resources::CopyMenuId);
    QMenu* popup = menu ? resources::FirstPopup(*menu) : nullptr;
    if (!popup)
        return nullptr;
    UpdateAnnotateItem(*popup);
    return menu;
}

void ResultsList::UpdateAnnotateItem(QMenu& popup) const
{
    // A deleted file's row has no version to annotate.
    const QString version = SelectedCount() == 1 ? SelectedRowText(static_cast<int>(Column::Version), 0) : QString();
    for (QAction* item : popup.actions()) {
        if (resources::CommandOf(*item) != resources::CommandAnnotate)
            continue;
        if (!version.isEmpty())
            item->setText(QCoreApplication::translate("ResultsList", "&Annotate Version %1").arg(version));
        item->setEnabled(!version.isEmpty());
    }
}

// exec returns when the popup closes, with null if nothing was chosen. The chosen action belongs
// to the menu, so the caller must keep the menu alive until this returns.
void ResultsList::ExecPopup(const QMenu& menu, const QPoint& globalPosition)
{
    QMenu* popup = resources::FirstPopup(menu);
    if (!popup)
        return;
    if (const QAction* chosen = popup->exec(globalPosition))
        emit CommandChosen(resources::CommandOf(*chosen));
}

void ResultsList::ShowResultsMenu(const QPoint& globalPosition)
{
    if (const auto menu = CreateResultsMenu())
        ExecPopup(*menu, globalPosition);
}

// The button's top right corner, so that the menu opens beside it.
QPoint ResultsList::CopyMenuPosition(const QWidget& button)
{
    return button.mapToGlobal(QPoint(button.width(), 0));
}

void ResultsList::ShowCopyMenu(const QWidget& button)
{
    if (const auto menu = CreateCopyMenu())
        ExecPopup(*menu, CopyMenuPosition(button));
}

void ResultsList::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    ShowResultsMenu(event->reason() == QContextMenuEvent::Keyboard ? KeyboardMenuPosition() : event->globalPos());
}

QPoint ResultsList::KeyboardMenuPosition() const
{
    // Asked for by a key, the menu opens over the current row, as under the mouse there; with no
    // row in sight, at the list's top-left corner.
    const QRect row = visualRect(currentIndex()).intersected(viewport()->rect());
    return viewport()->mapToGlobal(row.isValid() ? row.center() : QPoint(0, 0));
}

void ResultsList::keyPressEvent(QKeyEvent* event)
{
    // One select-all for the key and the menu, so the focus ends on the first row either way.
    if (event->matches(QKeySequence::SelectAll)) {
        SelectAllRows();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

QModelIndex ResultsList::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    // The keys move between rows, never between the cells of one: Home and End go to the first
    // and the last row, and the arrows to the side scroll the columns.
    switch (cursorAction) {
    case MoveHome:
    case MoveEnd:
        return QTableView::moveCursor(cursorAction, modifiers | Qt::ControlModifier);
    case MoveLeft:
    case MoveRight: {
        QScrollBar* bar = horizontalScrollBar();
        bar->setValue(bar->value() + (cursorAction == MoveLeft ? -bar->singleStep() : bar->singleStep()));
        return currentIndex();
    }
    case MoveUp:
    case MoveDown:
    case MovePageUp:
    case MovePageDown:
    case MoveNext:
    case MovePrevious:
        break;
    }
    return QTableView::moveCursor(cursorAction, modifiers);
}

void ResultsList::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click selects the row as a click does, whatever else was selected, and does
    // nothing more.
    mousePressEvent(event);
}

void ResultsList::OnRowCountChanged(int oldCount, int newCount)
{
    // The table would lay out and paint all the rows in sight again for every batch of rows
    // added, which a long report does every few dozen milliseconds.
    if (oldCount == 0 || newCount < oldCount) {
        rowCountChanged(oldCount, newCount);
        return;
    }
    updateGeometries();
    // Every row has the one height: asking the header where a row is would have it count up the
    // places of all the rows again.
    const int top = oldCount * verticalHeader()->defaultSectionSize() - verticalHeader()->offset();
    if (top < viewport()->height())
        viewport()->update(QRect(0, top, viewport()->width(), viewport()->height() - top));
}

void ResultsList::OnSectionClicked(int column)
{
    m_Store.SetSortColumn(column, SortDirection::Toggle);
    // A long list sorts while the window goes on answering; a click during a sort under way
    // sorts again once it ends.
    m_Store.SortResults([] { QCoreApplication::processEvents(); });
}

} // namespace qm::results
