// SPDX-License-Identifier: MIT
// Sha256: a SHA-256 digest through OpenSSL's libcrypto, fed piece by piece, which uses the
// processor's SHA instructions where it has them.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

struct evp_md_ctx_st;

namespace qm::cli {

class Sha256
{
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void Add(QByteArrayView bytes);
    // The digest of everything added since the last one, as 64 lower-case hex digits; the next
    // Add starts a new digest.
    QByteArray HexDigest();

private:
    void Start();

    evp_md_ctx_st* m_Context;
};

} // namespace qm::cli
