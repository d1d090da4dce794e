#include "sourcesafe/ProjectTree.h"

#include "sourcesafe/FailureTrace.h"
#include "sourcesafe/ItemPaths.h"
#include "sourcesafe/SourceSafeItems.h"

#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QStringList>

#include <exception>
#include <optional>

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

// The names of a project's subprojects in the database's order, deleted ones and files left
// out; nullopt when the database fails to answer.
static std::optional<QStringList> ReadSubprojectNames(const SourceSafeSession& session, const QString& projectPath)
{
    try {
        // A project path followed by "/" names the project itself ("$//" the root).
        const auto project = session.GetItem(projectPath + QLatin1Char('/'), false);
        if (!project)
            return std::nullopt;
        const auto children = project->GetChildren(false);
        if (!children)
            return std::nullopt;
        QStringList names;
        for (int n = 1; n <= children->Count(); ++n) {
            const SourceSafeItem& child = children->ChildAt(n);
            // A node's path is made of the names of the nodes above it, so a name that is no part
            // of a path would make the node stand for another project.
            if (child.ItemType() != SourceSafeItem::Project || !IsPathPart(child.Name()))
                continue;
            const auto item = session.GetItem(child.ItemPath(), false);
            if (item && item->ItemType() == SourceSafeItem::Project)
                names.append(item->Name());
        }
        return names;
    } catch (const std::exception& failure) {
        // The engine's failures are SourceSafeErrors; anything else from below is treated the
        // same, so that no exception reaches Qt's event loop.
        TraceFailure(TreeTrace, projectPath, failure);
        return std::nullopt;
    }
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
    try {
        session = m_Factory();
        if (!session)
            return false;
        session->SetCodePage(codePage);
        session->OpenDatabase(iniPath, userName, password);
        if (!session->GetItem(QStringLiteral("$/"), false))
            return false;
        warnings = session->Warnings();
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
    clear();
    QTreeWidgetItem* root = CreateNode(QStringLiteral("$"));
    addTopLevelItem(root);
    // Expanding reads the root's subprojects at once.
    root->setExpanded(true);
    viewport()->repaint();
    return true;
}

void ProjectTree::DisconnectDatabase()
{
    m_Session.reset();
    m_Warnings.clear();
    clear();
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

QTreeWidgetItem* ProjectTree::CreateNode(const QString& name) const
{
    auto* node = new QTreeWidgetItem(QStringList(name));
    node->setIcon(0, m_FolderIcon);
    node->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    // Subprojects are known only once the node is expanded.
    node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return node;
}

void ProjectTree::OnItemExpanded(QTreeWidgetItem* node)
{
    qDeleteAll(node->takeChildren());
    if (!m_Session)
        return;
    const std::optional<QStringList> names = ReadSubprojectNames(*m_Session, GetNodePath(node));
    // On a failure the node stays without children but keeps its button, so that collapsing
    // and expanding it again retries.
    if (!names)
        return;
    for (const QString& name : *names)
        node->addChild(CreateNode(name));
    if (names->isEmpty())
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
