// SPDX-License-Identifier: MIT
#include "query/CEditQueryDlg.h"

#include "common/DateFormats.h"
#include "common/SettingsStore.h"
#include "query/QueryControlRules.h"
#include "resources/DatePicker.h"
#include "resources/DialogBuilder.h"
#include "resources/EditQueryDialogTable.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>

namespace qm::query {

using namespace resources::EditQueryDialog;
using resources::FindControl;

// The days an automation date can name.
static const QDate FirstPickerDate(100, 1, 1);
static const QDate LastPickerDate(9999, 12, 31);

static constexpr int LabelEdits[] = {
    IdMatch, IdOtherUser, IdAfterLabel, IdBeforeLabel, IdBetweenAfterLabel, IdBetweenBeforeLabel};
static constexpr int Pickers[] = {IdAfterDate, IdBeforeDate, IdBetweenAfterDate, IdBetweenBeforeDate};
static constexpr int ChoiceLists[] = {IdFind, IdBy, IdAfterType, IdBeforeType, IdBetweenType};
// The window radios in the order of their values.
static constexpr int WindowRadios[] = {IdAfter, IdBefore, IdBetween};
// Every radio of the one group: the windows and "in the last".
static constexpr int BoundRadios[] = {IdAfter, IdBefore, IdBetween, IdLastDays};
// The days "in the last" can name: four digits, some 27 years, more than any database holds.
static constexpr int FewestDays = 1;
static constexpr int MostDays = 9999;

// Ids and widget types must agree with the template: the assertion is compiled out of release
// builds, and the pointer is dereferenced either way.
template <typename Widget> static Widget& Control(const QWidget& dialog, int id)
{
    auto* control = FindControl<Widget>(dialog, id);
    Q_ASSERT_X(control != nullptr, "CEditQueryDlg", "every control of template 141 is built");
    return *control;
}

// Setting a line edit's text moves the cursor to its end and clears its undo history, even if the
// text is the same. Each keystroke leads to a push, so without the comparison typing in the middle
// of a label would throw the cursor to the end.
static void PushText(QLineEdit& edit, const QString& text)
{
    if (edit.text() != text)
        edit.setText(text);
}

// A list's entries are its kind's values in order: a value is an index.
template <typename Kind> static void PushIndex(QComboBox& list, Kind kind)
{
    const int index = static_cast<int>(kind);
    if (list.currentIndex() != index)
        list.setCurrentIndex(index);
}

template <typename Kind> static Kind PulledIndex(const QComboBox& list)
{
    return static_cast<Kind>(list.currentIndex());
}

// The kind the type lists show: the last days count back in dates.
static BoundKind ListedKind(BoundKind kind)
{
    return kind == BoundKind::LastDays ? BoundKind::Date : kind;
}

// The number of days the spin box can show for a stored one.
static int ShownDays(int days)
{
    return std::clamp(days, FewestDays, MostDays);
}

CEditQueryDlg::CEditQueryDlg(SettingsStore& store, QWidget* parent, const QLocale& locale)
    : QDialog(parent), m_Store(store), m_Font(QString::fromUtf8(resources::EditQueryDialogTemplate().FontFamily),
                                              resources::EditQueryDialogTemplate().FontPointSize),
      m_Query(store, locale)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    const resources::DialogBuilder builder(m_Font);
    builder.Build(*this, resources::EditQueryDialogTemplate());
    setFixedSize(builder.ClientSize(resources::EditQueryDialogTemplate()));
    FitLongestFindKind();

    const QString dateFormat = ShortDateFormat(locale);
    for (int id : Pickers) {
        auto& picker = Control<resources::DatePicker>(*this, id);
        picker.setLocale(locale);
        picker.SetDisplayFormat(dateFormat);
        picker.SetDateRange(FirstPickerDate, LastPickerDate);
    }
    Control<QSpinBox>(*this, IdWithinDays).setRange(FewestDays, MostDays);

    PushFields();
    ApplyControlRules();
    ConnectControls();
    Control<QComboBox>(*this, IdFind).setFocus();
}

void CEditQueryDlg::FitLongestFindKind()
{
    // The template is drawn for Tahoma; with a wider font or a style whose lists keep more room
    // for their arrow, the longest find kind can be a few pixels wider than its list. The right
    // column then grows by as much, and the dialog with it, so that nothing is cut off and the
    // column keeps one right edge.
    auto& find = Control<QComboBox>(*this, IdFind);
    find.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // If the list wants 150 pixels and has 144, the overflow is 6: push buttons move right by 6,
    // controls sharing the list's right edge widen by 6, and so does the dialog.
    const int overflow = find.sizeHint().width() - find.width();
    if (overflow <= 0)
        return;
    const resources::DialogTemplate& dialogTemplate = resources::EditQueryDialogTemplate();
    const auto findEntry = std::ranges::find_if(
        dialogTemplate.Controls, [](const resources::ControlEntry& entry) { return entry.Id == IdFind; });
    // Right edges are compared in the template's own units, before any conversion to pixels, so
    // rounding cannot make two equal edges differ.
    const int rightEdge = findEntry->X + findEntry->Width;
    for (const resources::ControlEntry& entry : dialogTemplate.Controls) {
        // Entries with StaticId are left where they stand.
        QWidget* control = entry.Id == resources::StaticId ? nullptr : FindControl(*this, entry.Id);
        if (control == nullptr)
            continue;
        QRect placed = control->geometry();
        if (entry.Kind == resources::ControlKind::PushButton)
            placed.translate(overflow, 0);
        else if (entry.X + entry.Width == rightEdge)
            placed.setWidth(placed.width() + overflow);
        control->setGeometry(placed);
    }
    // Builds on the fixed size the constructor has already set, so this must run after it.
    setFixedSize(width() + overflow, height());
}

void CEditQueryDlg::ConnectControls()
{
    connect(&Control<QAbstractButton>(*this, IdOk), &QAbstractButton::clicked, this, &CEditQueryDlg::accept);
    connect(&Control<QAbstractButton>(*this, IdCancel), &QAbstractButton::clicked, this, &CEditQueryDlg::reject);
    for (int id : ChoiceLists)
        connect(&Control<QComboBox>(*this, id), &QComboBox::activated, this, &CEditQueryDlg::OnChoiceChanged);
    for (int id : BoundRadios)
        connect(&Control<QRadioButton>(*this, id), &QAbstractButton::clicked, this, &CEditQueryDlg::OnChoiceChanged);
    connect(&Control<QSpinBox>(*this, IdWithinDays), &QSpinBox::valueChanged, this, &CEditQueryDlg::OnTextChanged);
    for (int id : LabelEdits)
        connect(&Control<QLineEdit>(*this, id), &QLineEdit::textChanged, this, &CEditQueryDlg::OnTextChanged);
    for (int id : Pickers)
        connect(&Control<resources::DatePicker>(*this, id),
                &resources::DatePicker::DateChanged,
                this,
                &CEditQueryDlg::OnTextChanged);
}

void CEditQueryDlg::OnChoiceChanged()
{
    if (m_Pushing)
        return;
    ApplyControlRules();
    RefreshSummary();
}

// Labels and dates are no input to the control rules, so only the summary has to follow them.
void CEditQueryDlg::OnTextChanged()
{
    if (!m_Pushing)
        RefreshSummary();
}

QComboBox* CEditQueryDlg::TypeList(DateWindow window) const
{
    switch (window) {
    case DateWindow::After:
        return &Control<QComboBox>(*this, IdAfterType);
    case DateWindow::Before:
        return &Control<QComboBox>(*this, IdBeforeType);
    case DateWindow::Between:
        return &Control<QComboBox>(*this, IdBetweenType);
    default:
        return nullptr;
    }
}

// Stands in for a date without a valid day: the first picker day if its day number is negative,
// otherwise the last. PushDate and PullDate must both use it, since an unchanged picker is
// recognised by comparing with this value.
QDate CEditQueryDlg::ShownDate(const OleDate& date)
{
    const QDate day = date.Date();
    if (day.isValid())
        return day;
    return date.Days() < 0 ? FirstPickerDate : LastPickerDate;
}

void CEditQueryDlg::PullDate(int pickerId, OleDate& date) const
{
    // Only a day the user picked changes the field, and then only its day: a date the picker
    // cannot show, and the time of day, stay as they were.
    const QDate picked = Control<resources::DatePicker>(*this, pickerId).Date();
    if (picked != ShownDate(date))
        date = date.WithDate(picked);
}

void CEditQueryDlg::PushDate(int pickerId, const OleDate& date) const
{
    auto& picker = Control<resources::DatePicker>(*this, pickerId);
    const QDate shown = ShownDate(date);
    if (picker.Date() != shown)
        picker.SetDate(shown);
}

void CEditQueryDlg::PullFields()
{
    QueryDefinition& query = m_Query.Definition();
    query.FindFilter = PulledIndex<FindKind>(Control<QComboBox>(*this, IdFind));
    query.MatchLabel = Control<QLineEdit>(*this, IdMatch).text();
    PullDate(IdAfterDate, query.DateAfter);
    PullDate(IdBeforeDate, query.DateBefore);
    PullDate(IdBetweenAfterDate, query.DateBetweenAfter);
    PullDate(IdBetweenBeforeDate, query.DateBetweenBefore);
    // No control sets the flag; a stored value other than 1 stays as it is.
    const bool regExp = Control<QCheckBox>(*this, IdRegExp).isChecked();
    if (regExp != (query.RegExp != 0))
        query.RegExp = regExp ? 1 : 0;
    // The last days leave the window as it was stored, to come back to; only the kind says that
    // they are chosen.
    const bool lastDays = Control<QRadioButton>(*this, IdLastDays).isChecked();
    if (lastDays) {
        query.TypeFilter = BoundKind::LastDays;
    } else {
        query.DateFilter = static_cast<DateWindow>(-1);
        for (int window = 0; window < std::ssize(WindowRadios); ++window) {
            if (Control<QRadioButton>(*this, WindowRadios[window]).isChecked())
                query.DateFilter = static_cast<DateWindow>(window);
        }
    }
    // As with the dates, a number the spin box cannot show stays until another is chosen.
    const int days = Control<QSpinBox>(*this, IdWithinDays).value();
    if (days != ShownDays(query.WithinDays))
        query.WithinDays = days;
    query.AfterLabel = Control<QLineEdit>(*this, IdAfterLabel).text();
    query.BeforeLabel = Control<QLineEdit>(*this, IdBeforeLabel).text();
    query.BetweenLabelAfter = Control<QLineEdit>(*this, IdBetweenAfterLabel).text();
    query.BetweenLabelBefore = Control<QLineEdit>(*this, IdBetweenBeforeLabel).text();
    query.UserFilter = PulledIndex<UserKind>(Control<QComboBox>(*this, IdBy));
    query.OtherUser = Control<QLineEdit>(*this, IdOtherUser).text();
    QComboBox* list = TypeList(query.DateFilter);
    if (!lastDays && list != nullptr)
        query.TypeFilter = PulledIndex<BoundKind>(*list);
    // One kind for the whole query: every row's type list shows it.
    const bool pushing = m_Pushing;
    m_Pushing = true;
    for (int window = 0; window < std::ssize(WindowRadios); ++window)
        PushIndex(*TypeList(static_cast<DateWindow>(window)), ListedKind(query.TypeFilter));
    m_Pushing = pushing;
}

void CEditQueryDlg::PushWindow(DateWindow window, BoundKind kind) const
{
    const int value = static_cast<int>(window);
    const bool windowKnown = value >= 0 && value < std::ssize(WindowRadios);
    const int checkedId =
        kind == BoundKind::LastDays ? IdLastDays : (windowKnown ? WindowRadios[value] : resources::StaticId);
    for (int id : BoundRadios) {
        auto& radio = Control<QRadioButton>(*this, id);
        const bool checked = id == checkedId;
        if (radio.isChecked() == checked)
            continue;
        // A group of exclusive buttons cannot be left with none checked, which a stored window
        // out of range asks for.
        radio.setAutoExclusive(checked);
        radio.setChecked(checked);
        radio.setAutoExclusive(true);
    }
}

void CEditQueryDlg::PushFields()
{
    const QueryDefinition& query = m_Query.Definition();
    m_Pushing = true;
    auto& summary = Control<QPlainTextEdit>(*this, IdSummary);
    if (summary.toPlainText() != m_Query.Summary())
        summary.setPlainText(m_Query.Summary());
    PushIndex(Control<QComboBox>(*this, IdFind), query.FindFilter);
    PushText(Control<QLineEdit>(*this, IdMatch), query.MatchLabel);
    PushDate(IdAfterDate, query.DateAfter);
    PushDate(IdBeforeDate, query.DateBefore);
    PushDate(IdBetweenAfterDate, query.DateBetweenAfter);
    PushDate(IdBetweenBeforeDate, query.DateBetweenBefore);
    Control<QCheckBox>(*this, IdRegExp).setChecked(query.RegExp != 0);
    PushWindow(query.DateFilter, query.TypeFilter);
    auto& days = Control<QSpinBox>(*this, IdWithinDays);
    if (days.value() != ShownDays(query.WithinDays))
        days.setValue(ShownDays(query.WithinDays));
    PushText(Control<QLineEdit>(*this, IdAfterLabel), query.AfterLabel);
    PushText(Control<QLineEdit>(*this, IdBeforeLabel), query.BeforeLabel);
    PushText(Control<QLineEdit>(*this, IdBetweenAfterLabel), query.BetweenLabelAfter);
    PushText(Control<QLineEdit>(*this, IdBetweenBeforeLabel), query.BetweenLabelBefore);
    PushIndex(Control<QComboBox>(*this, IdBy), query.UserFilter);
    PushText(Control<QLineEdit>(*this, IdOtherUser), query.OtherUser);
    if (QComboBox* list = TypeList(query.DateFilter))
        PushIndex(*list, ListedKind(query.TypeFilter));
    m_Pushing = false;
}

// Pulls first because the rules are worked out from the definition, which would otherwise still
// hold the choices from before the click.
void CEditQueryDlg::ApplyControlRules()
{
    PullFields();
    const QueryDefinition& query = m_Query.Definition();
    for (const ControlState& state :
         QueryControlRules(query.FindFilter, query.DateFilter, query.TypeFilter, query.UserFilter)) {
        QWidget& control = Control<QWidget>(*this, state.Id);
        control.setEnabled(state.Enabled);
        control.setVisible(state.Shown);
    }
}

// The push at the end shows the new summary; fields that already agree with the definition are
// mostly left untouched by it.
void CEditQueryDlg::RefreshSummary()
{
    PullFields();
    m_Query.ComposeSummary();
    PushFields();
}

bool CEditQueryDlg::PickersHoldDates()
{
    // A bound in use whose text names no day is told, rather than stored as another day.
    for (int id : Pickers) {
        auto& picker = Control<resources::DatePicker>(*this, id);
        if (!picker.isEnabled() || picker.HoldsDate())
            continue;
        const QDate example = picker.Date();
        QMessageBox box(
            QMessageBox::Warning,
            QStringLiteral("Quillmark"),
            QCoreApplication::translate("CEditQueryDlg",
                                        "\"%1\" is not a date.\n\nType a date such as %2 or %3, or choose one from "
                                        "the calendar.")
                .arg(picker.Text().trimmed(),
                     picker.locale().toString(example, picker.DisplayFormat()),
                     example.toString(Qt::ISODate)),
            QMessageBox::Ok,
            this);
        box.exec();
        picker.setFocus();
        picker.lineEdit()->selectAll();
        return false;
    }
    return true;
}

void CEditQueryDlg::accept()
{
    if (!PickersHoldDates())
        return;
    PullFields();
    m_Query.ComposeSummary();
    QDialog::accept();
}

// Writes the definition as last pulled, without reading the controls again, then returns what the
// store's Sync reports.
QString CEditQueryDlg::StoreQuery()
{
    m_Query.StoreQuery(m_Store);
    return m_Store.Sync();
}

} // namespace qm::query
