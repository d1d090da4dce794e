// SPDX-License-Identifier: MIT
// The catalogues under translations/: lupdate run over today's sources finds every text of the
// window translated in each of them, none unfinished and none left over from a text the code no
// longer has; and each translation keeps what the code relies on: its placeholders, its lines,
// its shortcut and its mnemonic letter.
#include "tests/app/MnemonicText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>

namespace qm::test {
namespace {

struct CatalogueEntry
{
    QString Context;
    QString Source;
    QString Translation;
    // "unfinished", "vanished" or "obsolete"; empty for a finished translation.
    QString State;
};

std::vector<CatalogueEntry> ReadCatalogue(const QString& path)
{
    std::vector<CatalogueEntry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return entries;
    }
    QXmlStreamReader reader(&file);
    QString context;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        if (reader.name() == QLatin1String("name")) {
            context = reader.readElementText();
        } else if (reader.name() == QLatin1String("message")) {
            CatalogueEntry entry{context, {}, {}, {}};
            while (reader.readNextStartElement()) {
                if (reader.name() == QLatin1String("source")) {
                    entry.Source = reader.readElementText();
                } else if (reader.name() == QLatin1String("translation")) {
                    entry.State = reader.attributes().value(QLatin1String("type")).toString();
                    entry.Translation = reader.readElementText();
                } else {
                    reader.skipCurrentElement();
                }
            }
            entries.push_back(entry);
        }
    }
    EXPECT_FALSE(reader.hasError()) << path.toStdString() << ": " << reader.errorString().toStdString();
    return entries;
}

// The placeholders of a text, %1 to %99, in order of their numbers.
QStringList PlaceholdersOf(const QString& text)
{
    static const QRegularExpression placeholder(QStringLiteral("%\\d{1,2}"));
    QStringList found;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text))
        found.append(match.captured());
    std::sort(found.begin(), found.end());
    return found;
}

// What follows a menu item's tab: its shortcut, which the menu shows as it stands.
QString ShortcutOf(const QString& text)
{
    const qsizetype tab = text.indexOf(u'\t');
    return tab < 0 ? QString() : text.mid(tab);
}

// What is wrong with one entry, or "" when nothing is.
QString FaultOf(const CatalogueEntry& entry)
{
    if (!entry.State.isEmpty())
        return entry.State;
    if (entry.Translation.isEmpty())
        return QStringLiteral("no translation");
    if (PlaceholdersOf(entry.Translation) != PlaceholdersOf(entry.Source))
        return QStringLiteral("other placeholders");
    if (entry.Translation.count(u'\n') != entry.Source.count(u'\n'))
        return QStringLiteral("another number of lines");
    if (ShortcutOf(entry.Translation) != ShortcutOf(entry.Source))
        return QStringLiteral("another shortcut");
    if (MnemonicOf(entry.Translation) != MnemonicOf(entry.Source))
        return QStringLiteral("another mnemonic");
    // The mnemonic letter of a Chinese text stands after it in parentheses, "报告(&R)".
    const std::optional<QChar> letter = MnemonicOf(entry.Source);
    if (letter && !entry.Translation.contains(QStringLiteral("(&") + letter->toUpper() + u')'))
        return QStringLiteral("the mnemonic is not written (&X)");
    return {};
}

class TranslationCatalogueTest : public ::testing::TestWithParam<const char*>
{
protected:
    // The catalogue as lupdate leaves it after reading today's sources: a copy, so that the
    // source tree is not changed by the test.
    std::vector<CatalogueEntry> UpdatedCatalogue()
    {
        const QString original = QDir(QStringLiteral(QM_CATALOGUE_FOLDER))
                                     .filePath(QStringLiteral("quillmark_%1.ts").arg(QLatin1String(GetParam())));
        const QString copy = QDir(m_Folder.path()).filePath(QFileInfo(original).fileName());
        EXPECT_TRUE(QFile::copy(original, copy)) << original.toStdString();
        QProcess lupdate;
        lupdate.setProcessChannelMode(QProcess::MergedChannels);
        lupdate.start(QStringLiteral(QM_LUPDATE_EXECUTABLE),
                      {QStringLiteral("-silent"),
                       QStringLiteral("-locations"),
                       QStringLiteral("none"),
                       QStringLiteral("@") + QStringLiteral(QM_TRANSLATED_SOURCE_LIST),
                       QStringLiteral("-ts"),
                       copy});
        EXPECT_TRUE(lupdate.waitForFinished(120000));
        EXPECT_EQ(lupdate.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(lupdate.exitCode(), 0) << lupdate.readAll().toStdString();
        return ReadCatalogue(copy);
    }

private:
    QTemporaryDir m_Folder;
};

TEST_P(TranslationCatalogueTest, TranslatesEveryTextOfTheWindowAndNothingElse)
{
    const std::vector<CatalogueEntry> entries = UpdatedCatalogue();
    EXPECT_GT(entries.size(), 100u);
    QStringList faults;
    for (const CatalogueEntry& entry : entries) {
        if (const QString fault = FaultOf(entry); !fault.isEmpty())
            faults.append(QStringLiteral("%1: \"%2\": %3").arg(entry.Context, entry.Source, fault));
    }
    EXPECT_EQ(faults, QStringList()) << "run: cmake --build build --target update_translations, then translate";
}

TEST(TranslationCatalogueFaultTest, TellsEveryKindOfFault)
{
    struct Case
    {
        CatalogueEntry Entry;
        const char* Fault;
    };
    const Case cases[] = {
        {{{}, QStringLiteral("&Report"), QStringLiteral("报告(&R)"), {}}, ""},
        {{{}, QStringLiteral("Done"), QStringLiteral("完成"), QStringLiteral("unfinished")}, "unfinished"},
        {{{}, QStringLiteral("Gone"), QStringLiteral("完成"), QStringLiteral("vanished")}, "vanished"},
        {{{}, QStringLiteral("Done"), QString(), {}}, "no translation"},
        {{{}, QStringLiteral("Version %1 of %2"), QStringLiteral("版本 %1"), {}}, "other placeholders"},
        {{{}, QStringLiteral("Version %1 of %2"), QStringLiteral("%2 的版本 %1"), {}}, ""},
        {{{}, QStringLiteral("Label\nDate"), QStringLiteral("标签 日期"), {}}, "another number of lines"},
        {{{}, QStringLiteral("&Select All\tCtrl+A"), QStringLiteral("全选(&S)"), {}}, "another shortcut"},
        {{{}, QStringLiteral("&Report"), QStringLiteral("报告(&P)"), {}}, "another mnemonic"},
        {{{}, QStringLiteral("&Report"), QStringLiteral("报告"), {}}, "another mnemonic"},
        {{{}, QStringLiteral("&Report"), QStringLiteral("&R报告"), {}}, "the mnemonic is not written (&X)"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Entry.Translation.toStdString());
        EXPECT_EQ(FaultOf(row.Entry), QString::fromUtf8(row.Fault));
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogues, TranslationCatalogueTest, ::testing::Values("zh_CN", "zh_TW"));

} // namespace
} // namespace qm::test
