// SPDX-License-Identifier: MIT
#include "tests/app/AppWindowFixture.h"

#include "tests/support/ProfileValues.h"

#include <QFile>
#include <QTest>

namespace qm::test {

// A project with a subproject and a file, enough for the tree to select and a report to find.
static const char* const WebDatabase = R"(
Web/
  Site/
    default.htm
      1 | admin | 2006-03-01 09:00 | | first version
  index.htm
    2 | admin | 2006-03-05 | | fixed the header
    1 | admin | 2006-03-01 | | first version
)";

AppWindowFixture::AppWindowFixture() : Database(QString::fromUtf8(WebDatabase))
{
    Database.SetIniPath(IniPath);
}

std::unique_ptr<app::CQuillmarkDlg> AppWindowFixture::OpenWindow()
{
    // The lambda holds its own copy of the shared pointer, so the window's factory and the fixture
    // see one counter. It is raised before the session is made, so a creation that throws is
    // counted too.
    sourcesafe::SessionFactory factory = [database = Database.Factory(), count = SessionsCreated] {
        ++*count;
        return database();
    };
    return std::make_unique<app::CQuillmarkDlg>(Settings.Store(), std::move(factory));
}

void AppWindowFixture::ShowWindow(app::CQuillmarkDlg& window)
{
    window.show();
    // A timeout marks the test as failed but lets it run on.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
}

void AppWindowFixture::RememberDatabase()
{
    WriteProfileString(Settings.Store(), QStringLiteral("Settings"), QStringLiteral("Database"), IniPath);
}

QByteArray AppWindowFixture::StoreFileText()
{
    // QSettings may still hold changes in memory; without the sync the file could lack the latest
    // values. A file that cannot be opened reads as empty.
    Settings.Settings().sync();
    QFile file(Settings.FilePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace qm::test
