// SPDX-License-Identifier: MIT
// The content digest of quillmark-dump: the standard's test vectors, whole or in pieces, and one
// digest after another from the same object.
#include "cli/Sha256.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qm::test {
namespace {

TEST(Sha256Test, GivesTheStandardsDigestsWholeOrInPieces)
{
    struct Row
    {
        QByteArray Bytes;
        qsizetype Piece; // the size of the pieces it is added in
        const char* Digest;
    };
    const Row rows[] = {
        {QByteArray(), 1, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {QByteArray("abc"), 3, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {QByteArray("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
         7,
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {QByteArray(1000000, 'a'), 4093, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    cli::Sha256 digest;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Digest);
        for (qsizetype at = 0; at < row.Bytes.size(); at += row.Piece)
            digest.Add(QByteArrayView(row.Bytes).sliced(at, std::min(row.Piece, row.Bytes.size() - at)));
        EXPECT_EQ(digest.HexDigest(), QByteArray(row.Digest));
    }
}

} // namespace
} // namespace qm::test
