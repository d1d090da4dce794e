// SPDX-License-Identifier: MIT
#include "common/SettingsStore.h"

#include "common/SettingsFileSync.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStringList>

namespace qm {

// Reads and writes settings through a QSettings that the caller owns and must keep alive. The Find
// methods give nothing for a missing or too long value, or for a number that does not convert, and
// the Get methods then fall back to the default. Writes change the QSettings and mark it unsaved
// until a Sync succeeds.
SettingsStore::SettingsStore(QSettings& settings, QString fileRefusal)
    : m_Settings(settings), m_FileRefusal(std::move(fileRefusal))
{
}

// A stored value that is too long to be read; a text with a comma reads back as a list.
static bool IsTooLong(const QVariant& value)
{
    // A list of several items has an empty toString, so it is joined again to measure it: "a" and
    // "b" count as 3.
    const qsizetype length =
        value.typeId() == QMetaType::QStringList ? value.toStringList().join(u',').size() : value.toString().size();
    return length > SettingsStore::MaxValueLength;
}

std::optional<int> SettingsStore::FindInt(Setting setting, int number) const
{
    const QVariant value = m_Settings.value(SettingPath(setting, number));
    bool ok = false;
    // A value that is too long leaves ok false and so counts as not found, like text that is no
    // number.
    const int found = IsTooLong(value) ? 0 : value.toInt(&ok);
    return ok ? std::optional<int>(found) : std::nullopt;
}

std::optional<QString> SettingsStore::FindString(Setting setting, int number) const
{
    const QVariant value = m_Settings.value(SettingPath(setting, number));
    // An empty text that was stored is valid and is returned, not replaced by the default.
    return value.isValid() && !IsTooLong(value) ? std::optional<QString>(value.toString()) : std::nullopt;
}

int SettingsStore::GetInt(Setting setting, int number) const
{
    return FindInt(setting, number).value_or(DefaultInt(setting));
}

QString SettingsStore::GetString(Setting setting, int number) const
{
    return FindString(setting, number).value_or(DefaultString(setting));
}

void SettingsStore::WriteInt(Setting setting, int value, int number)
{
    m_Unsaved = true;
    m_Settings.setValue(SettingPath(setting, number), value);
}

void SettingsStore::WriteString(Setting setting, const QString& value, int number)
{
    m_Unsaved = true;
    m_Settings.setValue(SettingPath(setting, number), value);
}

// The highest number among the stored keys of a numbered setting, 0 when there is none. The
// directive's name must contain "%1", where the number stands. Gaps do not matter: keys numbered 3
// and 12 give 12.
int SettingsStore::LastStoredNumber(Setting setting) const
{
    const SettingDirective& directive = DirectiveOf(setting);
    const QString name = QString::fromLatin1(directive.Name);
    const qsizetype marker = name.indexOf(QStringLiteral("%1"));
    const QString prefix = QString::fromLatin1(directive.Section) + QLatin1Char('/') + name.left(marker);
    const QString suffix = name.mid(marker + 2);
    int last = 0;
    for (const QString& key : m_Settings.allKeys()) {
        // The length test asks for at least one character between prefix and suffix, and keeps the
        // two from overlapping in a short key.
        if (!key.startsWith(prefix) || !key.endsWith(suffix) || key.size() <= prefix.size() + suffix.size())
            continue;
        bool isNumber = false;
        const int found = key.mid(prefix.size(), key.size() - prefix.size() - suffix.size()).toInt(&isNumber);
        if (isNumber)
            last = qMax(last, found);
    }
    return last;
}

// An empty text means there is nothing to report. A refused file is reported alone, before any
// value is measured.
QString SettingsStore::ReadProblem() const
{
    if (!m_FileRefusal.isEmpty())
        return QCoreApplication::translate(
                   "SettingsStore",
                   "Quillmark could not read its settings: %1.\n\nIt starts with the default settings, "
                   "and changes to them are not kept after it closes.")
            .arg(m_FileRefusal);
    QStringList tooLong;
    // Goes through all keys, not just known settings, so an unknown key with a long value is
    // listed too.
    for (const QString& key : m_Settings.allKeys()) {
        if (IsTooLong(m_Settings.value(key)))
            tooLong += key;
    }
    if (tooLong.isEmpty())
        return {};
    return QCoreApplication::translate(
               "SettingsStore",
               "Some settings in \"%1\" are longer than %2 characters and were not read: %3.\n\n"
               "Their defaults are used instead.")
        .arg(QDir::toNativeSeparators(m_Settings.fileName()))
        .arg(MaxValueLength)
        .arg(tooLong.join(QStringLiteral(", ")));
}

QString SettingsStore::Sync()
{
    QString failure = SyncSettingsFile(m_Settings);
    // After a failure the changes still count as unsaved, and a later Sync can try again.
    if (failure.isEmpty())
        m_Unsaved = false;
    return failure;
}

} // namespace qm
