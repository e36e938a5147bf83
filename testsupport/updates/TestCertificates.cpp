/*
 * Creates a self-signed authority and a server certificate signed by it, wholly in memory, and
 * hands them to Qt as PEM. The constructor works in a fixed order: keys, authority, server
 * certificate, conversion. A failed key, extension or signature returns early with the members
 * still null, which isValid reports. The OpenSSL objects are held by smart pointers, so every
 * return frees them.
 */
#include "testsupport/updates/TestCertificates.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace {

// The free function is part of the type, so the smart pointer need not store it.
template <typename T, void (*Free)(T*)>
struct Deleter
{
    void operator()(T* p) const { Free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using Bio = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;

Key makeKey()
{
    return Key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
}

bool addExtension(X509* certificate, X509* issuer, int nid, const char* value)
{
    // The context names issuer and subject, from which values such as "hash" and "keyid:always"
    // are worked out.
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension)
        return false;
    // X509_add_ext stores a copy, so the extension is freed here whether or not it was added; -1
    // appends it at the end.
    const bool added = X509_add_ext(certificate, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

// Valid from an hour ago for a day: the test never runs into either edge.
Certificate makeCertificate(EVP_PKEY* key, const char* commonName, long serial)
{
    Certificate certificate(X509_new());
    // The version field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), serial);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 24 * 3600);
    X509_set_pubkey(certificate.get(), key);
    // This name belongs to the certificate: adding to it edits the certificate in place, and it
    // must not be freed.
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    return certificate;
}

QByteArray certificatePem(X509* certificate)
{
    Bio bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(bio.get(), certificate);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    // The data pointer leads into the BIO's own buffer, so the bytes are copied before the BIO is
    // freed.
    return QByteArray(data, int(size));
}

QByteArray keyPem(EVP_PKEY* key)
{
    Bio bio(BIO_new(BIO_s_mem()));
    // No cipher is given, so the key is written unencrypted and can be loaded without a
    // passphrase.
    PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, int(size));
}

} // namespace

TestCertificates::TestCertificates()
{
    const Key authorityKey = makeKey();
    const Key serverKey = makeKey();
    if (!authorityKey || !serverKey)
        return;

    const Certificate authority = makeCertificate(authorityKey.get(), "Quillmarsh Test Authority", 1);
    // Issuer and subject are the same, as in any root certificate.
    X509_set_issuer_name(authority.get(), X509_get_subject_name(authority.get()));
    // Signing comes last because the signature covers the extensions; one added later would break
    // it.
    if (!addExtension(authority.get(), authority.get(), NID_basic_constraints, "critical,CA:TRUE")
        || !addExtension(authority.get(), authority.get(), NID_key_usage, "critical,keyCertSign,cRLSign")
        || !addExtension(authority.get(), authority.get(), NID_subject_key_identifier, "hash")
        || X509_sign(authority.get(), authorityKey.get(), EVP_sha256()) == 0)
        return;

    const Certificate server = makeCertificate(serverKey.get(), "localhost", 2);
    X509_set_issuer_name(server.get(), X509_get_subject_name(authority.get()));
    // The authority must already have its subject key identifier, which the authority key
    // identifier here refers to. Clients check the host against the alternative names, so the name
    // and both addresses are listed; "IP:::1" is "IP:" followed by "::1".
    if (!addExtension(server.get(), authority.get(), NID_basic_constraints, "critical,CA:FALSE")
        || !addExtension(server.get(), authority.get(), NID_ext_key_usage, "serverAuth")
        || !addExtension(server.get(), authority.get(), NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1,IP:::1")
        || !addExtension(server.get(), authority.get(), NID_authority_key_identifier, "keyid:always")
        || X509_sign(server.get(), authorityKey.get(), EVP_sha256()) == 0)
        return;

    m_authority = QSslCertificate(certificatePem(authority.get()), QSsl::Pem);
    m_server = QSslCertificate(certificatePem(server.get()), QSsl::Pem);
    m_serverKey = QSslKey(keyPem(serverKey.get()), QSsl::Ec, QSsl::Pem);
}
