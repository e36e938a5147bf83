#pragma once

#include <QByteArray>

#include <memory>

typedef struct evp_pkey_st EVP_PKEY;

// An Ed25519 key pair made for one test run: it signs test updates, and its
// public half is what the test's updater is built with.
class TestSigningKey
{
public:
    TestSigningKey();
    ~TestSigningKey();

    bool isValid() const { return m_key != nullptr; }
    // The raw 32-byte public key, base64-encoded.
    QByteArray publicKeyBase64() const;
    // The 64-byte signature of `message`, base64-encoded.
    QByteArray sign(const QByteArray& message) const;

private:
    EVP_PKEY* m_key = nullptr;
};
