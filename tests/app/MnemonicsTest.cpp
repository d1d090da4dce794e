// SPDX-License-Identifier: MIT
// The mnemonics of every dialog table and menu table, in English and in each catalogue's
// language: within one dialog, and within one popup of a menu, each letter names one control or
// item, since a letter shared by two only moves the focus between them and chooses neither.
#include "resources/DiffToolDialogTable.h"
#include "resources/EditQueryDialogTable.h"
#include "resources/MainDialogTable.h"
#include "resources/MenuTables.h"
#include "resources/TableTexts.h"
#include "tests/app/MnemonicText.h"
#include "tests/app/WindowLanguages.h"

#include <QMap>
#include <QString>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace qm::resources {
namespace {

using test::MnemonicOf;

TEST(MnemonicsTest, AreReadAsTheControlsReadThem)
{
    EXPECT_EQ(MnemonicOf(QStringLiteral("Se&lect project")), QChar(u'l'));
    EXPECT_EQ(MnemonicOf(QStringLiteral("&Select All\tCtrl+A")), QChar(u's'));
    EXPECT_EQ(MnemonicOf(QStringLiteral("R&&D &Notes")), QChar(u'n'));
    EXPECT_EQ(MnemonicOf(QStringLiteral("Cancel\tEsc")), std::nullopt);
    EXPECT_EQ(MnemonicOf(QStringLiteral("R&&D")), std::nullopt);
}

// The texts of a group that share a letter, one line per letter; empty when none do.
class LetterUse
{
public:
    void Add(const QString& text)
    {
        if (const std::optional<QChar> letter = MnemonicOf(text))
            m_Texts[*letter].append(text);
    }
    QStringList Clashes() const
    {
        QStringList clashes;
        for (auto entry = m_Texts.cbegin(); entry != m_Texts.cend(); ++entry) {
            if (entry.value().size() > 1)
                clashes.append(QStringLiteral("%1: %2").arg(entry.key(), entry.value().join(QStringLiteral(", "))));
        }
        return clashes;
    }

private:
    QMap<QChar, QStringList> m_Texts;
};

using LanguageMnemonicsTest = test::WindowLanguageTest;

TEST_P(LanguageMnemonicsTest, EachDialogGivesALetterToOneControl)
{
    const DialogTemplate* dialogs[] = {&MainDialogTemplate(), &EditQueryDialogTemplate(), &DiffToolDialogTemplate()};
    for (const DialogTemplate* dialog : dialogs) {
        SCOPED_TRACE(dialog->Caption);
        LetterUse letters;
        for (const ControlEntry& entry : dialog->Controls) {
            // A hidden control takes no key; a list's text is its items.
            if ((entry.Style & Hidden) != 0 || entry.Kind == ControlKind::ComboBox)
                continue;
            letters.Add(DialogText(entry.Text));
        }
        EXPECT_EQ(letters.Clashes(), QStringList());
    }
}

TEST_P(LanguageMnemonicsTest, EachPopupGivesALetterToOneItem)
{
    for (const int menuId : {ResultsMenuId, CopyMenuId}) {
        SCOPED_TRACE(menuId);
        // One group for the menu bar of the resource and one for each popup open at the entry.
        std::vector<LetterUse> open(1);
        std::vector<QStringList> clashes;
        for (const MenuEntry& entry : MenuTable(menuId)) {
            switch (entry.Kind) {
            case MenuEntryKind::Item:
                open.back().Add(MenuText(entry.Text));
                break;
            case MenuEntryKind::PopupBegin:
                open.back().Add(MenuText(entry.Text));
                open.emplace_back();
                break;
            case MenuEntryKind::PopupEnd:
                ASSERT_GT(open.size(), 1u) << "a popup ends that did not begin";
                clashes.push_back(open.back().Clashes());
                open.pop_back();
                break;
            case MenuEntryKind::Separator:
                break;
            }
        }
        ASSERT_EQ(open.size(), 1u) << "a popup does not end";
        clashes.push_back(open.back().Clashes());
        for (const QStringList& popup : clashes)
            EXPECT_EQ(popup, QStringList());
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageMnemonicsTest, ::testing::ValuesIn(test::WindowLanguages));

} // namespace
} // namespace qm::resources
