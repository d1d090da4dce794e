// SPDX-License-Identifier: MIT
// The user's settings file as the window meets it: one that must not be read (a FIFO, a folder, a
// device, one far too large) or a value too long to read is told once, at the start, in one
// message that says what, where and that the defaults are used, and the window opens without
// blocking; a close whose settings cannot be written says so and leaves the old file.
#include "common/UserSettings.h"
#include "resources/DiffToolDialogTable.h"
#include "resources/MainDialogTable.h"
#include "tests/app/AppWindowFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/WriteOverrideDropped.h"
#include "tools/CDiffToolDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace qm::test {
namespace {

// The user's settings folder is a temporary one for as long as this lives.
class TemporaryConfigHome
{
public:
    TemporaryConfigHome() : m_Saved(qgetenv("XDG_CONFIG_HOME")) { Point(m_Folder.path()); }
    ~TemporaryConfigHome()
    {
        Point(m_Saved.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : QString::fromLocal8Bit(m_Saved));
        if (m_Saved.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
    }
    TemporaryConfigHome(const TemporaryConfigHome&) = delete;
    TemporaryConfigHome& operator=(const TemporaryConfigHome&) = delete;

    // Where QSettings("Marrowfen", "Quillmark") keeps its file.
    QString SettingsFile() const { return m_Folder.filePath(QStringLiteral("Marrowfen/Quillmark.conf")); }

private:
    static void Point(const QString& folder)
    {
        qputenv("XDG_CONFIG_HOME", folder.toLocal8Bit());
        // QSettings takes the folder once per process; this points it anew.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    }

    QTemporaryDir m_Folder;
    QByteArray m_Saved;
};

class WindowSettingsFileTest : public AppWindowFixture
{
protected:
    std::unique_ptr<app::CQuillmarkDlg> OpenWindowOver(SettingsStore& store)
    {
        return std::make_unique<app::CQuillmarkDlg>(store, Database.Factory());
    }
};

TEST_F(WindowSettingsFileTest, AFileOrValueThatCannotBeReadIsToldOnceAndTheDefaultsUsed)
{
    const struct
    {
        const char* Name;
        std::function<bool(const QString& file)> Make;
        // What the message says besides the file's path; nothing when there is no message.
        const char* Says;
    } rows[] = {
        {"a readable file", [](const QString& file) { return WriteFile(file, "[Settings]\nRecursive=0\n"); }, nullptr},
        {"a FIFO",
         [](const QString& file) { return ::mkfifo(QFile::encodeName(file).constData(), 0600) == 0; },
         "is not a regular file"},
        {"a folder", [](const QString& file) { return QDir().mkdir(file); }, "is not a regular file"},
        {"a device",
         [](const QString& file) { return QFile::link(QStringLiteral("/dev/zero"), file); },
         "is not a regular file"},
        {"200 MB",
         [](const QString& file) {
             QFile large(file);
             return large.open(QIODevice::WriteOnly) && large.resize(qint64{200} << 20);
         },
         "is larger than any settings file"},
        {"a value of 100,000 characters",
         [](const QString& file) {
             return WriteFile(file, "[Settings]\nRecursive=0\nMatchLabel=" + QByteArray(100000, 'x') + "\n");
         },
         "are longer than 65536 characters and were not read: Settings/MatchLabel"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        const TemporaryConfigHome home;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(home.SettingsFile()).path()));
        ASSERT_TRUE(row.Make(home.SettingsFile()));
        Prompts.Messages.clear();
        {
            UserSettings user;
            const auto window = OpenWindowOver(user.Store());
            ShowWindow(*window);
            if (row.Says == nullptr) {
                EXPECT_TRUE(Prompts.Messages.isEmpty()) << Prompts.Messages.value(0).Text.toStdString();
                EXPECT_FALSE(Control<QCheckBox>(*window, resources::IdRecursive)->isChecked());
            } else {
                ASSERT_EQ(Prompts.Messages.size(), 1);
                const QString text = Prompts.Messages[0].Text;
                EXPECT_EQ(Prompts.Messages[0].Caption, QStringLiteral("Quillmark"));
                EXPECT_TRUE(text.contains(home.SettingsFile())) << text.toStdString();
                EXPECT_TRUE(text.contains(QLatin1String(row.Says))) << text.toStdString();
                EXPECT_TRUE(text.contains(QStringLiteral("default"))) << text.toStdString();
                EXPECT_TRUE(window->QuerySummary().size() < 1000) << "the long value is not shown";
            }
            window->close();
        }
        EXPECT_EQ(Prompts.Messages.size(), row.Says == nullptr ? 0 : 1) << "told once, not again at the close";
    }
}

TEST_F(WindowSettingsFileTest, ACloseWhoseSettingsCannotBeWrittenIsToldAndKeepsTheOldFile)
{
    RememberDatabase();
    const QByteArray before = StoreFileText();
    ASSERT_FALSE(before.isEmpty());
    const auto window = OpenWindow();
    ShowWindow(*window);
    ASSERT_TRUE(QFile::setPermissions(Settings.FilePath(), QFile::ReadOwner));
    {
        const WriteOverrideDropped dropped;
        QFile probe(Settings.FilePath());
        if (probe.open(QIODevice::WriteOnly | QIODevice::Append))
            GTEST_SKIP() << "this process can write to read-only files, so the store cannot fail here";
        window->close();
    }
    QFile::setPermissions(Settings.FilePath(), QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_EQ(Prompts.Messages.size(), 1);
    const QString text = Prompts.Messages[0].Text;
    EXPECT_TRUE(text.contains(QStringLiteral("The settings could not be saved in \"") + Settings.FilePath()))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("(Permission denied)"))) << text.toStdString();
    QFile file(Settings.FilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

// The difference tool chosen is in the file as soon as its dialog closes, not only at the close
// of the window, so that a run that ends badly keeps it.
TEST_F(WindowSettingsFileTest, TheDifferenceToolChosenIsSavedWhenItsDialogCloses)
{
    const auto window = OpenWindow();
    ShowWindow(*window);
    // A program that exists, so that the dialog closes without warning of a missing tool.
    const QString toolPath = QCoreApplication::applicationFilePath();
    bool answered = false;
    QTimer::singleShot(0, window.get(), [&] {
        auto* dialog = qobject_cast<tools::CDiffToolDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        resources::FindControl<QLineEdit>(*dialog, resources::IdToolPath)->setText(toolPath);
        QTest::mouseClick(resources::FindControl<QPushButton>(*dialog, resources::IdDiffToolOk), Qt::LeftButton);
        answered = true;
    });
    QTest::mouseClick(Control<QPushButton>(*window, resources::IdDiffConfig), Qt::LeftButton);
    ASSERT_TRUE(answered);
    EXPECT_TRUE(Prompts.Messages.isEmpty());
    QFile file(Settings.FilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Path=" + toolPath.toUtf8()));
}

} // namespace
} // namespace qm::test
