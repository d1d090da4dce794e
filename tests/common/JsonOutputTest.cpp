// SPDX-License-Identifier: MIT
// The dump's JSON writer gives the bytes QJsonDocument gives: every UTF-16 unit of a string,
// alone and in surrogate pairs, and the wall-clock dates across the whole range a version's date
// can take.
#include "common/JsonOutput.h"
#include "common/OleDate.h"

#include <QBuffer>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace qm::test {
namespace {

// The string as QJsonDocument writes it in a compact one-string array, without the brackets.
QByteArray QtString(const QString& text)
{
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return json.mid(1, json.size() - 2);
}

QByteArray Written(const std::function<void(JsonOutput&)>& write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    JsonOutput json(buffer);
    write(json);
    json.Flush();
    return bytes;
}

TEST(JsonOutputTest, StringsAreEscapedAsQJsonDocumentEscapesThem)
{
    std::vector<QString> texts;
    for (char32_t unit = 0; unit <= 0xffff; ++unit) {
        const QChar alone(static_cast<char16_t>(unit));
        texts.push_back(QString(alone));
        texts.push_back(QStringLiteral("a") + alone + QStringLiteral("\xe9"));
    }
    const QChar high(char16_t{0xd83d});
    const QChar low(char16_t{0xde00});
    texts.push_back(QString(high) + low);                                        // a pair: U+1F600
    texts.push_back(QString(low) + high);                                        // the halves the wrong way round
    texts.push_back(QString(high) + high + low);                                 // a lone half, then a pair
    texts.push_back(QString(high) + QStringLiteral("x"));                        // a high half before a letter
    texts.push_back(QString(QChar(char16_t{0xdbff})) + QChar(char16_t{0xdfff})); // U+10FFFF
    texts.push_back(QStringLiteral("C:\\dir\\\"quoted\"\r\n\t\b\f/end"));
    texts.push_back(QString());
    // Longer than the writer's buffer, whole and escaped at every sixth character.
    texts.push_back(QString(40000, QChar(u'\u20ac')) + QString(30000, QChar(u'\n')) + QStringLiteral("end"));
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toUcs4().isEmpty() ? 0U : text.toUcs4().front());
        ASSERT_EQ(Written([&](JsonOutput& json) { json.String(text); }), QtString(text));
    }
    // All of them in one run, so that strings meet the end of the buffer at every offset.
    QByteArray expected;
    const QByteArray all = Written([&](JsonOutput& json) {
        for (const QString& text : texts) {
            json.String(text);
            json.Raw(",");
            expected += QtString(text) + ',';
        }
    });
    EXPECT_EQ(all, expected);
}

TEST(JsonOutputTest, DatesAndNumbersAreThoseQtWrites)
{
    std::vector<std::int64_t> seconds{0,
                                      -1,
                                      59,
                                      86399,
                                      86400,
                                      -86400,
                                      -86401,
                                      951782400,
                                      951868799,
                                      1420444800,
                                      4102444799,
                                      4102444800,
                                      253402300799};
    // The ends of what a version's date can hold, and days in every month of four centuries.
    seconds.push_back(OleDate(std::numeric_limits<double>::max()).ToWallClockSeconds());
    seconds.push_back(OleDate(-std::numeric_limits<double>::max()).ToWallClockSeconds());
    seconds.push_back(OleDate(0.0).ToWallClockSeconds());
    for (std::int64_t second = -2208988800LL; second < 10413792000LL; second += 86400LL * 13 + 3727)
        seconds.push_back(second);
    for (const std::int64_t second : seconds) {
        SCOPED_TRACE(second);
        const QString qt =
            QDateTime::fromSecsSinceEpoch(second, QTimeZone::utc()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        ASSERT_EQ(Written([&](JsonOutput& json) { json.WallClock(second); }), '"' + qt.toUtf8() + '"');
    }
    for (const int number : {0, 1, -1, 42, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(number);
        const QByteArray qt = QJsonDocument(QJsonArray{number}).toJson(QJsonDocument::Compact);
        EXPECT_EQ(Written([&](JsonOutput& json) { json.Integer(number); }), qt.mid(1, qt.size() - 2));
    }
}

TEST(JsonOutputTest, ALongDocumentReachesTheDeviceWholeAndInOrder)
{
    QByteArray expected;
    const QByteArray bytes = Written([&](JsonOutput& json) {
        for (int i = 0; i < 200000; ++i) {
            json.Integer(i);
            json.Raw(",");
            expected += QByteArray::number(i) + ',';
        }
    });
    EXPECT_EQ(bytes, expected);
}

} // namespace
} // namespace qm::test
