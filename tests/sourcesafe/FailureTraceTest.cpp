// SPDX-License-Identifier: MIT
// The line the developers' trace gives for a failure passed over: where, the code's name, the
// message, and the file and offset when the error knows them.
#include "sourcesafe/FailureTrace.h"
#include "sourcesafe/SourceSafeSession.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace qm::test {
namespace {

using engine::ErrorCode;
using sourcesafe::SourceSafeError;

TEST(FailureTraceTest, DescribesWhereTheCodeTheMessageAndThePlace)
{
    struct Row
    {
        const char* Name;
        SourceSafeError Error;
        const char* Expected;
    };
    const Row rows[] = {
        {"file and offset",
         SourceSafeError(ErrorCode::Corrupt, "record too short", "BAAAAAAA.A", 64),
         "$/Web: [corrupt] record too short (file BAAAAAAA.A at offset 64)"},
        {"file only",
         SourceSafeError(ErrorCode::MissingData, "no such file", "data/c/caaaaaaa"),
         "$/Web: [missing data] no such file (file data/c/caaaaaaa)"},
        {"neither",
         SourceSafeError(ErrorCode::NotFound, "no item at that path"),
         "$/Web: [not found] no item at that path"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(sourcesafe::DescribeFailure(QStringLiteral("$/Web"), row.Error), QString::fromUtf8(row.Expected));
    }
    EXPECT_EQ(sourcesafe::DescribeFailure(QStringLiteral("$/Web"), std::runtime_error("out of memory")),
              QStringLiteral("$/Web: out of memory"));
}

} // namespace
} // namespace qm::test
