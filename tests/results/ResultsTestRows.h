// SPDX-License-Identifier: MIT
// Result rows for the tests of the results list, made from a few values per row.
#pragma once

#include "results/ResultsStore.h"
#include "results/VersionRecord.h"

#include <QString>

namespace qm::test {

// Turns rows written as plain literals into the records a results store holds. A TestRow carries
// UTF-8 texts and an OLE day number; RecordOf converts it into a record, and AppendRows adds such
// records to a store in the order given.
struct TestRow
{
    const char* Name;
    const char* Path;
    int VersionNumber;
    const char* Label;
    const char* User;
    double Date;
    const char* Comment;
    results::ActionKind Kind;
};

inline results::VersionRecord RecordOf(const TestRow& row)
{
    results::VersionRecord record;
    record.Name = QString::fromUtf8(row.Name);
    record.Path = QString::fromUtf8(row.Path);
    record.VersionNumber = row.VersionNumber;
    record.Label = QString::fromUtf8(row.Label);
    record.User = QString::fromUtf8(row.User);
    record.Moment = OleDate(row.Date);
    // Date is derived from Moment, so a row cannot state two different days.
    record.Date = record.Moment.DatePart();
    record.Comment = QString::fromUtf8(row.Comment);
    record.Kind = row.Kind;
    return record;
}

template <typename Rows> void AppendRows(results::ResultsStore& store, const Rows& rows)
{
    for (const TestRow& row : rows)
        store.AppendRow(RecordOf(row));
}

} // namespace qm::test
