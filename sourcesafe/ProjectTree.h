// SPDX-License-Identifier: MIT
// ProjectTree: the tree of a SourceSafe database's projects, read lazily over its own connection.
#pragma once

#include "sourcesafe/SourceSafeSession.h"
#include "sourcesafe/TreeAllowance.h"

#include <QIcon>
#include <QString>
#include <QStringList>
#include <QTreeWidget>

#include <memory>
#include <optional>

class QTreeWidgetItem;

namespace qm::sourcesafe {

class ProjectTree : public QTreeWidget
{
    Q_OBJECT

public:
    // The factory creates the tree's connection at every ConnectDatabase; without one every
    // open fails.
    explicit ProjectTree(SessionFactory factory = {}, QWidget* parent = nullptr);
    // Releases the tree's connection.
    ~ProjectTree() override;

    void SetSessionFactory(SessionFactory factory);

    // Opens the database, its texts read in the code page ("auto": guessed from its names), as
    // the tree's connection and refills the tree with its root "$", expanded. On any failure (no
    // session, the open, the lookup of the root) the previous connection and nodes stay and the
    // result is false; LastFailure() then says why, where the database said.
    bool ConnectDatabase(const QString& iniPath,
                         const QString& userName,
                         const QString& password,
                         const QString& codePage = QStringLiteral("auto"));
    std::optional<ErrorCode> LastFailure() const { return m_LastFailure; }
    // Closes the tree's connection and empties the tree.
    void DisconnectDatabase();

    // "$/" for the root, "$/Web/Site" below it; "" for no node.
    static QString GetNodePath(const QTreeWidgetItem* node);
    // The path of the selected node; "" when none is selected.
    QString GetSelectedProjectPath() const;

    // What the open of the database in the tree found missing or damaged without refusing it
    // (SourceSafeSession::Warnings); empty when none is open.
    QStringList Warnings() const { return m_Warnings; }
    // Whether a database is open in the tree.
    bool IsConnected() const { return m_Session != nullptr; }
    // The code page the open database is read in; "" when none is open or it is not known.
    QString CodePage() const { return m_Session ? m_Session->CodePage() : QString(); }

    // Closed folder for every node, open folder for the selected one; 18 x 16 pixels.
    static QIcon FolderIcon();

    // About how many bytes the tree may hold (nodes and listed entries) before it shows what is
    // left as a damaged entry; the default suits every real database.
    void SetHoldingLimit(std::size_t bytes) { m_Allowance.SetLimit(bytes); }
    // About how many it holds now.
    std::size_t Held() const { return m_Allowance.Held(); }

    // The texts of the damaged entries that stand for what the tree passed over: a project
    // listed below itself (by its name), and what lies beyond the holding limit.
    static QString ListedBelowItselfText(const QString& name);
    static QString BeyondTheLimitText();

signals:
    // The selection moved (or vanished when the tree was refilled); path as GetSelectedProjectPath.
    void SelectedProjectChanged(const QString& path);

private:
    QTreeWidgetItem* CreateNode(const QString& name, const QString& physical) const;
    // A node that stands for what the tree passed over: it cannot be selected or expanded.
    QTreeWidgetItem* CreateDamagedEntry(const QString& text, const QString& why) const;
    void AddNode(QTreeWidgetItem* parent, QTreeWidgetItem* node);
    void RemoveChildren(QTreeWidgetItem* node);
    void Empty();
    void OnItemExpanded(QTreeWidgetItem* node);
    void OnItemCollapsed(QTreeWidgetItem* node);

    SessionFactory m_Factory;
    std::unique_ptr<SourceSafeSession> m_Session;
    std::optional<ErrorCode> m_LastFailure;
    QStringList m_Warnings;
    TreeAllowance m_Allowance;
    // Drawn once for all nodes.
    QIcon m_FolderIcon = FolderIcon();
};

} // namespace qm::sourcesafe
