/*
 * Builds the signed text of an update and checks Ed25519 signatures over it with OpenSSL. The
 * caller decodes the key with publicKey(), rebuilds the text with message() from the version,
 * digest and length it holds, and passes both to verify(). Nothing is kept between calls, and
 * failures come back as an empty optional or false.
 */
#include "selfupdate/UpdateSignature.h"

#include <openssl/evp.h>

#include <memory>

namespace UpdateSignature {

QByteArray message(const QString& version, const QByteArray& sha256, qint64 length)
{
    // The parts are joined by newlines with none at the end, so length 123 ends the text as "123".
    // Any changed byte here, even a trailing newline, invalidates existing signatures.
    return "quillmarsh-update\n" + version.toUtf8() + '\n' + sha256.toHex() + '\n' + QByteArray::number(length);
}

std::optional<QByteArray> publicKey(const QByteArray& base64)
{
    // Surrounding whitespace is trimmed, but a bad character inside aborts the decoding instead of
    // being skipped.
    const auto decoded = QByteArray::fromBase64Encoding(base64.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != 32)
        return std::nullopt;
    // A key OpenSSL refuses is no key either.
    EVP_PKEY* key = EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                                reinterpret_cast<const unsigned char*>(decoded.decoded.constData()), 32);
    if (!key)
        return std::nullopt;
    EVP_PKEY_free(key);
    return decoded.decoded;
}

bool verify(const QByteArray& publicKey, const QByteArray& message, const QByteArray& signature)
{
    // The sizes are checked first because OpenSSL is told to read 32 key bytes whatever the array
    // holds.
    if (publicKey.size() != 32 || signature.size() != 64)
        return false;
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                    reinterpret_cast<const unsigned char*>(publicKey.constData()), 32),
        &EVP_PKEY_free);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // The digest argument is null because Ed25519 does its own hashing; it also requires the
    // one-shot EVP_DigestVerify below.
    if (!key || !context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    // Only 1 means a match. OpenSSL can also return negative values for errors, which a plain
    // truth test would accept.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                            size_t(signature.size()), reinterpret_cast<const unsigned char*>(message.constData()),
                            size_t(message.size()))
        == 1;
}

} // namespace UpdateSignature
