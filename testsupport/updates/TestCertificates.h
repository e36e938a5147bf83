#pragma once

#include <QByteArray>
#include <QSslCertificate>
#include <QSslKey>

// A certificate authority and a server certificate for 127.0.0.1, ::1 and
// localhost, made fresh for each test run, so loopback https needs no files
// and trusts nothing beyond the test.
class TestCertificates
{
public:
    TestCertificates();

    bool isValid() const { return !m_authority.isNull() && !m_server.isNull() && !m_serverKey.isNull(); }
    const QSslCertificate& authority() const { return m_authority; }
    const QSslCertificate& server() const { return m_server; }
    const QSslKey& serverKey() const { return m_serverKey; }

private:
    QSslCertificate m_authority;
    QSslCertificate m_server;
    QSslKey m_serverKey;
};
