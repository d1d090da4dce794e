// SPDX-License-Identifier: MIT
// The dialogs in every language: each text of a label, box or button fits its control, every
// control stays inside its dialog, and a control grown for its text covers none that its
// template keeps apart from it.
#include "resources/DialogBuilder.h"
#include "resources/DiffToolDialogTable.h"
#include "resources/EditQueryDialogTable.h"
#include "resources/MainDialogTable.h"
#include "tests/app/WindowLanguages.h"

#include <QAbstractButton>
#include <QLabel>
#include <QStyle>

#include <gtest/gtest.h>

namespace qm::test {
namespace {

using namespace qm::resources;

// The width a control's text needs in it: its words for a label, its box and words for a check
// box or radio button, its words within the frame for a push button; 0 for a control
// whose text has room to wrap or that shows none.
int NeededWidth(const ControlEntry& entry, const QWidget& control)
{
    const QFontMetrics metrics(control.font());
    switch (entry.Kind) {
    case ControlKind::Label: {
        const auto& label = static_cast<const QLabel&>(control);
        if (control.height() >= 2 * metrics.height())
            return 0;
        return metrics.size(Qt::TextShowMnemonic, label.text()).width();
    }
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
        return control.sizeHint().width();
    case ControlKind::PushButton: {
        const int frame = 2 * control.style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        return metrics.size(Qt::TextShowMnemonic, static_cast<const QAbstractButton&>(control).text()).width() + frame;
    }
    default:
        return 0;
    }
}

using DialogTextFitTest = WindowLanguageTest;

TEST_P(DialogTextFitTest, EveryTextFitsItsControlAndNoControlCoversAnother)
{
    for (const DialogTemplate* dialogTemplate :
         {&MainDialogTemplate(), &EditQueryDialogTemplate(), &DiffToolDialogTemplate()}) {
        SCOPED_TRACE(dialogTemplate->Id);
        const DialogFont font(QString::fromUtf8(dialogTemplate->FontFamily), dialogTemplate->FontPointSize);
        const DialogBuilder builder(font);
        QWidget dialog;
        const std::vector<QWidget*> controls = builder.Build(dialog, *dialogTemplate);
        ASSERT_EQ(controls.size(), dialogTemplate->Controls.size());

        QStringList faults;
        const auto named = [](const ControlEntry& entry) {
            return QStringLiteral("%1 \"%2\"").arg(entry.Id).arg(QString::fromUtf8(entry.Text).left(30));
        };
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const ControlEntry& entry = dialogTemplate->Controls[i];
            if ((entry.Style & Hidden) != 0)
                continue;
            const QWidget& control = *controls[i];
            if (const int needed = NeededWidth(entry, control); needed > control.width())
                faults.append(
                    QStringLiteral("%1 needs %2 pixels, has %3").arg(named(entry)).arg(needed).arg(control.width()));
            if (!dialog.rect().contains(control.geometry()))
                faults.append(QStringLiteral("%1 reaches outside the dialog").arg(named(entry)));
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const ControlEntry& other = dialogTemplate->Controls[j];
                if ((other.Style & Hidden) != 0)
                    continue;
                const QRect drawn = font.ToPixels(QRect(entry.X, entry.Y, entry.Width, entry.Height));
                const QRect otherDrawn = font.ToPixels(QRect(other.X, other.Y, other.Width, other.Height));
                if (control.geometry().intersects(controls[j]->geometry()) && !drawn.intersects(otherDrawn))
                    faults.append(QStringLiteral("%1 covers %2").arg(named(entry), named(other)));
            }
        }
        EXPECT_EQ(faults, QStringList());
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogTextFitTest, ::testing::ValuesIn(WindowLanguages));

} // namespace
} // namespace qm::test
