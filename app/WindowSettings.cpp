// SPDX-License-Identifier: MIT
#include "app/WindowSettings.h"

#include "app/WindowPlacement.h"
#include "common/SettingsStore.h"

namespace qm::app {

WindowSettings WindowSettings::Read(const SettingsStore& store, int columnCount)
{
    WindowSettings settings;
    const int topLeft = store.GetInt(Setting::TopLeft);
    const int bottomRight = store.GetInt(Setting::BottomRight);
    // Both values are needed for a rectangle; if either is missing, the geometry stays unset.
    if (topLeft != NoPlacement && bottomRight != NoPlacement)
        settings.NormalGeometry = UnpackRect(topLeft, bottomRight);

    settings.SourceSafeExplorerPath = store.GetString(Setting::VSSPath);
    settings.DatabasePath = store.GetString(Setting::Database);
    settings.UserName = store.FindString(Setting::Username);
    settings.Recursive = store.GetInt(Setting::Recursive) != 0;
    settings.IgnoreDeleted = store.GetInt(Setting::IgnoreDeleted) != 0;

    // Numbers beyond the last stored value name nothing, so a damaged count cannot keep the
    // start-up reading.
    const int databaseCount =
        qMin(store.GetInt(Setting::DatabaseCount), store.LastStoredNumber(Setting::RememberedDatabase));
    // A count of 5000 with 3 as the last stored number reads three entries, and a negative count
    // reads none. Each number gets an entry even if its path is empty, so index + 1 remains the
    // stored number.
    for (int number = 1; number <= databaseCount; ++number)
        settings.Databases.push_back({store.GetString(Setting::RememberedDatabase, number),
                                      store.GetString(Setting::RememberedDatabaseEncoding, number)});

    // Widths are stored by column position, so they are used only for a table with the same number
    // of columns; otherwise the list stays empty.
    if (store.GetInt(Setting::ColumnCount) == columnCount) {
        for (int column = 0; column < columnCount; ++column)
            settings.ColumnWidths.push_back(store.FindInt(Setting::ColumnWidth, column));
    }

    settings.SortColumn = store.GetInt(Setting::SortColumn);
    settings.SortAscending = store.GetInt(Setting::SortAscending) != 0;
    return settings;
}

void WindowSettings::Write(SettingsStore& store) const
{
    if (NormalGeometry) {
        const auto [topLeft, bottomRight] = PackRect(*NormalGeometry);
        store.WriteInt(Setting::TopLeft, topLeft);
        store.WriteInt(Setting::BottomRight, bottomRight);
    }

    store.WriteString(Setting::VSSPath, SourceSafeExplorerPath);
    store.WriteString(Setting::Database, DatabasePath);
    if (UserName)
        store.WriteString(Setting::Username, *UserName);
    store.WriteInt(Setting::Recursive, Recursive ? 1 : 0);
    store.WriteInt(Setting::IgnoreDeleted, IgnoreDeleted ? 1 : 0);

    // The count includes entries without a path, which the loop skips but does not renumber: with
    // the second of three empty, numbers 1 and 3 are written and the count is 3.
    store.WriteInt(Setting::DatabaseCount, static_cast<int>(Databases.size()));
    for (std::size_t index = 0; index < Databases.size(); ++index) {
        const Database& database = Databases[index];
        if (database.Path.isEmpty())
            continue;
        const int number = static_cast<int>(index) + 1;
        store.WriteString(Setting::RememberedDatabase, database.Path, number);
        store.WriteString(Setting::RememberedDatabaseEncoding, database.CodePage, number);
    }

    // An empty list stores a count of 0, so a later Read for a table that has columns ignores any
    // widths still in the store.
    store.WriteInt(Setting::ColumnCount, static_cast<int>(ColumnWidths.size()));
    for (std::size_t column = 0; column < ColumnWidths.size(); ++column) {
        if (const std::optional<int>& width = ColumnWidths[column])
            store.WriteInt(Setting::ColumnWidth, *width, static_cast<int>(column));
    }

    store.WriteInt(Setting::SortColumn, SortColumn);
    store.WriteInt(Setting::SortAscending, SortAscending ? 1 : 0);
}

} // namespace qm::app
