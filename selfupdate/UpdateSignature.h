#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Ed25519 signatures over an update. What is signed binds the version to
// the file, so an old signed file can never pass as a newer version.
namespace UpdateSignature {

// "quillmarsh-update\n" + version + "\n" + SHA-256 in lowercase hex + "\n" + length.
QByteArray message(const QString& version, const QByteArray& sha256, qint64 length);

// The raw 32-byte key from its base64 form; none when it is anything else.
std::optional<QByteArray> publicKey(const QByteArray& base64);

// Whether `signature` (64 raw bytes) is the key's signature of `message`.
bool verify(const QByteArray& publicKey, const QByteArray& message, const QByteArray& signature);

} // namespace UpdateSignature
