// SPDX-License-Identifier: MIT
// The fixture of the main window's tests: a temporary store, an in-memory database that opens
// only at one srcsafe.ini path, a count of the sessions the window creates, and a prompt script
// so that no message box or file dialog waits for a click.
#pragma once

#include "app/CQuillmarkDlg.h"
#include "app/UserPrompts.h"
#include "resources/DialogBuilder.h"
#include "tests/support/MemoryDatabase.h"
#include "tests/support/TemporarySettings.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>

namespace qm::test {

class AppWindowFixture : public ::testing::Test
{
protected:
    AppWindowFixture();

    static inline const QString IniPath = QStringLiteral("/databases/web/srcsafe.ini");

    // A window over the fixture's store and database, as the application would make it.
    std::unique_ptr<app::CQuillmarkDlg> OpenWindow();
    // Shows the window and waits until it is exposed, as a user would see it.
    static void ShowWindow(app::CQuillmarkDlg& window);
    // The control with the id; fails the test when the window has none.
    template <typename Widget = QWidget> static Widget* Control(const app::CQuillmarkDlg& window, int controlId)
    {
        auto* control = resources::FindControl<Widget>(window, controlId);
        EXPECT_NE(control, nullptr) << "no control " << controlId;
        return control;
    }
    // Remembers the fixture's database as the last one, so that start-up opens it.
    void RememberDatabase();
    // The text of the store's file, as written so far.
    QByteArray StoreFileText();

    TemporarySettings Settings;
    MemoryDatabase Database;
    std::shared_ptr<int> SessionsCreated = std::make_shared<int>(0);
    app::UserPrompts::Script Prompts;
};

} // namespace qm::test
