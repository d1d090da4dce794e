// SPDX-License-Identifier: MIT
// Small databases built the way an attacker would build them, one per way in which a crafted or
// damaged database once crashed, hung or exhausted the tools above the engine. Each also holds
// one healthy file, ok.txt at the root, which must still read whatever the rest holds.
#pragma once

#include "tests/support/HandMadeDatabase.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qm::test {

struct HostileCase
{
    const char* Name;
    std::function<void(HandMadeDatabase&)> Build;
    // The dump's status, and the item (or one of its versions) that must carry an error naming
    // ErrorText; with DamagedPath empty, one of the dump's warnings must name it (ErrorText
    // nullptr: nothing is damaged).
    int DumpStatus;
    std::string DamagedPath;
    const char* ErrorText;
    // More to check in the lines of an all-versions report, where the case needs it.
    std::function<void(const QStringList& rows)> CheckReport = {};
    // What the report's developers' trace must name, where the report passes the damage over.
    const char* ReportTraceText = nullptr;
};

const std::vector<HostileCase>& HostileCases();

// The case's name as a test name: its index and the letters and digits of its Name.
std::string HostileCaseName(const testing::TestParamInfo<HostileCase>& param);

// The database of a case, with ok.txt, written into folder; the srcsafe.ini path.
std::filesystem::path WriteHostileDatabase(const HostileCase& hostile, const std::filesystem::path& folder);

} // namespace qm::test
