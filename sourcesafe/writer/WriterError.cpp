// SPDX-License-Identifier: MIT
#include "sourcesafe/writer/WriterError.h"

namespace qm::writer {

WriterError::WriterError(const std::string& message) : std::runtime_error(message) {}

} // namespace qm::writer
