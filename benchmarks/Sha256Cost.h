// SPDX-License-Identifier: MIT
// What SHA-256 alone costs over a number of bytes, for the figures that set the dump's hashing
// against it.
#pragma once

namespace qm::benchmarks {

// Milliseconds that SHA-256 (OpenSSL's, as the dump uses it) takes over that many bytes, fed in
// pieces of a megabyte.
double Sha256Milliseconds(double bytes);

} // namespace qm::benchmarks
