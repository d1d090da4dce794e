// SPDX-License-Identifier: MIT
#include "sourcesafe/ProjectTree.h"

#include "sourcesafe/FailureTrace.h"
#include "sourcesafe/ItemPaths.h"
#include "sourcesafe/SourceSafeItems.h"

#include <QCoreApplication>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QStringList>

#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

namespace qm::sourcesafe {

// The failures the tree passes over (a project shown without children, a refused connection).
Q_LOGGING_CATEGORY(TreeTrace, "qm.tree", QtInfoMsg)

static constexpr int FolderImageWidth = 18;
static constexpr int FolderImageHeight = 16;

static QPixmap FolderPixmap(bool open)
{
    QImage image(FolderImageWidth, FolderImageHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(150, 105, 15), 1.0));
    // The back of the folder with its tab.
    painter.setBrush(open ? QColor(225, 170, 50) : QColor(255, 208, 85));
    painter.drawPolygon(QPolygonF({QPointF(1.5, 2.5),
                                   QPointF(6.5, 2.5),
                                   QPointF(8.0, 4.5),
                                   QPointF(15.5, 4.5),
                                   QPointF(15.5, 14.5),
                                   QPointF(1.5, 14.5)}));
    if (open) {
        // The front flap, swung down and forward.
        painter.setBrush(QColor(255, 228, 140));
        painter.drawPolygon(
            QPolygonF({QPointF(4.5, 8.0), QPointF(17.5, 8.0), QPointF(15.0, 14.5), QPointF(1.5, 14.5)}));
    } else {
        painter.drawLine(QPointF(1.5, 6.5), QPointF(15.5, 6.5));
    }
    return QPixmap::fromImage(image);
}

QIcon ProjectTree::FolderIcon()
{
    QIcon icon;
    icon.addPixmap(FolderPixmap(false), QIcon::Normal);
    icon.addPixmap(FolderPixmap(true), QIcon::Selected);
    return icon;
}

// What a node keeps besides its text: the physical name of its project, which tells a project
// listed below itself, and what its last expansion's listing costs the allowance.
static constexpr int PhysicalRole = Qt::UserRole;
static constexpr int ListedRole = Qt::UserRole + 1;

namespace {

struct Subproject
{
    QString Name;
    QString Physical;
};

// What one expansion read: the subprojects, and how many entries the listing held.
struct Listing
{
    std::vector<Subproject> Subprojects;
    std::size_t Entries = 0;
};

} // namespace

// A project's subprojects in the database's order, deleted ones and files left out; nullopt when
// the database fails to answer.
static std::optional<Listing> ReadSubprojects(const SourceSafeSession& session, const QString& projectPath)
{
    try {
        const std::unique_ptr<WalkScope> walk = session.BeginWalk(WalkReads::ChildProjects);
        // A project path followed by "/" names the project itself ("$//" the root).
        const auto project = session.GetItem(projectPath + QLatin1Char('/'), false);
        if (!project)
            return std::nullopt;
        const auto children = project->GetChildren(false);
        if (!children)
            return std::nullopt;
        Listing listing;
        listing.Entries = static_cast<std::size_t>(std::max(0, children->Count()));
        for (int n = 1; n <= children->Count(); ++n) {
            const SourceSafeItem& child = children->ChildAt(n);
            // A node's path is made of the names of the nodes above it, so a name that is no part
            // of a path would make the node stand for another project.
            if (child.ItemType() != SourceSafeItem::Project || !IsPathPart(child.Name()))
                continue;
            const auto item = session.GetItem(child.ItemPath(), false);
            if (item && item->ItemType() == SourceSafeItem::Project)
                listing.Subprojects.push_back({item->Name(), item->PhysicalName()});
        }
        return listing;
    } catch (const std::exception& failure) {
        // The engine's failures are SourceSafeErrors; anything else from below is treated the
        // same, so that no exception reaches Qt's event loop.
        TraceFailure(TreeTrace, projectPath, failure);
        return std::nullopt;
    }
}

// Whether the project is the node's own or one above it.
static bool IsOnPath(const QTreeWidgetItem* node, const QString& physical)
{
    if (physical.isEmpty())
        return false;
    for (; node != nullptr; node = node->parent()) {
        if (node->data(0, PhysicalRole).toString() == physical)
            return true;
    }
    return false;
}

// What a node costs the allowance: itself and the entries its expansion listed.
static std::size_t Cost(const QTreeWidgetItem* node)
{
    return TreeAllowance::NodeCost + node->data(0, ListedRole).value<std::size_t>();
}

ProjectTree::ProjectTree(SessionFactory factory, QWidget* parent) : QTreeWidget(parent), m_Factory(std::move(factory))
{
    setColumnCount(1);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIconSize(QSize(FolderImageWidth, FolderImageHeight));

    connect(this, &QTreeWidget::itemExpanded, this, &ProjectTree::OnItemExpanded);
    connect(this, &QTreeWidget::itemCollapsed, this, &ProjectTree::OnItemCollapsed);
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this]() {
        emit SelectedProjectChanged(GetSelectedProjectPath());
    });
}

ProjectTree::~ProjectTree() = default;

void ProjectTree::SetSessionFactory(SessionFactory factory)
{
    m_Factory = std::move(factory);
}

bool ProjectTree::ConnectDatabase(const QString& iniPath,
                                  const QString& userName,
                                  const QString& password,
                                  const QString& codePage)
{
    m_LastFailure.reset();
    if (!m_Factory)
        return false;
    std::unique_ptr<SourceSafeSession> session;
    QStringList warnings;
    QString rootPhysical;
    try {
        session = m_Factory();
        if (!session)
            return false;
        session->SetCodePage(codePage);
        session->OpenDatabase(iniPath, userName, password);
        const auto root = session->GetItem(QStringLiteral("$/"), false);
        if (!root)
            return false;
        warnings = session->Warnings();
        rootPhysical = root->PhysicalName();
    } catch (const SourceSafeError& failure) {
        TraceFailure(TreeTrace, QStringLiteral("connecting to ") + iniPath, failure);
        m_LastFailure = failure.Code();
        return false;
    } catch (const std::exception& failure) {
        TraceFailure(TreeTrace, QStringLiteral("connecting to ") + iniPath, failure);
        return false;
    }

    m_Session = std::move(session);
    m_Warnings = warnings;
    // Clearing removes the selection, which tells the window that no project is selected.
    Empty();
    QTreeWidgetItem* root = CreateNode(QStringLiteral("$"), rootPhysical);
    AddNode(nullptr, root);
    // Expanding reads the root's subprojects at once.
    root->setExpanded(true);
    viewport()->repaint();
    return true;
}

void ProjectTree::DisconnectDatabase()
{
    m_Session.reset();
    m_Warnings.clear();
    Empty();
}

void ProjectTree::Empty()
{
    clear();
    m_Allowance.Reset();
}

QString ProjectTree::GetNodePath(const QTreeWidgetItem* node)
{
    if (node == nullptr)
        return {};
    QString path = node->text(0);
    for (const QTreeWidgetItem* ancestor = node->parent(); ancestor != nullptr; ancestor = ancestor->parent())
        path = ancestor->text(0) + QLatin1Char('/') + path;
    if (path == QLatin1String("$"))
        path += QLatin1Char('/');
    return path;
}

QString ProjectTree::GetSelectedProjectPath() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? QString() : GetNodePath(selected.first());
}

QString ProjectTree::ListedBelowItselfText(const QString& name)
{
    return QCoreApplication::translate("ProjectTree", "%1 (damaged entry: listed below itself)").arg(name);
}

QString ProjectTree::BeyondTheLimitText()
{
    return QCoreApplication::translate("ProjectTree", "(damaged entry: more projects than the tree can hold)");
}

static constexpr const char* ListedBelowItselfWhy = QT_TRANSLATE_NOOP(
    "ProjectTree", "The database lists this project inside itself; the tree does not enter it again.");
static constexpr const char* BeyondTheLimitWhy =
    QT_TRANSLATE_NOOP("ProjectTree",
                      "The database lists its projects under more paths than the tree can hold; "
                      "only part of its tree is shown.");

QTreeWidgetItem* ProjectTree::CreateNode(const QString& name, const QString& physical) const
{
    auto* node = new QTreeWidgetItem(QStringList(name));
    node->setIcon(0, m_FolderIcon);
    node->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    node->setData(0, PhysicalRole, physical);
    // Subprojects are known only once the node is expanded.
    node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return node;
}

QTreeWidgetItem* ProjectTree::CreateDamagedEntry(const QString& text, const QString& why) const
{
    auto* node = new QTreeWidgetItem(QStringList(text));
    node->setIcon(0, m_FolderIcon);
    // Neither selectable nor expandable: no report starts from it and no walk goes through it.
    node->setFlags(Qt::ItemNeverHasChildren);
    node->setToolTip(0, why);
    node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
    return node;
}

void ProjectTree::AddNode(QTreeWidgetItem* parent, QTreeWidgetItem* node)
{
    m_Allowance.Take(Cost(node));
    if (parent == nullptr)
        addTopLevelItem(node);
    else
        parent->addChild(node);
}

void ProjectTree::RemoveChildren(QTreeWidgetItem* node)
{
    const QList<QTreeWidgetItem*> children = node->takeChildren();
    // Iteratively, so that a deep tree costs no deep recursion.
    QList<const QTreeWidgetItem*> removed(children.begin(), children.end());
    while (!removed.isEmpty()) {
        const QTreeWidgetItem* gone = removed.takeLast();
        m_Allowance.Give(Cost(gone));
        for (int index = 0; index < gone->childCount(); ++index)
            removed.append(gone->child(index));
    }
    qDeleteAll(children);
    m_Allowance.Give(Cost(node) - TreeAllowance::NodeCost);
    node->setData(0, ListedRole, QVariant());
}

void ProjectTree::OnItemExpanded(QTreeWidgetItem* node)
{
    // Expanding everything reaches the damaged entries too; they stand for no project to read.
    if (node->flags().testFlag(Qt::ItemNeverHasChildren))
        return;
    RemoveChildren(node);
    if (!m_Session)
        return;
    const QString path = GetNodePath(node);
    if (!m_Allowance.HasRoom()) {
        TracePassedOver(TreeTrace, path, QStringLiteral("the tree holds as much as it may"));
        AddNode(
            node,
            CreateDamagedEntry(BeyondTheLimitText(), QCoreApplication::translate("ProjectTree", BeyondTheLimitWhy)));
        return;
    }
    const std::optional<Listing> listing = ReadSubprojects(*m_Session, path);
    // On a failure the node stays without children but keeps its button, so that collapsing
    // and expanding it again retries.
    if (!listing)
        return;
    const std::size_t listingCost = TreeAllowance::ListingCost(listing->Entries, static_cast<std::size_t>(path.size()));
    node->setData(0, ListedRole, QVariant::fromValue(listingCost));
    m_Allowance.Take(listingCost);
    for (const Subproject& subproject : listing->Subprojects) {
        if (IsOnPath(node, subproject.Physical)) {
            TracePassedOver(TreeTrace,
                            (path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/')) + subproject.Name,
                            QStringLiteral("the project %1 lies on its own path").arg(subproject.Physical));
            AddNode(node,
                    CreateDamagedEntry(ListedBelowItselfText(subproject.Name),
                                       QCoreApplication::translate("ProjectTree", ListedBelowItselfWhy)));
            continue;
        }
        if (!m_Allowance.HasRoom()) {
            TracePassedOver(TreeTrace, path, QStringLiteral("the tree holds as much as it may"));
            AddNode(node,
                    CreateDamagedEntry(BeyondTheLimitText(),
                                       QCoreApplication::translate("ProjectTree", BeyondTheLimitWhy)));
            break;
        }
        AddNode(node, CreateNode(subproject.Name, subproject.Physical));
    }
    if (listing->Subprojects.empty())
        node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
}

void ProjectTree::OnItemCollapsed(QTreeWidgetItem* node)
{
    // As the platform's tree does, a selection hidden by the collapse moves to the collapsed
    // node, so that the selected project is always the one the user sees.
    const QList<QTreeWidgetItem*> selected = selectedItems();
    if (selected.isEmpty())
        return;
    for (const QTreeWidgetItem* ancestor = selected.first()->parent(); ancestor != nullptr;
         ancestor = ancestor->parent()) {
        if (ancestor == node) {
            setCurrentItem(node);
            return;
        }
    }
}

} // namespace qm::sourcesafe
