// SPDX-License-Identifier: MIT
#include "benchmarks/Sha256Cost.h"

#include "cli/Sha256.h"

#include <QByteArray>
#include <QElapsedTimer>

#include <algorithm>

namespace qm::benchmarks {

// Feeds one reused buffer of 1,048,576 bytes until the count is used up, cutting the last piece
// short, and finishes the digest within the timed span: 2,500,000 bytes make two whole pieces and
// one of 402,848.
double Sha256Milliseconds(double bytes)
{
    const QByteArray piece(1 << 20, 'q');
    cli::Sha256 digest;
    QElapsedTimer timer;
    timer.start();
    for (double left = bytes; left > 0; left -= static_cast<double>(piece.size()))
        digest.Add(
            QByteArrayView(piece).first(static_cast<qsizetype>(std::min(left, static_cast<double>(piece.size())))));
    digest.HexDigest();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

} // namespace qm::benchmarks
