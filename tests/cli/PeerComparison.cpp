// SPDX-License-Identifier: MIT
#include "tests/cli/PeerComparison.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <algorithm>
#include <tuple>
#include <vector>

namespace qm::test {

namespace {

// One version the dump must hold for an item, with what it is checked against.
struct ExpectedVersion
{
    // The version as the peer wrote it; for an inherited label, the label's own object with the
    // version number and hash of the version it covers. CompareVersion checks just the fields
    // present here, so a field the peer leaves out is not compared.
    QJsonObject Fields;
    // Kept apart from Fields because the dump words its actions differently: this name is turned
    // into leading words and keywords, never compared for equality.
    QString PeerAction;
    QString LabelSource; // the project whose label this is, when it is inherited
};

} // namespace

// The root is written with its closing slash and other projects without one, so "$/a/b" gives
// "$/a" but "$/a" gives "$/". The root itself, and a path that does not start with "$/", give an
// empty string, which is what ends the loops that climb from an item to the root.
static QString ParentPath(const QString& path)
{
    if (path == QStringLiteral("$/") || !path.startsWith(QStringLiteral("$/")))
        return QString();
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 1 ? QStringLiteral("$/") : path.left(slash);
}

// A JSON value as it would be printed, so that line ends and blanks inside texts stay visible.
static QString Show(const QJsonValue& value)
{
    // An undefined value put into an array would print as null, and a field that is not there
    // could no longer be told from one that is null.
    if (value.isUndefined())
        return QStringLiteral("(absent)");
    // A JSON document holds an array or an object, not a bare value, so the value is wrapped in an
    // array and the two brackets are cut off again.
    QJsonArray wrapper{value};
    QString text = QString::fromUtf8(QJsonDocument(wrapper).toJson(QJsonDocument::Compact));
    return text.mid(1, text.size() - 2);
}

// Starts each difference line of a version, for example: $/Web/a.txt v2 (label "Build 1" of $/).
// The part in brackets tells an inherited label from the version it covers, as both carry the same
// number.
static QString VersionTag(const QString& path, const ExpectedVersion& expected)
{
    QString tag = path + QStringLiteral(" v%1").arg(expected.Fields.value(QStringLiteral("version")).toInt());
    if (!expected.LabelSource.isEmpty())
        tag += QStringLiteral(" (label %1 of %2)")
                   .arg(Show(expected.Fields.value(QStringLiteral("label"))), expected.LabelSource);
    return tag;
}

// An action that is not in the table gives an empty string, on which CompareVersion leaves out the
// check of the leading words. The label is used for the action "Label" alone.
QString ActionWords(const QString& peerAction, const QString& label)
{
    static const QHash<QString, QString> words{
        {QStringLiteral("CreateProject"), QStringLiteral("Created")},
        {QStringLiteral("CreateFile"), QStringLiteral("Created")},
        {QStringLiteral("AddProject"), QStringLiteral("Added")},
        {QStringLiteral("AddFile"), QStringLiteral("Added")},
        {QStringLiteral("DeleteProject"), QStringLiteral("Deleted")},
        {QStringLiteral("DeleteFile"), QStringLiteral("Deleted")},
        {QStringLiteral("RecoverProject"), QStringLiteral("Recovered")},
        {QStringLiteral("RecoverFile"), QStringLiteral("Recovered")},
        {QStringLiteral("ShareFile"), QStringLiteral("Shared")},
        {QStringLiteral("CheckinFile"), QStringLiteral("Checked in $/")},
    };
    // The closing quote belongs to the expected start, so that the label "Build 1" is not
    // satisfied by a dump that shows "Build 10".
    if (peerAction == QStringLiteral("Label"))
        return QStringLiteral("Labeled '") + label + QStringLiteral("'");
    return words.value(peerAction);
}

// The report logic classifies versions by these words in the upper-cased action text, so each
// must appear in exactly the versions of its kind.
static QStringList CheckActionKeywords(const QString& action, const QString& peerAction)
{
    struct Keyword
    {
        const char* Text;
        QStringList PeerActions;
    };
    // An action that is in none of these lists, such as AddFile or ShareFile, must hold none of
    // the three words.
    static const Keyword keywords[] = {
        {"CREATED", {QStringLiteral("CreateProject"), QStringLiteral("CreateFile")}},
        {"CHECKED IN", {QStringLiteral("CheckinFile")}},
        {"LABELED", {QStringLiteral("Label")}},
    };
    QStringList problems;
    const QString upper = action.toUpper();
    for (const Keyword& keyword : keywords) {
        const bool wanted = keyword.PeerActions.contains(peerAction);
        // Wrong in both directions: a word that is missing from its own kind, and a word that
        // turns up in another kind.
        if (upper.contains(QLatin1String(keyword.Text)) != wanted)
            problems << QStringLiteral("action %1 %2 \"%3\" (peer action %4)")
                            .arg(Show(action),
                                 wanted ? QStringLiteral("lacks") : QStringLiteral("holds"),
                                 QLatin1String(keyword.Text),
                                 peerAction);
    }
    return problems;
}

// The peer's own versions of an item, newest first, with the labels of the projects above it
// placed among them by date: a label covers the item's newest version not after it, and a label
// older than the item's first version does not appear.
static std::vector<ExpectedVersion>
ExpectedVersions(const QString& path, const QJsonObject& item, const QHash<QString, QJsonObject>& peerItems)
{
    const QJsonArray own = item.value(QStringLiteral("versions")).toArray();
    struct Placed
    {
        // Index into the item's own versions, 0 being the newest; a label takes the index of the
        // version it covers.
        qsizetype Position;
        int Inherited; // 0 sorts a label before the own version at its position
        // Set for labels alone. No two own versions share a position, so the date decides just
        // between labels on the same version.
        QString Date;
        ExpectedVersion Version;
    };
    std::vector<Placed> placed;
    for (qsizetype i = 0; i < own.size(); ++i) {
        const QJsonObject version = own.at(i).toObject();
        placed.push_back({i, 1, QString(), {version, version.value(QStringLiteral("action")).toString(), QString()}});
    }
    // Climbs from the nearest project to the root: $/Web/site, $/Web, then $/ for
    // $/Web/site/page.htm. The root has no parent and so inherits nothing. A project the peer does
    // not list yields an empty array and adds no labels.
    for (QString project = ParentPath(path); !project.isEmpty(); project = ParentPath(project)) {
        const QJsonArray projectVersions = peerItems.value(project).value(QStringLiteral("versions")).toArray();
        for (const QJsonValue& value : projectVersions) {
            const QJsonObject label = value.toObject();
            if (label.value(QStringLiteral("action")).toString() != QStringLiteral("Label"))
                continue;
            const QString date = label.value(QStringLiteral("date")).toString();
            // Dates are compared as text, which needs one format that sorts in time order. With
            // own versions of 20 March, 12 March and 5 February, a label of 15 March passes index
            // 0 and stops at 1. A version of the very date of the label stops the search too and
            // counts as covered.
            qsizetype current = 0;
            while (current < own.size() && own.at(current).toObject().value(QStringLiteral("date")).toString() > date)
                ++current;
            // Reached as well when the item has no versions at all, where there is no element to
            // read below.
            if (current == own.size())
                continue;
            const QJsonObject covered = own.at(current).toObject();
            // User, date, comment and label text stay those of the label. Its own hash is removed
            // first, so that none is expected when the covered version has none.
            QJsonObject fields = label;
            fields.insert(QStringLiteral("version"), covered.value(QStringLiteral("version")));
            fields.remove(QStringLiteral("sha256"));
            if (covered.contains(QStringLiteral("sha256")))
                fields.insert(QStringLiteral("sha256"), covered.value(QStringLiteral("sha256")));
            placed.push_back({current, 0, date, {fields, QStringLiteral("Label"), project}});
        }
    }
    // The two dates stand on opposite sides, which sorts them descending while position and kind
    // ascend: the newest label comes first, then older ones, then the version they cover. Being
    // stable, the sort keeps labels of equal date in the order they were found, the nearest
    // project first.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return std::tie(a.Position, a.Inherited, b.Date) < std::tie(b.Position, b.Inherited, a.Date);
    });
    std::vector<ExpectedVersion> expected;
    for (Placed& entry : placed)
        expected.push_back(std::move(entry.Version));
    return expected;
}

// The number alone is not enough, since an inherited label repeats the number of the version it
// covers; the label text separates the two, as in v2 "Build 1" and v2 (absent).
static QString VersionKey(const QJsonObject& version)
{
    return QStringLiteral("v%1 %2")
        .arg(version.value(QStringLiteral("version")).toInt())
        .arg(Show(version.value(QStringLiteral("label"))));
}

static void
CompareVersion(const QString& tag, const ExpectedVersion& expected, const QJsonObject& got, QStringList& differences)
{
    static const char* const fields[] = {"user", "date", "comment", "label", "label_comment", "sha256"};
    for (const char* field : fields) {
        const QString name = QLatin1String(field);
        // The peer decides what is compared. The other way round, a field the peer has and the
        // dump lacks does count, and is shown as (absent).
        if (!expected.Fields.contains(name))
            continue;
        if (expected.Fields.value(name) != got.value(name))
            differences << QStringLiteral("%1 %2: peer %3, dump %4")
                               .arg(tag, name, Show(expected.Fields.value(name)), Show(got.value(name)));
    }
    const QString action = got.value(QStringLiteral("action")).toString();
    const QString words = ActionWords(expected.PeerAction, expected.Fields.value(QStringLiteral("label")).toString());
    if (!words.isEmpty() && !action.startsWith(words))
        differences << QStringLiteral("%1 action: peer %2 (shown as %3...), dump %4")
                           .arg(tag, expected.PeerAction, Show(words), Show(action));
    for (const QString& problem : CheckActionKeywords(action, expected.PeerAction))
        differences << tag + QStringLiteral(" ") + problem;
    // An error in the dump is a difference of its own, even where all the compared fields agree.
    if (got.contains(QStringLiteral("error")))
        differences << QStringLiteral("%1 error: %2").arg(tag, Show(got.value(QStringLiteral("error"))));
}

// Pairs the versions by key, compares each pair, then reports what is left over on either side,
// and last a wrong order. Pairing by key rather than by index keeps one missing version from
// making all the later ones differ.
static void CompareVersions(const QString& path,
                            const QJsonObject& peerItem,
                            const QJsonObject& dumpItem,
                            const QHash<QString, QJsonObject>& peerItems,
                            QStringList& differences)
{
    const std::vector<ExpectedVersion> expected = ExpectedVersions(path, peerItem, peerItems);
    const QJsonArray got = dumpItem.value(QStringLiteral("versions")).toArray();
    // Holds several indices per key, because projects at two levels may have given the same label
    // to the same version.
    QMultiHash<QString, qsizetype> byKey;
    for (qsizetype i = got.size() - 1; i >= 0; --i)
        byKey.insert(VersionKey(got.at(i).toObject()), i);
    std::vector<bool> used(static_cast<std::size_t>(got.size()), false);
    QStringList expectedOrder, matchedOrder;
    qsizetype previous = -1;
    bool inOrder = true;
    for (const ExpectedVersion& version : expected) {
        const QString key = VersionKey(version.Fields);
        expectedOrder << key;
        qsizetype index = -1;
        // Takes the lowest index not yet used, so versions with equal keys are paired in the
        // dump's order, whatever order the hash yields them in.
        for (auto it = byKey.find(key); it != byKey.end() && it.key() == key; ++it) {
            if (!used[static_cast<std::size_t>(*it)] && (index < 0 || *it < index))
                index = *it;
        }
        // Leaves the previous index as it is, so a missing version is not reported a second time
        // as a wrong order.
        if (index < 0) {
            differences << VersionTag(path, version) + QStringLiteral(": missing from the dump");
            continue;
        }
        used[static_cast<std::size_t>(index)] = true;
        // Matches at indices 0, 2, 1 fail at the last one, as 1 is not above 2; once false, it
        // stays false for the item.
        inOrder = inOrder && index > previous;
        previous = index;
        CompareVersion(VersionTag(path, version), version, got.at(index).toObject(), differences);
    }
    for (qsizetype i = 0; i < got.size(); ++i) {
        // Takes unmatched versions too, so the order message shows the dump's whole list.
        matchedOrder << VersionKey(got.at(i).toObject());
        if (!used[static_cast<std::size_t>(i)])
            differences << QStringLiteral("%1 %2: in the dump but not in the peer, action %3")
                               .arg(path,
                                    VersionKey(got.at(i).toObject()),
                                    Show(got.at(i).toObject().value(QStringLiteral("action"))));
    }
    if (!inOrder)
        differences << QStringLiteral("%1: versions in another order, peer [%2], dump [%3]")
                           .arg(
                               path, expectedOrder.join(QStringLiteral(", ")), matchedOrder.join(QStringLiteral(", ")));
}

// Sets make the order of the users and repeated names irrelevant. They are walked in no fixed
// order, hence the sort before returning.
static QStringList CompareUsers(const QJsonObject& peer, const QJsonObject& dump)
{
    QSet<QString> peerUsers, dumpUsers;
    for (const QJsonValue& user : peer.value(QStringLiteral("users")).toArray())
        peerUsers.insert(user.toString());
    for (const QJsonValue& user : dump.value(QStringLiteral("users")).toArray())
        dumpUsers.insert(user.toString());
    QStringList differences;
    for (const QString& user : peerUsers - dumpUsers)
        differences << QStringLiteral("users: %1 missing from the dump").arg(Show(user));
    for (const QString& user : dumpUsers - peerUsers)
        differences << QStringLiteral("users: %1 in the dump but not in the peer").arg(Show(user));
    differences.sort();
    return differences;
}

// The added slash keeps $/Website from counting as below $/Web. The root already ends in one, and
// a second slash would match no path.
static bool IsAtOrBelow(const QString& path, const QString& project)
{
    if (project == QStringLiteral("$/"))
        return path.startsWith(project);
    return path == project || path.startsWith(project + QLatin1Char('/'));
}

QStringList CompareWithPeer(const QJsonObject& peer, const QJsonObject& dump, const QString& project)
{
    QStringList differences = CompareUsers(peer, dump);
    // Holds the peer's items from outside the chosen project as well: labels are inherited from
    // projects above it, and the last loop needs to know such items.
    QHash<QString, QJsonObject> peerItems;
    for (const QJsonValue& value : peer.value(QStringLiteral("items")).toArray())
        peerItems.insert(value.toObject().value(QStringLiteral("path")).toString(), value.toObject());
    QHash<QString, QJsonObject> dumpItems;
    const QJsonArray dumpArray = dump.value(QStringLiteral("items")).toArray();
    for (const QJsonValue& value : dumpArray) {
        const QString path = value.toObject().value(QStringLiteral("path")).toString();
        // The later entry replaces the earlier one and is the one compared below.
        if (dumpItems.contains(path))
            differences << path + QStringLiteral(": listed twice in the dump");
        dumpItems.insert(path, value.toObject());
    }
    for (const QJsonValue& value : peer.value(QStringLiteral("items")).toArray()) {
        const QJsonObject peerItem = value.toObject();
        const QString path = peerItem.value(QStringLiteral("path")).toString();
        if (!IsAtOrBelow(path, project))
            continue;
        if (!dumpItems.contains(path)) {
            differences << path + QStringLiteral(": missing from the dump");
            continue;
        }
        const QJsonObject dumpItem = dumpItems.value(path);
        // A field absent on both sides is equal, but one that is absent on one side and false on
        // the other is a difference.
        for (const char* field : {"type", "deleted", "physical"}) {
            const QString name = QLatin1String(field);
            if (peerItem.value(name) != dumpItem.value(name))
                differences << QStringLiteral("%1 %2: peer %3, dump %4")
                                   .arg(path, name, Show(peerItem.value(name)), Show(dumpItem.value(name)));
        }
        if (dumpItem.contains(QStringLiteral("error")))
            differences << QStringLiteral("%1 error: %2").arg(path, Show(dumpItem.value(QStringLiteral("error"))));
        CompareVersions(path, peerItem, dumpItem, peerItems, differences);
    }
    // The other direction: items the dump should not hold. An item unknown to the peer and one
    // known but outside the project get different messages.
    for (const QJsonValue& value : dumpArray) {
        const QString path = value.toObject().value(QStringLiteral("path")).toString();
        if (!peerItems.contains(path))
            differences << path + QStringLiteral(": in the dump but not in the peer");
        else if (!IsAtOrBelow(path, project))
            differences << path + QStringLiteral(": in the dump but not below ") + project;
    }
    return differences;
}

QStringList CheckPreOrder(const QJsonObject& dump)
{
    QStringList problems;
    QStringList open; // the projects whose items may still follow, outermost first
    const QJsonArray items = dump.value(QStringLiteral("items")).toArray();
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QJsonObject item = items.at(i).toObject();
        const QString path = item.value(QStringLiteral("path")).toString();
        const QString parent = ParentPath(path);
        // Closes projects until the item's parent is the innermost open one. A project once left
        // is no longer open, so after $/a/x and $/b.txt an item $/a/y empties the list and is
        // reported.
        while (!open.isEmpty() && open.last() != parent)
            open.removeLast();
        // The first item is the project the walk starts from; every other one needs its parent open.
        if (i > 0 && open.isEmpty()) {
            problems << path + QStringLiteral(": not below the project listed before it");
            // Opens the item's whole chain again, outermost first, so that one misplaced item
            // gives one line and its siblings right after it give none.
            for (QString ancestor = parent; !ancestor.isEmpty(); ancestor = ParentPath(ancestor))
                open.prepend(ancestor);
        }
        if (item.value(QStringLiteral("type")).toString() == QStringLiteral("project"))
            open << path;
    }
    return problems;
}

} // namespace qm::test
