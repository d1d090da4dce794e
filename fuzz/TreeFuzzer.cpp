// SPDX-License-Identifier: MIT
// Fuzz target over the project tree: a small database written from the input (as the database
// target writes it) is opened in a ProjectTree offscreen and everything is expanded with "*", as
// a user would. The tree must stay within its allowance, with every node named by a path; a
// crash, a hang or a sanitizer's report is a fault.
#include "fuzz/FuzzedDatabase.h"
#include "sourcesafe/EngineSession.h"
#include "sourcesafe/ProjectTree.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTreeWidgetItemIterator>

#include <cstdint>
#include <cstdlib>

namespace {

// Small enough that a doubling input reaches it quickly.
constexpr std::size_t HoldingLimit = std::size_t{8} << 20;

QApplication& Application()
{
    static int argc = 1;
    static char name[] = "qm_fuzz_tree";
    static char* argv[] = {name, nullptr};
    // Never destroyed: ending it among the other statics at exit would outlive Qt's own.
    static QApplication* const application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *application;
}

} // namespace

// The font configuration library keeps a few blocks of the application that is never ended;
// they are its own, not ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Application();
    const QString ini = QString::fromStdString(qm::fuzz::WriteFuzzedDatabase(data, size).string());
    qm::sourcesafe::ProjectTree tree(qm::sourcesafe::CreateEngineSession);
    tree.SetHoldingLimit(HoldingLimit);
    if (!tree.ConnectDatabase(ini, QStringLiteral("Admin"), QString()))
        return 0;
    tree.setCurrentItem(tree.topLevelItem(0));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
    QApplication::sendEvent(&tree, &press);

    std::size_t nodes = 0;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        ++nodes;
        if (qm::sourcesafe::ProjectTree::GetNodePath(*it).isEmpty())
            std::abort();
    }
    if (nodes * qm::sourcesafe::TreeAllowance::NodeCost > tree.Held() || tree.Held() > 2 * HoldingLimit)
        std::abort();
    return 0;
}
