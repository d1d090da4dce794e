// SPDX-License-Identifier: MIT
// The one table of lasting values: every key has its row and its own place in the store, numbered
// values are named as they always were, and a store reads a value's default from the table.
#include "common/SettingsStore.h"
#include "common/SettingsTable.h"
#include "tests/support/TemporarySettings.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <set>

namespace qm::test {
namespace {

// Walks the settings table through DirectiveOf and SettingPath, then reads and writes a
// SettingsStore over temporary settings. The walk casts each integer below Setting::Count to a
// key, so it relies on the keys being numbered from zero without gaps. In the last test the steps
// build on one another: defaults are read before anything is written, and later checks see the
// earlier writes.
TEST(SettingsTableTest, EveryKeyHasOneRowAndAPlaceOfItsOwn)
{
    std::set<QString> paths;
    for (int key = 0; key < static_cast<int>(Setting::Count); ++key) {
        const Setting setting = static_cast<Setting>(key);
        const SettingDirective& directive = DirectiveOf(setting);
        SCOPED_TRACE(directive.Name);
        EXPECT_EQ(directive.Key, setting);
        if (std::holds_alternative<const char*>(directive.Default)) {
            EXPECT_NE(std::get<const char*>(directive.Default), nullptr);
        }
        // Every key is given the same number, 7, so two numbered keys with one naming pattern
        // would collide here; insert then reports false.
        EXPECT_TRUE(paths.insert(SettingPath(setting, 7)).second) << "two keys share a place";
    }
}

TEST(SettingsTableTest, NumberedValuesKeepTheirNames)
{
    // Numbers are padded to two digits: 3 becomes 03, while 12 stays as it is.
    EXPECT_EQ(SettingPath(Setting::RememberedDatabase, 3), QStringLiteral("Settings/Database03"));
    EXPECT_EQ(SettingPath(Setting::RememberedDatabaseEncoding, 12), QStringLiteral("Settings/Database12Encoding"));
    EXPECT_EQ(SettingPath(Setting::ColumnWidth, 10), QStringLiteral("Settings/Col10Width"));
    EXPECT_EQ(SettingPath(Setting::TopLeft), QStringLiteral("Pos/TopLeft"));
    EXPECT_EQ(SettingPath(Setting::DiffToolPath), QStringLiteral("DiffTool/Path"));
}

TEST(SettingsTableTest, AStoreReadsTheTablesDefaultsAndWhatItHolds)
{
    TemporarySettings settings;
    SettingsStore& store = settings.Store();
    EXPECT_EQ(store.GetInt(Setting::Recursive), 1);
    EXPECT_EQ(store.GetInt(Setting::ColumnCount), -1);
    EXPECT_EQ(store.GetString(Setting::Username), QString());
    EXPECT_EQ(store.FindString(Setting::Username), std::nullopt);

    // Written past the store, by its path, because WriteInt could not leave a text that is no
    // number.
    settings.Settings().setValue(QStringLiteral("Settings/Recursive"), QStringLiteral("not a number"));
    EXPECT_EQ(store.GetInt(Setting::Recursive), 1) << "an unreadable number reads as the default";
    EXPECT_EQ(store.FindInt(Setting::Recursive), std::nullopt);
    store.WriteString(Setting::Username, QString());
    EXPECT_EQ(store.FindString(Setting::Username), QString()) << "an empty text is a stored value";

    store.WriteInt(Setting::DatabaseCount, 40);
    store.WriteString(Setting::RememberedDatabase, QStringLiteral("/a/srcsafe.ini"), 2);
    store.WriteString(Setting::RememberedDatabaseEncoding, QStringLiteral("cp936"), 9);
    store.WriteString(Setting::RememberedDatabase, QStringLiteral("/b/srcsafe.ini"), 5);
    // The answer comes from the numbers in use, here 2 and 5: neither the count of 40, the gap
    // between them nor the encoding stored at 9 changes it.
    EXPECT_EQ(store.LastStoredNumber(Setting::RememberedDatabase), 5);
    EXPECT_EQ(store.LastStoredNumber(Setting::RememberedDatabaseEncoding), 9);
    EXPECT_EQ(store.GetString(Setting::RememberedDatabase, 5), QStringLiteral("/b/srcsafe.ini"));
}

} // namespace
} // namespace qm::test
