// SPDX-License-Identifier: MIT
#include "cli/Sha256.h"

#include <openssl/evp.h>
#include <stdexcept>

namespace qm::cli {

// Fetched once: an implicit fetch at every start would cost more than hashing a small file.
static const EVP_MD* Algorithm()
{
    // The pointer is kept for the life of the process and shared by every Sha256, so nothing frees
    // it. A failed fetch is kept too: each later call throws again without another try.
    static EVP_MD* const algorithm = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    if (algorithm == nullptr)
        throw std::runtime_error("libcrypto offers no SHA-256");
    return algorithm;
}

Sha256::Sha256() : m_Context(EVP_MD_CTX_new())
{
    if (m_Context == nullptr)
        throw std::bad_alloc();
    Start();
}

Sha256::~Sha256()
{
    EVP_MD_CTX_free(m_Context);
}

void Sha256::Start()
{
    // Initialising the same context again drops whatever it had taken, so one object can serve
    // many digests.
    if (EVP_DigestInit_ex2(m_Context, Algorithm(), nullptr) != 1)
        throw std::runtime_error("SHA-256 cannot start");
}

void Sha256::Add(QByteArrayView bytes)
{
    if (EVP_DigestUpdate(m_Context, bytes.data(), static_cast<std::size_t>(bytes.size())) != 1)
        throw std::runtime_error("SHA-256 cannot take more bytes");
}

QByteArray Sha256::HexDigest()
{
    // The buffer has room for libcrypto's longest digest. SHA-256 fills 32 bytes and sets length
    // to 32, which toHex doubles to 64 digits.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(m_Context, digest, &length) != 1)
        throw std::runtime_error("SHA-256 cannot finish");
    // A finished context takes no more bytes until it is initialised again. The digest is already
    // in the local buffer, so restarting does not touch it.
    Start();
    return QByteArray(reinterpret_cast<const char*>(digest), static_cast<qsizetype>(length)).toHex();
}

} // namespace qm::cli
