// SPDX-License-Identifier: MIT
// The code page of a database guessed from its names: names written in each code page of the list
// come back as that code page, alone and as the names of one database, and the fixtures get theirs.
#include "sourcesafe/engine/CodePage.h"
#include "sourcesafe/engine/CodePageGuess.h"
#include "sourcesafe/engine/Database.h"
#include "tests/support/FixturePaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::test {
namespace {

// The names as a database in that code page stores them.
std::vector<std::string> Written(const char* codePage, const std::vector<std::string>& names)
{
    const engine::CodePage page(codePage);
    std::vector<std::string> bytes;
    for (const std::string& name : names)
        bytes.push_back(page.FromUtf8(name));
    return bytes;
}

struct Row
{
    const char* CodePage;
    std::vector<std::string> Telling; // UTF-8; each reads as the code page alone
    // Names that read the same, or better, in another code page of the list (Czech without its
    // telling letters reads as French, half-width katakana as Cyrillic capitals): only beside
    // the others.
    std::vector<std::string> Ambiguous;
};

const std::vector<Row>& Rows()
{
    static const std::vector<Row> rows = {
        {"cp1252",
         {"Qualité",
          "Größe.doc",
          "Straße",
          "Système de gestion",
          "Déjà vu.txt",
          "Año nuevo",
          "Café Müller",
          "Français",
          "Ærø",
          "Informação"},
         {}},
        {"cp1250",
         {"Zażółć gęślą jaźń", "Łódź", "Žluťoučký kůň", "Wrocław", "Příliš", "Świętokrzyskie"},
         {"Účetnictví", "Přehled účtů", "Kraków.doc", "Számítógép", "Ďábelské ódy"}},
        {"cp1251", {"Отчет по продажам", "Документы", "Проект", "Бухгалтерия.xls", "Склад", "Київ", "Ђорђе"}, {}},
        {"cp932", {"設計書", "テスト.txt", "プロジェクト", "仕様書.doc", "ソースコード", "会議資料"}, {"ﾃｽﾄ"}},
        {"cp936", {"花城CRM", "加密解密工具.exe", "系统管理", "数据库", "用户手册.doc", "源代码", "报表"}, {}},
        {"cp949", {"프로젝트", "테스트.txt", "관리 시스템", "보고서.doc", "소스 코드", "데이터베이스", "회원"}, {}},
        {"cp950", {"(UTC+08:00) 台北", "專案管理", "資料庫", "測試程式", "使用者手冊.doc", "原始碼", "報表"}, {}},
    };
    return rows;
}

TEST(CodePageGuessTest, NamesWrittenInEachCodePageReadAsThatCodePage)
{
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.CodePage);
        std::vector<std::string> names = row.Telling;
        names.insert(names.end(), row.Ambiguous.begin(), row.Ambiguous.end());
        EXPECT_EQ(engine::GuessCodePage(Written(row.CodePage, names)), row.CodePage);
    }
}

// A database may have only a name or two beyond ASCII: the wrong reading must already lose.
TEST(CodePageGuessTest, OneTellingNameIsEnough)
{
    for (const Row& row : Rows()) {
        for (const std::string& name : row.Telling) {
            SCOPED_TRACE(std::string(row.CodePage) + " " + name);
            EXPECT_EQ(engine::GuessCodePage(Written(row.CodePage, {name})), row.CodePage);
        }
    }
}

TEST(CodePageGuessTest, PlainAsciiOrNothingIsWestern)
{
    EXPECT_EQ(engine::GuessCodePage({}), "cp1252");
    EXPECT_EQ(engine::GuessCodePage({"Invetory Shaili", "clingBling.txt", ""}), "cp1252");
    // Texts that no code page of the list decodes all of.
    EXPECT_EQ(engine::GuessCodePage({"\x81 ", "\x98 "}), "cp1252");
}

TEST(CodePageGuessTest, EachFixtureGetsItsCodePage)
{
    struct Fixture
    {
        const char* Database;
        const char* User;
        const char* CodePage;
    };
    // small's records are ASCII, but its srcsafe.ini names the time zone of Taipei in Big5.
    const Fixture fixtures[] = {
        {"tiny", "Admin", "cp1252"}, {"small", "Guest", "cp950"}, {"medium", "Admin", "cp1252"}};
    for (const Fixture& fixture : fixtures) {
        SCOPED_TRACE(fixture.Database);
        if (FixtureIni(fixture.Database).empty())
            GTEST_SKIP() << "fixture database '" << fixture.Database << "' not found under " << FixturesDir().string();
        const auto database = engine::Database::Open(FixtureIni(fixture.Database), fixture.User, "", "auto");
        EXPECT_EQ(database->Encoding().Name(), fixture.CodePage);
    }
}

} // namespace
} // namespace qm::test
