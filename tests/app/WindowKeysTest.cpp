// SPDX-License-Identifier: MIT
// The keys every window of the application answers: Shift+F10 opens the focused control's
// context menu as the Menu key does (the results menu over the list's current row), and F1 opens
// the user guide through the desktop, here a stand-in that records the address.
#include "app/UserGuide.h"
#include "query/CEditQueryDlg.h"
#include "resources/MainDialogTable.h"
#include "resources/MenuBuilder.h"
#include "results/ResultsList.h"
#include "tests/app/AppWindowFixture.h"
#include "tests/support/ProfileValues.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace qm::test {
namespace {

using namespace qm::resources;

// Stands in for the desktop's handler of file addresses while it lives.
class DesktopStandIn : public QObject
{
    Q_OBJECT

public:
    DesktopStandIn() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    ~DesktopStandIn() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    QList<QUrl> Opened;

public slots:
    void Open(const QUrl& url) { Opened.append(url); }
};

class WindowKeysTest : public AppWindowFixture
{
protected:
    WindowKeysTest()
    {
        // Comments containing "version": the first version of each of the two files.
        WriteProfileInt(Settings.Store(), QStringLiteral("Settings"), QStringLiteral("FindFilter"), 3);
        WriteProfileString(Settings.Store(), QStringLiteral("Settings"), QStringLiteral("MatchLabel"), "version");
        RememberDatabase();
    }

    // The popup that opens next: its title and the global position it opened at; then it closes.
    struct Popup
    {
        QString Title;
        QPoint At;
    };
    static std::optional<Popup> NextPopup(const std::function<void()>& action)
    {
        std::optional<Popup> seen;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&seen, &watch] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                seen = Popup{menu->title(), menu->pos()};
                watch.stop();
                menu->close();
            }
        });
        watch.start(5);
        action();
        QTest::qWait(20);
        return seen;
    }

    // Chooses the item with the command in the popup that opens next.
    static void ChooseInNextPopup(QTimer& watch, int command)
    {
        QObject::connect(&watch, &QTimer::timeout, [&watch, command] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr)
                return;
            watch.stop();
            for (QAction* action : menu->actions()) {
                if (CommandOf(*action) == command)
                    menu->setActiveAction(action);
            }
            QTest::keyClick(menu, Qt::Key_Return);
        });
        watch.start(5);
    }
};

TEST_F(WindowKeysTest, ShiftF10OpensTheResultsMenuOverTheCurrentRow)
{
    const auto window = OpenWindow();
    ShowWindow(*window);
    ASSERT_TRUE(window->RouteCommand(IdReport));
    results::ResultsList& list = window->Results();
    ASSERT_EQ(list.RowCount(), 2);
    list.setFocus();
    list.setCurrentIndex(list.model()->index(1, 1));
    const QRect row = list.visualRect(list.currentIndex());

    // Through the window, as the keyboard's keys come; then the request the Menu key makes.
    const std::function<void()> requests[] = {
        [&window] { QTest::keyClick(window->windowHandle(), Qt::Key_F10, Qt::ShiftModifier); },
        [&list] {
            QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5), list.mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(&list, &request);
        },
    };
    for (const auto& request : requests) {
        const std::optional<Popup> popup = NextPopup(request);
        ASSERT_TRUE(popup.has_value()) << "no menu opened";
        EXPECT_EQ(popup->Title, QStringLiteral("Results"));
        EXPECT_EQ(popup->At, list.viewport()->mapToGlobal(row.center())) << "over the current row";
    }

    // The menu it opens sends its commands as the right button's does.
    QTimer watch;
    ChooseInNextPopup(watch, CommandSelectAll);
    QTest::keyClick(window->windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
    QTest::qWait(20);
    EXPECT_EQ(list.SelectedCount(), 2);
}

TEST_F(WindowKeysTest, F1OpensTheUserGuideFromTheWindowAndItsDialogs)
{
    const QString guide = app::UserGuide::Path();
    ASSERT_FALSE(guide.isEmpty()) << "the build copies the guide into its folder";
    EXPECT_TRUE(guide.endsWith(QStringLiteral("/share/doc/quillmark/user-guide.html")));
    const DesktopStandIn desktop;
    const auto window = OpenWindow();
    ShowWindow(*window);

    QTest::keyClick(Control(*window, IdUserName), Qt::Key_F1);
    ASSERT_EQ(desktop.Opened.size(), 1);
    EXPECT_EQ(desktop.Opened[0], QUrl::fromLocalFile(guide));
    EXPECT_TRUE(QFileInfo(desktop.Opened[0].toLocalFile()).isFile());

    // In the Edit Active Query dialog, over its own modal loop.
    QTimer::singleShot(0, window.get(), [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(qobject_cast<query::CEditQueryDlg*>(dialog), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    ASSERT_TRUE(window->RouteCommand(IdEditQuery));
    ASSERT_EQ(desktop.Opened.size(), 2);
    EXPECT_EQ(desktop.Opened[1], QUrl::fromLocalFile(guide));
    EXPECT_TRUE(Prompts.Messages.isEmpty());
}

TEST(UserGuideTest, EveryPictureItShowsLiesBesideIt)
{
    QFile guide(app::UserGuide::Path());
    ASSERT_TRUE(guide.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(guide.readAll());
    const QRegularExpression picture(QStringLiteral("<img src=\"([^\"]+)\""));
    int pictures = 0;
    for (const QRegularExpressionMatch& match : picture.globalMatch(text)) {
        ++pictures;
        EXPECT_TRUE(QFileInfo(QFileInfo(guide).dir().filePath(match.captured(1))).isFile())
            << match.captured(1).toStdString();
    }
    EXPECT_GT(pictures, 0);
}

TEST(UserGuideTest, IsFoundInThePrefixOfTheProgramFirst)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const QString bin = prefix.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    // Without a guide of its own, a program finds the build's copy.
    EXPECT_EQ(app::UserGuide::Locate(bin), app::UserGuide::Path());

    const QString installed = prefix.filePath(app::UserGuide::RelativePath);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(installed).path()));
    QFile file(installed);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(app::UserGuide::Locate(bin), installed);
}

} // namespace
} // namespace qm::test

#include "WindowKeysTest.moc"
