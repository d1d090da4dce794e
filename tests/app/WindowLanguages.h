// SPDX-License-Identifier: MIT
// The languages the window's tests run in: English, the texts themselves, and each language of
// the catalogues the build makes, installed as the program installs them at start.
#pragma once

#include "app/WindowTranslations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>

#include <gtest/gtest.h>

#include <array>

namespace qm::test {

inline constexpr std::array<const char*, 3> WindowLanguages = {"en_US", "zh_CN", "zh_TW"};

// A test whose parameter is a locale's name: the catalogue of that locale is installed for the
// test's length, and must have been found unless the locale is English.
class WindowLanguageTest : public ::testing::TestWithParam<const char*>
{
protected:
    WindowLanguageTest()
        : Translations(QLocale(QString::fromLatin1(GetParam())), QCoreApplication::applicationDirPath())
    {
    }
    void SetUp() override
    {
        ASSERT_EQ(Translations.HasOwnCatalogue(), QLatin1String(GetParam()) != QLatin1String("en_US"))
            << "the catalogues lie in "
            << app::WindowTranslations::Locate(QCoreApplication::applicationDirPath()).toStdString();
    }

    app::WindowTranslations Translations;
};

} // namespace qm::test
