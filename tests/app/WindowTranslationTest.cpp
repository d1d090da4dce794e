// SPDX-License-Identifier: MIT
// The window in each language: under a Chinese locale the catalogue of its script is installed
// and the window, its menus and dialogs show its texts, with Qt's own buttons translated too where
// Qt's catalogue is installed; under English nothing is installed and the texts are the code's.
#include "query/ActiveQuery.h"
#include "query/CEditQueryDlg.h"
#include "query/QuerySummary.h"
#include "resources/MainDialogTable.h"
#include "resources/MenuBuilder.h"
#include "resources/MenuTables.h"
#include "tests/app/AppWindowFixture.h"
#include "tests/app/WindowLanguages.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace qm::test {
namespace {

using namespace qm::resources;

// Opens the window and its dialogs under en_US, zh_CN and zh_TW and compares their texts with the
// ones written out in LanguageCases; the plain tests then check how catalogues are located and
// installed. A WindowTranslations object keeps its catalogue installed for the whole application
// while it lives, so windows and summaries must be made within its lifetime. The parameterized
// fixture holds one as a member, whereas the plain tests create theirs in local scopes. Summaries
// come in two kinds: translated for the window, English for copies and saved files.
struct LanguageCase
{
    // Serves three purposes: it selects the catalogue, completes the name of Qt's own catalogue
    // file and names the test.
    const char* Locale;
    const char* Title;
    const char* ReportButton;
    const char* RecursiveBox;
    const char* NameHead;
    const char* SummaryStart;
    const char* ResultsPopup;
    const char* EditQueryTitle;
    // Qt's own text of a standard Cancel button.
    const char* QtCancel;
    // The count line after a report that finds two rows.
    const char* FoundTwo;
};

// The texts are UTF-8 and are read with fromUtf8. Both Chinese versions keep the English mnemonic
// letters in brackets, as in (&R) and (&Q), so the same keys work in each language. The English
// entry is the control case, with no catalogue installed.
const LanguageCase LanguageCases[] = {
    {"en_US",
     "Quillmark 2.1 (for VSS 6)",
     "&Report",
     "&Query recursively on project",
     "Name",
     "Find all files",
     "Results",
     "Edit Active Query",
     "Cancel",
     "Files Found: 2"},
    {"zh_CN",
     "Quillmark 2.1（适用于 VSS 6）",
     "报告(&R)",
     "递归查询项目(&Q)",
     "名称",
     "查找所有文件",
     "结果",
     "编辑当前查询",
     "取消",
     "找到的文件：2"},
    {"zh_TW",
     "Quillmark 2.1（適用於 VSS 6）",
     "報告(&R)",
     "遞迴查詢專案(&Q)",
     "名稱",
     "尋找所有檔案",
     "結果",
     "編輯目前查詢",
     "取消",
     "找到的檔案：2"},
};

class WindowTranslationTest : public AppWindowFixture, public ::testing::WithParamInterface<LanguageCase>
{
protected:
    // Installed while the fixture is constructed, hence before SetUp and before the test opens a
    // window. GoogleTest sets the parameter before it constructs the fixture, so GetParam can
    // already be used here.
    app::WindowTranslations Translations{QLocale(QString::fromLatin1(GetParam().Locale)),
                                         QCoreApplication::applicationDirPath()};
};

TEST_P(WindowTranslationTest, TheWindowShowsTheTextsOfItsLanguage)
{
    const LanguageCase& language = GetParam();
    // Fatal, because without the right catalogue the checks below would all fail for this one
    // reason.
    ASSERT_EQ(Translations.HasOwnCatalogue(), QLatin1String(language.Locale) != QLatin1String("en_US"));
    RememberDatabase();
    const auto window = OpenWindow();
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8(language.Title));
    EXPECT_EQ(Control<QPushButton>(*window, IdReport)->text(), QString::fromUtf8(language.ReportButton));
    EXPECT_EQ(Control<QCheckBox>(*window, IdRecursive)->text(), QString::fromUtf8(language.RecursiveBox));
    auto* list = Control<QAbstractItemView>(*window, IdResultsList);
    // Section 1 is the name column.
    EXPECT_EQ(list->model()->headerData(1, Qt::Horizontal).toString(), QString::fromUtf8(language.NameHead));
    // Only the start is compared, since the rest of the summary depends on the query held in the
    // settings.
    EXPECT_TRUE(Control<QPlainTextEdit>(*window, IdQuerySummary)
                    ->toPlainText()
                    .startsWith(QString::fromUtf8(language.SummaryStart)))
        << Control<QPlainTextEdit>(*window, IdQuerySummary)->toPlainText().toStdString();

    // This menu is not among the window's controls, so it is built here on its own, while the
    // catalogue is installed.
    const std::unique_ptr<QMenu> menu = LoadMenu(ResultsMenuId);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(FirstPopup(*menu), nullptr);
    EXPECT_EQ(FirstPopup(*menu)->title(), QString::fromUtf8(language.ResultsPopup));

    // Constructed but not shown, as the title is set by then. It is declared after the window that
    // is its parent, so it is destroyed first; in the other order the parent would delete an
    // object that lives on the stack.
    query::CEditQueryDlg editor(Settings.Store(), window.get());
    EXPECT_EQ(editor.windowTitle(), QString::fromUtf8(language.EditQueryTitle));
}

TEST_P(WindowTranslationTest, AReportCountsInTheLanguageWhileWhatItSavesStaysEnglish)
{
    // Done before the window opens, for the report further down needs a database to run on.
    RememberDatabase();
    const auto window = OpenWindow();
    ShowWindow(*window);
    // The row count is read right after this click with no waiting, so the report has to be
    // complete when the click returns.
    QTest::mouseClick(Control(*window, IdReport), Qt::LeftButton);
    ASSERT_EQ(window->RowCount(), 2);
    EXPECT_EQ(Control<QLabel>(*window, IdFoundText)->text(), QString::fromUtf8(GetParam().FoundTwo));
    // The copies and saved files quote the query as scripts read it, in English.
    const QString quoted = window->ReportDescriptionOfRows().Summary;
    // The literal start proves the language even under a Chinese catalogue; the equality after it
    // proves that the text is the active query's own rendering.
    EXPECT_TRUE(quoted.startsWith(QStringLiteral("Find all files last modified by anyone "))) << quoted.toStdString();
    EXPECT_EQ(quoted, query::ActiveQuery(Settings.Store()).RenderedSummary());
}

TEST_P(WindowTranslationTest, QtsOwnButtonsFollowWhereQtHasTheLanguage)
{
    const LanguageCase& language = GetParam();
    // For zh_TW this looks for qtbase_zh_TW.qm in Qt's translations folder.
    const QString qtCatalogue = QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                                QStringLiteral("/qtbase_%1.qm").arg(QLatin1String(language.Locale));
    // English is not skipped, because its expected text is the source text and needs no catalogue.
    if (QLatin1String(language.Locale) != QLatin1String("en_US") && !QFileInfo::exists(qtCatalogue))
        GTEST_SKIP() << "Qt's catalogue " << qtCatalogue.toStdString() << " is not installed (qt6-translations-l10n)";
    // Asks for the text in the context Qt uses for its standard buttons, so no dialog has to be
    // opened.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8(language.QtCancel));
}

// Every piece a summary is made of: each find kind, user kind, window and kind of bound.
std::vector<query::QueryDefinition> EveryKindOfQuery()
{
    // Four find kinds, three user kinds, four windows and three bounds give 4 * 3 * 4 * 3 = 144
    // queries.
    std::vector<query::QueryDefinition> queries;
    // A fixed day, so that the definitions are the same on each run.
    const OleDate date = OleDate::FromDateAndTime(QDate(2023, 5, 5), QTime(0, 0));
    for (const auto find : {query::FindKind::LastModified,
                            query::FindKind::AllVersions,
                            query::FindKind::LabelsContaining,
                            query::FindKind::CommentsContaining}) {
        for (const auto user : {query::UserKind::Anyone, query::UserKind::Me, query::UserKind::AnotherCoder}) {
            for (const auto window : {query::DateWindow::After,
                                      query::DateWindow::Before,
                                      query::DateWindow::Between,
                                      query::DateWindow::AnyDate}) {
                for (const auto bound : {query::BoundKind::Label, query::BoundKind::Date, query::BoundKind::LastDays}) {
                    query::QueryDefinition query(date);
                    query.FindFilter = find;
                    query.UserFilter = user;
                    query.DateFilter = window;
                    query.TypeFilter = bound;
                    // The texts are filled in for each combination, whether or not it uses them,
                    // so no summary quotes an empty one. They are in Latin letters, which means
                    // that a Chinese character in a summary must come from the catalogue.
                    query.MatchLabel = QStringLiteral("fix");
                    query.OtherUser = QStringLiteral("Ann Lee");
                    query.AfterLabel = query.BeforeLabel = QStringLiteral("v1");
                    query.BetweenLabelAfter = query.BetweenLabelBefore = QStringLiteral("v2");
                    queries.push_back(query);
                }
            }
        }
    }
    return queries;
}

TEST(WindowTranslationsTest, EveryPieceOfASummaryIsTranslatedForTheWindowAndEnglishForTheRenderings)
{
    // Matches one character of the CJK Unified Ideographs block, U+4E00 to U+9FFF.
    static const QRegularExpression chinese(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
    // Stays en_US in both passes, so the locale itself adds no Chinese, and the catalogue and the
    // choice of words are all that can change a summary.
    const QLocale locale(QStringLiteral("en_US"));
    const std::vector<query::QueryDefinition> queries = EveryKindOfQuery();
    QStringList english;
    // Has to run before the catalogue below is installed, as the same call gives Chinese
    // afterwards.
    for (const query::QueryDefinition& query : queries)
        english.append(query::ComposeSummary(query, locale));
    const app::WindowTranslations translations(QLocale(QStringLiteral("zh_CN")),
                                               QCoreApplication::applicationDirPath());
    for (std::size_t index = 0; index < queries.size(); ++index) {
        SCOPED_TRACE(english[static_cast<qsizetype>(index)].toStdString());
        const QString window = query::ComposeSummary(queries[index], locale);
        EXPECT_TRUE(window.contains(chinese)) << window.toStdString();
        // With English words asked for, the installed catalogue must have no effect: the result
        // equals the text composed before it was there.
        EXPECT_EQ(query::ComposeSummary(queries[index], locale, query::SummaryWords::English),
                  english[static_cast<qsizetype>(index)]);
    }
}

TEST(WindowTranslationsTest, AnInstalledProgramFindsThemUnderItsPrefix)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const QDir root(prefix.path());
    // Lays out a small installation: bin for the program and the relative folder for its
    // catalogues, side by side under one prefix.
    ASSERT_TRUE(root.mkpath(QStringLiteral("bin")));
    ASSERT_TRUE(root.mkpath(app::WindowTranslations::RelativeFolder));
    const QString built = app::WindowTranslations::Locate(QCoreApplication::applicationDirPath());
    const QString installed = root.filePath(app::WindowTranslations::RelativeFolder);
    // One real catalogue is copied from the build folder, so that the installed folder is not
    // empty when it is searched for.
    ASSERT_TRUE(
        QFile::copy(built + QStringLiteral("/quillmark_zh_TW.qm"), installed + QStringLiteral("/quillmark_zh_TW.qm")));
    // Starting from bin, the search has to go up to the prefix and down again. cleanPath gives the
    // expected path its normal form, since the two are compared as text.
    EXPECT_EQ(app::WindowTranslations::Locate(root.filePath(QStringLiteral("bin"))), QDir::cleanPath(installed));
}

TEST(WindowTranslationsTest, AreFoundInTheBuildFolderForEachChineseAndNotForALanguageWithoutOne)
{
    const QString folder = app::WindowTranslations::Locate(QCoreApplication::applicationDirPath());
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/quillmark_zh_CN.qm"))) << folder.toStdString();
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/quillmark_zh_TW.qm"))) << folder.toStdString();
    for (const char* locale : {"en_US", "en_GB", "C", "fr_FR"}) {
        SCOPED_TRACE(locale);
        const app::WindowTranslations translations(QLocale(QString::fromLatin1(locale)),
                                                   QCoreApplication::applicationDirPath());
        EXPECT_FALSE(translations.HasOwnCatalogue());
        // With no catalogue installed, translate returns the source text itself.
        EXPECT_EQ(QCoreApplication::translate("DialogTemplate", "&Report"), QStringLiteral("&Report"));
    }
    // A region without a catalogue of its own reads the one of its script.
    const std::pair<const char*, const char*> regions[] = {
        {"zh_HK", "報告(&R)"}, {"zh_MO", "報告(&R)"}, {"zh_SG", "报告(&R)"}, {"zh_TW", "報告(&R)"}};
    for (const auto& [locale, report] : regions) {
        SCOPED_TRACE(locale);
        // Destroyed at the end of each round, so the next region cannot pass on the catalogue of
        // the one before.
        const app::WindowTranslations translations(QLocale(QString::fromLatin1(locale)),
                                                   QCoreApplication::applicationDirPath());
        EXPECT_TRUE(translations.HasOwnCatalogue());
        // zh_HK and zh_MO expect the Traditional 報告, zh_SG the Simplified 报告, although none of the
        // three has a file of its own.
        EXPECT_EQ(QCoreApplication::translate("DialogTemplate", "&Report"), QString::fromUtf8(report));
    }
    // Removing them again leaves the texts English.
    {
        const app::WindowTranslations chinese(QLocale(QStringLiteral("zh_CN")), QCoreApplication::applicationDirPath());
        EXPECT_EQ(QCoreApplication::translate("DialogTemplate", "&Report"), QStringLiteral("报告(&R)"));
    }
    EXPECT_EQ(QCoreApplication::translate("DialogTemplate", "&Report"), QStringLiteral("&Report"));
}

INSTANTIATE_TEST_SUITE_P(Languages,
                         WindowTranslationTest,
                         ::testing::ValuesIn(LanguageCases),
                         [](const ::testing::TestParamInfo<LanguageCase>& tested) {
                             // Test names may hold only letters, digits and underscores and must
                             // differ, which a locale such as zh_TW satisfies.
                             return std::string(tested.param.Locale);
                         });

} // namespace
} // namespace qm::test
