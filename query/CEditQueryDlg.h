// SPDX-License-Identifier: MIT
// CEditQueryDlg: the Edit Active Query dialog (template 141). It shows the stored query in its
// controls, enables and shows only those that matter for the current choices, keeps the summary
// under them up to date with every change, and stores the query when told to after OK.
#pragma once

#include "query/ActiveQuery.h"
#include "resources/DialogFont.h"

#include <QDialog>
#include <QLocale>
#include <QString>

class QComboBox;

namespace qm {
class SettingsStore;
}

namespace qm::query {

class CEditQueryDlg : public QDialog
{
    Q_OBJECT

public:
    // Loads the stored query and composes its summary; the controls show them at once.
    explicit CEditQueryDlg(SettingsStore& store, QWidget* parent = nullptr, const QLocale& locale = QLocale::system());

    const QueryDefinition& Definition() const { return m_Query.Definition(); }
    const QString& Summary() const { return m_Query.Summary(); }

    // Copies every control's value into the query, in the template's exchange order.
    void PullFields();
    // Shows the query in the controls, changing only the controls whose content differs, so
    // that showing raises no change of its own.
    void PushFields();
    // Pulls, then sets every control's enabled and shown state from the query.
    void ApplyControlRules();
    // Pulls, composes the summary and shows it with the rest of the query.
    void RefreshSummary();
    // Writes the query to the store and the store to its file. Returns why the file could not
    // be written, or an empty text.
    QString StoreQuery();

    // OK and Enter: the controls' values become the query before the dialog closes.
    void accept() override;

    // The date a picker shows for a date-time: its day, or the nearest day a picker can show.
    static QDate ShownDate(const OleDate& date);

private:
    // Whether every date picker in use names a day; tells the user of the first that does not.
    bool PickersHoldDates();
    void FitLongestFindKind();
    void ConnectControls();
    void OnChoiceChanged();
    void OnTextChanged();
    QComboBox* TypeList(DateWindow window) const;
    void PullDate(int pickerId, OleDate& date) const;
    void PushDate(int pickerId, const OleDate& date) const;
    // Checks the radio of the window, or "in the last" for the last days.
    void PushWindow(DateWindow window, BoundKind kind) const;

    SettingsStore& m_Store;
    resources::DialogFont m_Font;
    ActiveQuery m_Query;
    // Set while pushing, so that a control changed by a push raises nothing.
    bool m_Pushing = false;
};

} // namespace qm::query
