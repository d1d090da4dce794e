// SPDX-License-Identifier: MIT
#include "resources/DialogBuilder.h"

#include "resources/DatePicker.h"
#include "resources/TableTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTreeView>
#include <QTreeWidget>

namespace qm::resources {

static bool HasStyle(const ControlEntry& entry, ControlStyle style)
{
    return (entry.Style & style) != 0;
}

static QLabel* CreateLabel(const ControlEntry& entry, QWidget* parent)
{
    auto* label = new QLabel(DialogText(entry.Text), parent);
    // A static control shows its text as it is: no rich text, words wrapped at its width.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment((HasStyle(entry, RightAlign) ? Qt::AlignRight : Qt::AlignLeft) |
                        (HasStyle(entry, CenterVertically) ? Qt::AlignVCenter : Qt::AlignTop));
    return label;
}

static QWidget* CreateEdit(const ControlEntry& entry, QWidget* parent)
{
    if (HasStyle(entry, MultiLine)) {
        auto* edit = new QPlainTextEdit(parent);
        edit->setReadOnly(HasStyle(entry, ReadOnly));
        edit->setVerticalScrollBarPolicy(HasStyle(entry, VScroll) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        // Tab leaves a dialog's multi-line edit for the next control, as in any dialog.
        edit->setTabChangesFocus(true);
        if (HasStyle(entry, StaticEdge))
            edit->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        return edit;
    }
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(HasStyle(entry, ReadOnly));
    if (HasStyle(entry, Password))
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

static QComboBox* CreateComboBox(const ControlEntry& entry, QWidget* parent)
{
    // A sorted list is kept in order by whoever adds its entries; Qt's combo does not sort.
    auto* combo = new QComboBox(parent);
    combo->setEditable(!HasStyle(entry, DropDownList));
    const QString items = DialogText(entry.Text);
    if (!items.isEmpty())
        combo->addItems(items.split(u'\n'));
    return combo;
}

static QRadioButton* CreateRadioButton(const ControlEntry& entry, QWidget* parent)
{
    auto* radio = new QRadioButton(DialogText(entry.Text), parent);
    // A click or its mnemonic gives it the focus; Tab passes it by.
    radio->setFocusPolicy(Qt::ClickFocus);
    return radio;
}

static QTreeView* CreateTreeView(const ControlEntry& entry, QWidget* parent)
{
    auto* tree = new QTreeWidget(parent);
    tree->setHeaderHidden(true);
    tree->setRootIsDecorated(HasStyle(entry, LinesAtRoot));
    return tree;
}

static QTreeView* CreateListView(const ControlEntry&, QWidget* parent)
{
    // A report-view list: rows of columns under a header, without a tree's indentation.
    auto* list = new QTreeView(parent);
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    return list;
}

static QFrame* CreateLine(QFrame::Shape shape, QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

DialogBuilder::DialogBuilder(const DialogFont& font) : m_Font(font) {}

QWidget* DialogBuilder::CreateControl(const ControlEntry& entry, QWidget* parent) const
{
    const QString text = DialogText(entry.Text);
    switch (entry.Kind) {
    case ControlKind::Label:
        return CreateLabel(entry, parent);
    case ControlKind::Edit:
        return CreateEdit(entry, parent);
    case ControlKind::ComboBox:
        return CreateComboBox(entry, parent);
    case ControlKind::PushButton: {
        auto* button = new QPushButton(text, parent);
        button->setDefault(HasStyle(entry, DefaultButton));
        return button;
    }
    case ControlKind::CheckBox:
        return new QCheckBox(text, parent);
    case ControlKind::RadioButton:
        return CreateRadioButton(entry, parent);
    case ControlKind::DatePicker:
        return new DatePicker(parent);
    case ControlKind::SpinBox:
        return new QSpinBox(parent);
    case ControlKind::TreeView:
        return CreateTreeView(entry, parent);
    case ControlKind::ListView:
        return CreateListView(entry, parent);
    case ControlKind::ScrollBar:
        return new QScrollBar(entry.Height > entry.Width ? Qt::Vertical : Qt::Horizontal, parent);
    case ControlKind::EtchedHorizontal:
        return CreateLine(QFrame::HLine, parent);
    case ControlKind::EtchedVertical:
        return CreateLine(QFrame::VLine, parent);
    }
    return new QWidget(parent);
}

QSize DialogBuilder::ClientSize(const DialogTemplate& dialogTemplate) const
{
    return {m_Font.ToPixelsX(dialogTemplate.Width), m_Font.ToPixelsY(dialogTemplate.Height)};
}

QRect DialogBuilder::PlacedRect(const ControlEntry& entry, const QWidget& control) const
{
    QRect rect = m_Font.ToPixels(QRect(entry.X, entry.Y, entry.Width, entry.Height));
    if (entry.Kind == ControlKind::ComboBox)
        rect.setHeight(control.sizeHint().height());
    if (entry.Kind == ControlKind::Label) {
        // The templates are drawn for Tahoma: in a wider font the text of a one-line label can
        // need a few pixels more than its rectangle, and its last word would wrap below the
        // bottom edge, out of sight. Such a label reaches as far as its text does, away from the
        // side its text is aligned to.
        const QFontMetrics metrics(control.font());
        const int textWidth = metrics.size(Qt::TextShowMnemonic, DialogText(entry.Text)).width();
        if (rect.height() < 2 * metrics.height() && textWidth > rect.width()) {
            if (HasStyle(entry, RightAlign))
                rect.setLeft(rect.right() + 1 - textWidth);
            else
                rect.setWidth(textWidth);
        }
    }
    if (entry.Kind == ControlKind::CheckBox || entry.Kind == ControlKind::RadioButton) {
        // A box and its text on one line: a text longer than the template's width (a
        // translation) widens the control to the right rather than being cut off.
        rect.setWidth(qMax(rect.width(), control.sizeHint().width()));
    }
    return rect;
}

static bool TakesFocus(const QWidget& widget)
{
    return widget.focusPolicy() != Qt::NoFocus;
}

// A label grown to the right for a longer text (a translation) takes the room it needs from the
// control after it on its row, which keeps its right edge and the template's gap before it.
static void MakeRoomAfterGrownLabels(const DialogTemplate& dialogTemplate,
                                     const DialogFont& font,
                                     const std::vector<QWidget*>& controls)
{
    for (std::size_t i = 0; i + 1 < controls.size(); ++i) {
        const ControlEntry& entry = dialogTemplate.Controls[i];
        const ControlEntry& nextEntry = dialogTemplate.Controls[i + 1];
        if (entry.Kind != ControlKind::Label || HasStyle(entry, RightAlign))
            continue;
        const QRect drawn = font.ToPixels(QRect(entry.X, entry.Y, entry.Width, entry.Height));
        const QRect nextDrawn = font.ToPixels(QRect(nextEntry.X, nextEntry.Y, nextEntry.Width, nextEntry.Height));
        const QRect grown = controls[i]->geometry();
        QWidget& next = *controls[i + 1];
        if (nextDrawn.left() <= drawn.right() || !grown.intersects(next.geometry()))
            continue;
        QRect room = next.geometry();
        room.setLeft(grown.right() + nextDrawn.left() - drawn.right());
        if (room.width() > 0)
            next.setGeometry(room);
    }
}

std::vector<QWidget*> DialogBuilder::Build(QWidget& dialog,
                                           const DialogTemplate& dialogTemplate,
                                           const CustomControlFactory& customFactory) const
{
    dialog.setFont(m_Font.Font());
    dialog.setWindowTitle(DialogText(dialogTemplate.Caption));
    dialog.resize(ClientSize(dialogTemplate));

    std::vector<QWidget*> controls;
    controls.reserve(dialogTemplate.Controls.size());
    for (const ControlEntry& entry : dialogTemplate.Controls) {
        QWidget* control = customFactory ? customFactory(entry, &dialog) : nullptr;
        if (control == nullptr)
            control = CreateControl(entry, &dialog);
        control->setParent(&dialog);
        if (entry.Id != StaticId)
            control->setObjectName(ObjectNameOf(entry.Id));
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            // The open list keeps to the template's height, less the closed box.
            const int rowHeight = qMax(1, combo->fontMetrics().height());
            const int listHeight = m_Font.ToPixelsY(entry.Height) - combo->sizeHint().height();
            combo->setMaxVisibleItems(qMax(1, listHeight / rowHeight));
        }
        control->setGeometry(PlacedRect(entry, *control));
        if (HasStyle(entry, Disabled))
            control->setEnabled(false);
        if (HasStyle(entry, Hidden))
            control->hide();
        controls.push_back(control);
    }
    MakeRoomAfterGrownLabels(dialogTemplate, m_Font, controls);

    QWidget* previous = nullptr;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        QWidget* control = controls[i];
        // Only a template text with a mnemonic gets a buddy, so that a text put into a label
        // later (a project path holding "&") shows as it is.
        auto* label = qobject_cast<QLabel*>(control);
        if (label != nullptr && DialogText(dialogTemplate.Controls[i].Text).contains(u'&')) {
            for (std::size_t next = i + 1; next < controls.size(); ++next) {
                if (TakesFocus(*controls[next])) {
                    label->setBuddy(controls[next]);
                    break;
                }
            }
        }
        if (!TakesFocus(*control))
            continue;
        if (previous != nullptr)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
    return controls;
}

} // namespace qm::resources
