// SPDX-License-Identifier: MIT
#include "sourcesafe/engine/CodePageGuess.h"

#include "sourcesafe/engine/CodePage.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace qm::engine {

namespace {

enum class Page
{
    Cp1252,
    Cp1250,
    Cp1251,
    Cp932,
    Cp936,
    Cp949,
    Cp950
};

constexpr Page Pages[] = {Page::Cp1252, Page::Cp1250, Page::Cp1251, Page::Cp932, Page::Cp936, Page::Cp949, Page::Cp950};

// How much a character says for the code page it was read in; every byte of it counts so, so
// that one- and two-byte code pages compare on the same scale.
constexpr double Frequent = 1.5;    // among the most used characters of the page's language
constexpr double Common = 1.0;      // a letter the page's languages use often, kana
constexpr double UsualHan = 0.75;   // a character of the first, more common level of a Han set
constexpr double Letter = 0.5;      // any other letter or character of the page's scripts
constexpr double Rare = 0.25;       // defined, but seldom seen in real names
constexpr double Neutral = 0.0;     // punctuation, symbols, full-width forms
constexpr double Implausible = -1.; // a reading that real text does not give

// The characters that make up most Chinese text, with those frequent in names of projects and
// files; one list in simplified and one in traditional characters.
constexpr std::string_view SimplifiedCommon =
    "的一是不了人我在有他这中大来上国个到说们为子和你地出道也时年得就那要下以生会自着去之过家学对可她里后小么心多天"
    "而能好都然没日于起还发成事只作当想看文无开手十用主行方又如前所本见经头面公同三已老从动两长知民样现分将外但身些与"
    "高意进把法此实回二理美点月明其种声全工己话儿者向情部正名定女问力机给等几很业最间新什打便位因重被走电四第门相次东"
    "政海口使教西再平真听世气信北少关并内加化由却代军产入先山五太水万市眼体别处总才场师书比住员九笑性通目华报立马命张"
    "活难神数件安表原车白应路期叫死常提感金何更反合放做系计或司利受光王果亲界及今京务制解各任至清物台象记边共风战干接"
    "它许八特觉望直服毛林题建南度统色字请交爱让认算论百吃义科怎元社术结六功指思非流每青管夫连远资队跟带花快条院变联言"
    "权往展该领传近留红治决周保达办运武半候七必城父强步完革深区即求品士转量空甚众技轻程告江语英基派满式李息写呢识极令"
    "黄德收脸钱党倒未持取设始版双历越史商千片容研像找友孩站广改议形委早房音火际则首单据导影失拿网香似斯专石若兵弟谁校"
    "读志飞观争究包组造落视济喜离虽坐集编宝谈府拉黑且随格尽讲布微怕母调局根曾准团段终乐切级克精哪官示冷域假器装照具测"
    "试项目库存销售客户订单财务报表密码模块配置口档图备份源码登录帐号限查询统维护更删除修改添导印软硬络序需求析档案合"
    "票采购仓料质考勤资培训";
constexpr std::string_view TraditionalCommon =
    "的一是不了人我在有他這中大來上國個到說們為子和你地出道也時年得就那要下以生會自著去之過家學對可她裡後小麼心多天"
    "而能好都然沒日於起還發成事只作當想看文無開手十用主行方又如前所本見經頭面公同三已老從動兩長知民樣現分將外但身些與"
    "高意進把法此實回二理美點月明其種聲全工己話兒者向情部正名定女問力機給等幾很業最間新什打便位因重被走電四第門相次東"
    "政海口使教西再平真聽世氣信北少關並內加化由卻代軍產入先山五太水萬市眼體別處總才場師書比住員九笑性通目華報立馬命張"
    "活難神數件安表原車白應路期叫死常提感金何更反合放做系計或司利受光王果親界及今京務制解各任至清物台臺灣象記邊共風戰"
    "干接它許八特覺望直服毛林題建南度統色字請交愛讓認算論百吃義科怎元社術結六功指思非流每青管夫連遠資隊跟帶花快條院變"
    "聯言權往展該領傳近留紅治決周保達辦運武半候七必城父強步完革深區即求品士轉量空甚眾技輕程告江語英基派滿式李息寫呢識"
    "極令黃德收臉錢黨倒未持取設始版雙歷越史商千片容研像找友孩站廣改議形委早房音火際則首單據導影失拿網香似斯專石若兵弟"
    "誰校讀志飛觀爭究包組造落視濟喜離雖坐集編寶談府拉黑且隨格盡講布微怕母調局根曾準團段終樂切級克精哪官示冷域假器裝照"
    "具測試專案項目庫存銷售客戶訂單財務報表密碼模組設定介面檔圖備份原始碼登入帳號權限查詢維護刪除修改新增匯印軟體硬網"
    "路程式需求析合約票採購倉料品質考勤薪訓練";
// The Hangul syllables most used in Korean text and in names of projects and files.
constexpr std::string_view HangulCommon =
    "이의가다는을에하고지기사리서로자대한국시스템관정보문개발데터파일프젝트테설계수용화면회원주결제상품목록검색본공통"
    "모듈인페버전백업소코드라브러연구무영매출재거래처직부년월신규삭변경조등입력금좌은행카도요나아어오우그여비미해전체"
    "있없것들적안내생성때까지만원들학교분";
// The letters that make up most of Russian, Ukrainian and Bulgarian text.
constexpr std::string_view CyrillicCommon = "оеаинтсрвлкОЕАИНТСРВЛКіІ";
// Letters that the languages of each single-byte code page use often.
constexpr std::string_view WesternCommon = "àáâãäåæçèéêëìíîïñòóôõöøùúûüßÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÑÒÓÔÕÖØÙÚÛÜ";
constexpr std::string_view CentralCommon = "áäčďéěíĺľňóôŕřšťúůýžąćęłńśźżöüőűăâîşţÁÄČĎÉĚÍĹĽŇÓÔŔŘŠŤÚŮÝŽĄĆĘŁŃŚŹŻÖÜŐŰĂÂÎŞŢ";

std::vector<char32_t> CodePoints(std::string_view utf8)
{
    std::vector<char32_t> codes;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? byte : byte & (0x3FU >> (length - 1));
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        codes.push_back(code);
        i += length;
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

class CharacterSet
{
public:
    explicit CharacterSet(std::string_view utf8) : m_Codes(CodePoints(utf8)) {}
    bool Contains(char32_t code) const { return std::binary_search(m_Codes.begin(), m_Codes.end(), code); }

private:
    std::vector<char32_t> m_Codes;
};

struct Glyph
{
    char32_t Code = 0;
    std::uint8_t Lead = 0;
    std::uint8_t Trail = 0;
    std::size_t Size = 1;
    double Weight = Neutral;
};

bool IsAsciiLetter(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsLatinLetter(char32_t c)
{
    return c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7;
}

bool IsCyrillicLetter(char32_t c)
{
    return c >= 0x400 && c <= 0x4FF;
}

// Letters of the two cased scripts of the single-byte code pages.
bool IsWordLetter(char32_t c)
{
    return IsAsciiLetter(c) || IsLatinLetter(c) || IsCyrillicLetter(c);
}

bool IsUpper(char32_t c)
{
    if (c < 0x80)
        return c >= 'A' && c <= 'Z';
    if (c >= 0xC0 && c <= 0xDE)
        return c != 0xD7;
    if (c >= 0x100 && c <= 0x137)
        return c % 2 == 0;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return c % 2 == 1;
    if (c >= 0x14A && c <= 0x177)
        return c % 2 == 0;
    if (c == 0x178)
        return true;
    if (c >= 0x400 && c <= 0x42F)
        return true;
    if (c >= 0x460 && c <= 0x4FF)
        return c % 2 == 0;
    return false;
}

bool IsLower(char32_t c)
{
    return IsWordLetter(c) && !IsUpper(c);
}

// Marks that may stand inside a word of real text.
bool IsWordMark(char32_t c)
{
    return c == 0x2019 || c == 0x2018 || c == 0xB4 || c == 0xB7 || c == 0x2013 || c == 0x2014;
}

const char* PageName(Page page)
{
    switch (page) {
    case Page::Cp1252:
        return "cp1252";
    case Page::Cp1250:
        return "cp1250";
    case Page::Cp1251:
        return "cp1251";
    case Page::Cp932:
        return "cp932";
    case Page::Cp936:
        return "cp936";
    case Page::Cp949:
        return "cp949";
    case Page::Cp950:
        return "cp950";
    }
    return "cp1252";
}

// The size of the character that begins with this byte; 0 when no character can begin with it.
std::size_t CharacterSize(Page page, std::uint8_t lead)
{
    if (lead < 0x80)
        return 1;
    switch (page) {
    case Page::Cp1252:
    case Page::Cp1250:
    case Page::Cp1251:
        return 1;
    case Page::Cp932:
        if (lead >= 0xA1 && lead <= 0xDF)
            return 1;
        return (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC) ? 2 : 0;
    case Page::Cp936:
    case Page::Cp949:
    case Page::Cp950:
        return lead >= 0x81 && lead <= 0xFE ? 2 : 0;
    }
    return 0;
}

bool InRange(std::uint8_t byte, std::uint8_t low, std::uint8_t high)
{
    return byte >= low && byte <= high;
}

// What one character says for its code page, before the words around it are looked at.
double BaseWeight(Page page, const Glyph& glyph)
{
    static const CharacterSet simplified(SimplifiedCommon);
    static const CharacterSet traditional(TraditionalCommon);
    static const CharacterSet hangul(HangulCommon);
    static const CharacterSet western(WesternCommon);
    static const CharacterSet central(CentralCommon);
    static const CharacterSet cyrillic(CyrillicCommon);
    const char32_t c = glyph.Code;
    const std::uint8_t lead = glyph.Lead;
    const std::uint8_t trail = glyph.Trail;
    const bool gbRow = InRange(lead, 0xA1, 0xFE) && InRange(trail, 0xA1, 0xFE);
    switch (page) {
    case Page::Cp1252:
        return western.Contains(c) ? Common : IsLatinLetter(c) ? Letter : Neutral;
    case Page::Cp1250:
        return central.Contains(c) ? Common : IsLatinLetter(c) ? Letter : Neutral;
    case Page::Cp1251:
        if (cyrillic.Contains(c))
            return Frequent;
        return IsCyrillicLetter(c) ? Common : Neutral;
    case Page::Cp932:
        if (glyph.Size == 1)
            return Rare; // half-width katakana
        if (c >= 0x3041 && c <= 0x3096)
            return Frequent; // hiragana
        if (c >= 0x30A1 && c <= 0x30FA)
            return Common; // katakana
        if (InRange(lead, 0x88, 0x98) && (lead != 0x98 || trail <= 0x72))
            return lead == 0x88 && trail < 0x9F ? Neutral : UsualHan;
        if (InRange(lead, 0x98, 0x9F) || InRange(lead, 0xE0, 0xEA))
            return Letter;
        return InRange(lead, 0x81, 0x87) ? Neutral : Rare;
    case Page::Cp936:
        if (!gbRow)
            return Rare; // the GBK extension around GB2312
        if (lead == 0xA4 || lead == 0xA5)
            return Implausible; // kana in a Chinese reading
        if (lead < 0xB0)
            return Neutral;
        if (simplified.Contains(c))
            return Frequent;
        return lead <= 0xD7 ? UsualHan : Letter;
    case Page::Cp949:
        if (!gbRow)
            return Rare; // the syllables that Unified Hangul adds to KS X 1001
        if (lead == 0xAA || lead == 0xAB)
            return Implausible; // kana in a Korean reading
        if (InRange(lead, 0xB0, 0xC8))
            return hangul.Contains(c) ? Frequent : UsualHan;
        return lead >= 0xCA ? Letter : Neutral;
    case Page::Cp950:
        if (InRange(lead, 0xA1, 0xA3))
            return Neutral;
        if (InRange(lead, 0xA4, 0xC5) || (lead == 0xC6 && trail <= 0x7E))
            return traditional.Contains(c) ? Frequent : UsualHan;
        return InRange(lead, 0xC9, 0xF9) ? Letter : Rare;
    }
    return Neutral;
}

// The characters of a text read in a code page; none when a byte sequence is not a character
// the code page defines, or is one that no name holds (controls, private use).
std::optional<std::vector<Glyph>> Read(Page page, const CodePage& codePage, std::string_view text)
{
    std::vector<Glyph> glyphs;
    for (std::size_t i = 0; i < text.size();) {
        Glyph glyph;
        glyph.Lead = static_cast<std::uint8_t>(text[i]);
        glyph.Size = CharacterSize(page, glyph.Lead);
        if (glyph.Size == 0 || i + glyph.Size > text.size())
            return std::nullopt;
        if (glyph.Size == 1 && glyph.Lead < 0x80) {
            glyph.Code = glyph.Lead;
        } else {
            glyph.Trail = glyph.Size == 2 ? static_cast<std::uint8_t>(text[i + 1]) : 0;
            const std::optional<char32_t> code = codePage.DecodeCharacter(text.substr(i, glyph.Size));
            if (!code || (*code >= 0x80 && *code <= 0x9F) || (*code >= 0xE000 && *code <= 0xF8FF) || *code == 0xFFFD)
                return std::nullopt;
            glyph.Code = *code;
            glyph.Weight = BaseWeight(page, glyph);
        }
        glyphs.push_back(glyph);
        i += glyph.Size;
    }
    return glyphs;
}

// Words of the cased scripts that real text does not hold: Latin and Cyrillic letters mixed,
// accented letters with hardly a plain one among them, capitals inside lower case at every few
// letters, a symbol between two letters. Their non-ASCII characters become implausible.
void WeighWords(std::vector<Glyph>& glyphs)
{
    for (std::size_t start = 0; start < glyphs.size();) {
        if (!IsWordLetter(glyphs[start].Code)) {
            const bool between = start > 0 && start + 1 < glyphs.size() && glyphs[start].Code >= 0x80 &&
                                 IsWordLetter(glyphs[start - 1].Code) && IsWordLetter(glyphs[start + 1].Code);
            if (between && !IsWordMark(glyphs[start].Code))
                glyphs[start].Weight = Implausible;
            ++start;
            continue;
        }
        std::size_t end = start;
        std::size_t ascii = 0, latin = 0, cyrillic = 0, flips = 0;
        for (; end < glyphs.size() && IsWordLetter(glyphs[end].Code); ++end) {
            const char32_t c = glyphs[end].Code;
            ascii += IsAsciiLetter(c) ? 1U : 0U;
            latin += IsLatinLetter(c) ? 1U : 0U;
            cyrillic += IsCyrillicLetter(c) ? 1U : 0U;
            if (end > start && c >= 0x80 && IsUpper(c) && IsLower(glyphs[end - 1].Code))
                ++flips;
        }
        const std::size_t letters = end - start;
        const bool mixed = cyrillic > 0 && ascii + latin > 0;
        const bool accented = (latin >= 3 && ascii == 0) || (latin >= 4 && latin > 2 * ascii);
        const bool miscased = flips > 0 && flips * 4 >= letters;
        if (mixed || accented || miscased) {
            for (std::size_t i = start; i < end; ++i) {
                if (glyphs[i].Code >= 0x80)
                    glyphs[i].Weight = Implausible;
            }
        }
        start = end;
    }
}

// How much like text the texts read in the page, per byte beyond ASCII; none when one of them
// does not decode.
std::optional<double> Score(Page page, const std::vector<std::string>& texts)
{
    const CodePage codePage(PageName(page));
    double total = 0;
    std::size_t bytes = 0;
    for (const std::string& text : texts) {
        std::optional<std::vector<Glyph>> glyphs = Read(page, codePage, text);
        if (!glyphs)
            return std::nullopt;
        WeighWords(*glyphs);
        for (const Glyph& glyph : *glyphs) {
            if (glyph.Code < 0x80)
                continue;
            total += glyph.Weight * static_cast<double>(glyph.Size);
            bytes += glyph.Size;
        }
    }
    return bytes == 0 ? 0.0 : total / static_cast<double>(bytes);
}

bool IsAscii(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

const std::vector<std::string>& GuessableCodePages()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const Page page : Pages)
            all.emplace_back(PageName(page));
        return all;
    }();
    return names;
}

std::string GuessCodePage(const std::vector<std::string>& texts)
{
    std::vector<std::string> telling;
    std::copy_if(texts.begin(), texts.end(), std::back_inserter(telling), [](const std::string& text) {
        return !IsAscii(text);
    });
    if (telling.empty())
        return PageName(Page::Cp1252);
    std::optional<double> best;
    Page chosen = Page::Cp1252;
    for (const Page page : Pages) {
        const std::optional<double> score = Score(page, telling);
        // Ties go to the code page listed first.
        if (score && (!best || *score > *best + 1e-9)) {
            best = score;
            chosen = page;
        }
    }
    return PageName(chosen);
}

} // namespace qm::engine
