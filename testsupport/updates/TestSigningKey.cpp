/*
 * Holds a fresh Ed25519 key pair and gives out its public key and signatures as base64. If key
 * creation or an OpenSSL call fails, the results are empty arrays.
 */
#include "testsupport/updates/TestSigningKey.h"

#include <openssl/evp.h>

TestSigningKey::TestSigningKey()
    : m_key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"))
{
}

// EVP_PKEY_free accepts null, so a failed key needs no check.
TestSigningKey::~TestSigningKey() { EVP_PKEY_free(m_key); }

QByteArray TestSigningKey::publicKeyBase64() const
{
    QByteArray raw(32, '\0');
    // Passed in as the room available and returned as the length written.
    size_t size = raw.size();
    if (!m_key || EVP_PKEY_get_raw_public_key(m_key, reinterpret_cast<unsigned char*>(raw.data()), &size) != 1)
        return {};
    raw.truncate(qsizetype(size));
    return raw.toBase64();
}

QByteArray TestSigningKey::sign(const QByteArray& message) const
{
    QByteArray signature(64, '\0');
    size_t size = signature.size();
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    // No digest is named because Ed25519 does its own hashing, and it signs the whole message in
    // one call.
    const bool signed_ = context && m_key && EVP_DigestSignInit(context, nullptr, nullptr, nullptr, m_key) == 1
        && EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &size,
                          reinterpret_cast<const unsigned char*>(message.constData()), size_t(message.size()))
            == 1;
    EVP_MD_CTX_free(context);
    if (!signed_)
        return {};
    signature.truncate(qsizetype(size));
    return signature.toBase64();
}
