// SPDX-License-Identifier: MIT
// CountLine: the count line under the results list once a report is over. While the rows answer
// the database selected and the query stored it reads as during the run, "Files Found: 655";
// when either has changed since, it says where the rows came from, "655 versions found in medium
// by the previous query"; and after a run that was stopped it says so, until the next run.
// While a filter hides rows it says how many are shown: "12 of 655 versions shown".
#pragma once

#include <QString>

#include <optional>

namespace qm::app {

struct CountLine
{
    int RowCount = 0;
    // The rows a filter shows, when one is set.
    std::optional<int> ShownCount;
    // The run that found the rows was stopped before its walk ended.
    bool Stopped = false;
    // The rows came from another database than the one now selected: its name, the folder of
    // its srcsafe.ini.
    bool OtherDatabase = false;
    QString DatabaseName;
    // The stored query is no longer the one the rows were found by.
    bool OtherQuery = false;

    QString Text() const;
    // The name a database goes by in the count line: the folder that holds its srcsafe.ini.
    static QString DatabaseNameOf(const QString& iniPath);
};

} // namespace qm::app
