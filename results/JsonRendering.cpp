#include "results/JsonRendering.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace qm::results {

namespace {

// The name of a kind's value, its names given in the order of its values; null for a stored
// value out of range.
template <typename Kind> QJsonValue NameOf(Kind kind, std::initializer_list<const char*> names)
{
    const int value = static_cast<int>(kind);
    if (value < 0 || value >= static_cast<int>(names.size()))
        return QJsonValue::Null;
    return QString::fromUtf8(*(names.begin() + value));
}

QJsonValue BoundValue(bool isLabel, const QString& label, const OleDate& date)
{
    if (isLabel)
        return label;
    const QString text = IsoDateTimeText(date);
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

QJsonObject QueryObject(const ReportDescription& description)
{
    const query::QueryDefinition& query = description.Query;
    QJsonObject object;
    object[QStringLiteral("summary")] = description.Summary;
    object[QStringLiteral("find")] = NameOf(query.FindFilter, {"last", "all", "label", "comment"});
    object[QStringLiteral("match")] = query.MatchLabel;
    object[QStringLiteral("by")] = NameOf(query.UserFilter, {"anyone", "me", "user"});
    object[QStringLiteral("byUser")] =
        query.UserFilter == query::UserKind::AnotherCoder ? QJsonValue(query.OtherUser) : QJsonValue(QJsonValue::Null);
    object[QStringLiteral("window")] = NameOf(query.DateFilter, {"after", "before", "between"});
    const bool labels = query.TypeFilter != query::BoundKind::Date;
    object[QStringLiteral("bounds")] = labels ? QStringLiteral("label") : QStringLiteral("date");
    QJsonValue after = QJsonValue::Null;
    QJsonValue before = QJsonValue::Null;
    switch (query.DateFilter) {
    case query::DateWindow::After:
        after = BoundValue(labels, query.AfterLabel, query.DateAfter);
        break;
    case query::DateWindow::Before:
        before = BoundValue(labels, query.BeforeLabel, query.DateBefore);
        break;
    case query::DateWindow::Between:
        after = BoundValue(labels, query.BetweenLabelAfter, query.DateBetweenAfter);
        before = BoundValue(labels, query.BetweenLabelBefore, query.DateBetweenBefore);
        break;
    default:
        break;
    }
    object[QStringLiteral("after")] = after;
    object[QStringLiteral("before")] = before;
    return object;
}

QJsonObject OptionsObject(const ReportDescription& description, const ResultsStore& store)
{
    QJsonObject object;
    object[QStringLiteral("recursive")] = description.Recursive;
    object[QStringLiteral("ignoreDeleted")] = description.IgnoreDeleted;
    const int column = store.SortColumn();
    object[QStringLiteral("sortColumn")] =
        column >= 0 && column < ColumnCount
            ? QJsonValue(QString::fromUtf8(ColumnKeys[static_cast<std::size_t>(column)]))
            : QJsonValue(QJsonValue::Null);
    object[QStringLiteral("sortAscending")] = store.SortAscending();
    return object;
}

QString ActionText(ActionKind kind)
{
    switch (kind) {
    case ActionKind::Created:
        return QStringLiteral("created");
    case ActionKind::CheckedIn:
        return QStringLiteral("checked in");
    case ActionKind::Labeled:
        return QStringLiteral("labeled");
    case ActionKind::DeletedItem:
        return QStringLiteral("deleted");
    case ActionKind::Other:
        break;
    }
    return QStringLiteral("other");
}

QJsonObject RowObject(const VersionRecord& record)
{
    const bool deleted = record.Kind == ActionKind::DeletedItem;
    const QString date = IsoDateTimeText(record.Moment);
    QJsonObject object;
    object[QStringLiteral("name")] = record.Name;
    object[QStringLiteral("path")] = record.Path;
    object[QStringLiteral("version")] = deleted ? QJsonValue(QJsonValue::Null) : QJsonValue(record.VersionNumber);
    object[QStringLiteral("label")] = record.Label;
    object[QStringLiteral("user")] = deleted ? QJsonValue(QJsonValue::Null) : QJsonValue(record.User);
    object[QStringLiteral("date")] = deleted || date.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(date);
    object[QStringLiteral("comment")] = record.Comment;
    object[QStringLiteral("action")] = ActionText(record.Kind);
    object[QStringLiteral("deleted")] = deleted;
    return object;
}

} // namespace

QString IsoDateTimeText(const OleDate& date)
{
    const QDate day = date.Date();
    const QTime time = date.Time();
    if (!day.isValid() || !time.isValid())
        return {};
    return day.toString(Qt::ISODate) + u'T' + time.toString(QStringLiteral("HH:mm:ss"));
}

QByteArray RenderJson(const ReportDescription& description, const ResultsStore& store, const std::vector<int>& rows)
{
    QJsonArray rowArray;
    for (int row : rows)
        rowArray.append(RowObject(store.Record(row)));
    QJsonObject document;
    document[QStringLiteral("format")] = QStringLiteral("quillmark-report/1");
    document[QStringLiteral("database")] = description.DatabasePath;
    document[QStringLiteral("project")] = description.ProjectPath;
    document[QStringLiteral("user")] = description.UserName;
    document[QStringLiteral("options")] = OptionsObject(description, store);
    document[QStringLiteral("query")] = QueryObject(description);
    document[QStringLiteral("rows")] = rowArray;
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

} // namespace qm::results
