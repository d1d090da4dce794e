// SPDX-License-Identifier: MIT
#include "results/JsonRendering.h"

#include "common/JsonOutput.h"
#include "results/Rendering.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>
#include <string_view>

namespace qm::results {

namespace {

// The name of a kind's value, its names given in the order of its values; null for a stored
// value out of range.
template <typename Kind> QJsonValue NameOf(Kind kind, std::initializer_list<const char*> names)
{
    const int value = static_cast<int>(kind);
    // Both ends are checked before the value is used as an offset: four names cover 0 to 3, so a
    // stored 4 or -1 becomes null instead of reading outside the list.
    if (value < 0 || value >= static_cast<int>(names.size()))
        return QJsonValue::Null;
    return QString::fromUtf8(*(names.begin() + value));
}

QJsonValue BoundValue(bool isLabel, const QString& label, const OleDate& date)
{
    // An empty label stays an empty string, whereas a date without a valid day and time becomes
    // null.
    if (isLabel)
        return label;
    const QString text = IsoDateTimeText(date);
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

// The object has the same members for every query. What does not apply is null instead of being
// left out, so a reader can count on each key.
QJsonObject QueryObject(const ReportDescription& description)
{
    const query::QueryDefinition& query = description.Query;
    QJsonObject object;
    object[QStringLiteral("summary")] = description.Summary;
    object[QStringLiteral("find")] = NameOf(query.FindFilter, {"last", "all", "label", "comment"});
    object[QStringLiteral("match")] = query.MatchLabel;
    object[QStringLiteral("by")] = NameOf(query.UserFilter, {"anyone", "me", "user"});
    // The other user's name is given only when the query asks for one, so a name left over in the
    // definition does not appear with "anyone" or "me".
    object[QStringLiteral("byUser")] =
        query.UserFilter == query::UserKind::AnotherCoder ? QJsonValue(query.OtherUser) : QJsonValue(QJsonValue::Null);
    object[QStringLiteral("window")] = NameOf(query.DateFilter, {"after", "before", "between"});
    // Every kind of bound except Date is treated as a label.
    const bool labels = query.TypeFilter != query::BoundKind::Date;
    object[QStringLiteral("bounds")] = labels ? QStringLiteral("label") : QStringLiteral("date");
    // Both sides start as null, and the window fills in the ones it uses: "after" leaves "before"
    // null, and the other way round.
    QJsonValue after = QJsonValue::Null;
    QJsonValue before = QJsonValue::Null;
    switch (query.DateFilter) {
    case query::DateWindow::After:
        after = BoundValue(labels, query.AfterLabel, query.DateAfter);
        break;
    case query::DateWindow::Before:
        before = BoundValue(labels, query.BeforeLabel, query.DateBefore);
        break;
    // This window has fields of its own for both ends, so the bounds of the single-sided windows
    // must not be read here.
    case query::DateWindow::Between:
        after = BoundValue(labels, query.BetweenLabelAfter, query.DateBetweenAfter);
        before = BoundValue(labels, query.BetweenLabelBefore, query.DateBetweenBefore);
        break;
    // A stored value out of range leaves both bounds null, just as NameOf gives null for the
    // window itself.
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
    // The column is used as an index into ColumnKeys below, so it is checked first; -1, for
    // instance, gives null.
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
    // There is no default label, so a compiler that checks enumeration switches can point out a
    // kind added later. Other and values outside the enumeration end at the last return.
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

// Four spaces per level, as QJsonDocument indents.
void Indent(JsonOutput& json, int level)
{
    static constexpr std::string_view Spaces = "                        ";
    // Level 3 gives 12 spaces. substr stops at the end of Spaces, so levels deeper than it holds
    // are indented no further.
    json.Raw(Spaces.substr(0, 4 * static_cast<std::size_t>(level)));
}

void WriteValue(JsonOutput& json, const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        json.Raw("null");
        return;
    case QJsonValue::Bool:
        json.Boolean(value.toBool());
        return;
    case QJsonValue::String:
        json.String(value.toString());
        return;
    default:
        break;
    }
    // No other value heads the rows; should one be added, Qt writes it.
    const QByteArray written = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // The value was wrapped in an array to make it a document, so the first and last bytes are the
    // brackets: of "[12]", 4 bytes long, the 2 in the middle are written.
    json.Raw(std::string_view(written.constData() + 1, static_cast<std::size_t>(written.size() - 2)));
}

// Writes no comma before the name; separating the members is up to the caller, which WriteObject
// does with next and WriteRow by hand.
void WriteName(JsonOutput& json, int level, QStringView name)
{
    Indent(json, level);
    json.String(name);
    json.Raw(": ");
}

// An object's members in its (sorted) order at the given level, "rows" written by rows in its
// place among them.
void WriteObject(JsonOutput& json, const QJsonObject& object, int level, const std::function<void()>& rows = {})
{
    json.Raw("{\n");
    bool first = true;
    // The comma goes before each member except the first, so none is left hanging after the last
    // one, whichever that turns out to be.
    const auto next = [&] {
        if (!first)
            json.Raw(",\n");
        first = false;
    };
    const QString rowsName = QStringLiteral("rows");
    // Without a function for the rows nothing is pending, so the nested objects, written without
    // one, get no "rows" member.
    bool rowsWritten = !rows;
    for (auto member = object.begin(); member != object.end(); ++member) {
        // True at the first key that sorts after "rows". In the report that is "user", so the rows
        // land between "query" and "user".
        if (!rowsWritten && rowsName < member.key()) {
            next();
            WriteName(json, level + 1, rowsName);
            rows();
            rowsWritten = true;
        }
        next();
        WriteName(json, level + 1, member.key());
        if (member.value().isObject())
            WriteObject(json, member.value().toObject(), level + 1);
        else
            WriteValue(json, member.value());
    }
    // Reached with the rows still pending when no key sorts after "rows", or when the object is
    // empty.
    if (!rowsWritten) {
        next();
        WriteName(json, level + 1, rowsName);
        rows();
    }
    // The opening brace has already ended its line, so an object without members needs no further
    // line break.
    if (!first)
        json.Raw("\n");
    Indent(json, level);
    json.Raw("}");
}

// A row at level 2: its members in the sorted order QJsonObject keeps.
void WriteRow(JsonOutput& json, const ResultsStore& store, int row, const DateColumn& isoDates, QString& scratch)
{
    const ResultRow& numbers = store.RowNumbers(row);
    const bool deleted = numbers.Kind == ActionKind::DeletedItem;
    // ColumnTexts is dereferenced without a check, so this serves only columns that have stored
    // texts. The date and the version are taken from the row's numbers instead.
    const auto text = [&](Column column) {
        return store.ColumnTexts(static_cast<int>(column))->Text(store.TextIndex(row, static_cast<int>(column)));
    };
    json.Raw("        {\n");
    WriteName(json, 3, u"action");
    json.String(ActionText(numbers.Kind));
    json.Raw(",\n");
    WriteName(json, 3, u"comment");
    json.String(text(Column::Comment));
    json.Raw(",\n");
    WriteName(json, 3, u"date");
    // AppendText adds to what is there, so the last row's date must be cleared first. The string
    // is shared by all rows so that its memory can be used again.
    scratch.resize(0);
    // For a deleted file the string stays empty and null is written, the same as for a date that
    // yields no text.
    if (!deleted)
        isoDates.AppendText(OleDate(numbers.Moment, numbers.MomentStatus), scratch);
    if (scratch.isEmpty())
        json.Raw("null");
    else
        json.String(scratch);
    json.Raw(",\n");
    WriteName(json, 3, u"deleted");
    json.Boolean(deleted);
    json.Raw(",\n");
    WriteName(json, 3, u"label");
    json.String(text(Column::Label));
    json.Raw(",\n");
    WriteName(json, 3, u"name");
    json.String(text(Column::Name));
    json.Raw(",\n");
    WriteName(json, 3, u"path");
    json.String(text(Column::Path));
    json.Raw(",\n");
    WriteName(json, 3, u"user");
    // Null keeps a deleted file's row apart from one whose user name is merely empty. Its name,
    // path, label and comment are still written as stored.
    if (deleted)
        json.Raw("null");
    else
        json.String(text(Column::User));
    json.Raw(",\n");
    WriteName(json, 3, u"version");
    if (deleted)
        json.Raw("null");
    else
        json.Integer(numbers.VersionNumber);
    // The line ends without a comma or line break, because only WriteJson knows whether another
    // row follows.
    json.Raw("\n        }");
}

} // namespace

QString IsoDateTimeText(const OleDate& date)
{
    const QDate day = date.Date();
    const QTime time = date.Time();
    // One invalid half is enough for an empty text, which BoundValue turns into null.
    if (!day.isValid() || !time.isValid())
        return {};
    // Local form without a zone or fractions of a second: 5 March 2024, 14:07:09 becomes
    // "2024-03-05T14:07:09".
    return day.toString(Qt::ISODate) + u'T' + time.toString(QStringLiteral("HH:mm:ss"));
}

// The few members about the report are gathered in an object first, while the rows are written
// straight to the output when WriteObject reaches their place. So the rows are never held together
// as one JSON value, however many there are.
void WriteJson(const ReportDescription& description,
               const ResultsStore& store,
               const std::vector<int>& rows,
               QIODevice& output)
{
    QJsonObject document;
    document[QStringLiteral("format")] = QStringLiteral("quillmark-report/1");
    document[QStringLiteral("database")] = description.DatabasePath;
    document[QStringLiteral("project")] = description.ProjectPath;
    document[QStringLiteral("user")] = description.UserName;
    document[QStringLiteral("options")] = OptionsObject(description, store);
    document[QStringLiteral("query")] = QueryObject(description);
    JsonOutput json(output);
    const DateColumn isoDates(QLocale::c(), DateForm::Iso);
    QString scratch;
    // The callback writes only the value of "rows", since WriteObject has already written its
    // name. The array closes at level 1, in line with that name.
    WriteObject(json, document, 0, [&] {
        json.Raw("[\n");
        for (std::size_t index = 0; index < rows.size(); ++index) {
            WriteRow(json, store, rows[index], isoDates, scratch);
            // Of three rows, those at index 0 and 1 get a comma and the one at 2 does not. With no
            // rows the loop is skipped and the brackets stand on two lines with nothing between.
            json.Raw(index + 1 < rows.size() ? ",\n" : "\n");
        }
        Indent(json, 1);
        json.Raw("]");
    });
    json.Raw("\n");
    // Has to come after the last write, so that nothing is left in the JSON writer when the
    // function returns.
    json.Flush();
}

QByteArray RenderJson(const ReportDescription& description, const ResultsStore& store, const std::vector<int>& rows)
{
    // Gives the same bytes as WriteJson, collected in memory.
    return Rendered([&](QIODevice& output) { WriteJson(description, store, rows, output); });
}

} // namespace qm::results
