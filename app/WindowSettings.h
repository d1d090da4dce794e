// SPDX-License-Identifier: MIT
// WindowSettings: what the main window keeps between runs (its normal rectangle, the fields it
// remembers, the remembered databases, the results list's columns and sort), read from and
// written to the store by key. It holds no widget: the window applies the values to its controls
// at start-up and collects them from there when it closes.
#pragma once

#include <QRect>
#include <QString>

#include <optional>
#include <vector>

namespace qm {
class SettingsStore;
}

namespace qm::app {

struct WindowSettings
{
    struct Database
    {
        QString Path;
        QString CodePage;
    };

    // A value held as nothing is not stored: the window keeps what it has, and it is not written.
    std::optional<QRect> NormalGeometry;
    QString SourceSafeExplorerPath;
    QString DatabasePath;
    std::optional<QString> UserName;
    bool Recursive = false;
    bool IgnoreDeleted = false;
    // The databases list in its order; an entry with an empty path keeps its number, unwritten.
    std::vector<Database> Databases;
    // By column; nothing keeps the column's present width.
    std::vector<std::optional<int>> ColumnWidths;
    int SortColumn = 0;
    bool SortAscending = false;

    // columnCount: the results list's. Widths stored for another count of columns are not read.
    static WindowSettings Read(const SettingsStore& store, int columnCount);
    void Write(SettingsStore& store) const;
};

} // namespace qm::app
