// SPDX-License-Identifier: MIT
// OutputCheck: whether what a command wrote to its standard output reached it. Written bytes wait
// in buffers; a full disk or a closed pipe is first told when they are pushed out.
#pragma once

#include <QIODevice>

namespace qm::cli {

// Pushes the output out; when it (or any write before) failed, writes "program: cannot write the
// output: REASON" to the error and answers false. Outputs that are no file are taken as written.
bool OutputReached(QIODevice& output, QIODevice& error, const char* program);

} // namespace qm::cli
