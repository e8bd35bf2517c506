#pragma once
// TLS for tests on loopback: a self-signed certificate for 127.0.0.1, made
// with OpenSSL at run time, and a scope in which the process trusts it. The
// client under test checks certificates as it always does; it simply has one
// more trusted root while the scope lives.
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>

namespace lk::test {

struct LoopbackTls {
  QSslCertificate certificate;
  QSslKey privateKey;

  // The server side: this certificate and key.
  QSslConfiguration serverConfiguration() const;
};

// Made once per process (key generation is slow under the sanitizers).
const LoopbackTls& loopbackTls();

// Adds the loopback certificate to the default configuration's roots;
// restores the previous default when it goes.
class TrustLoopbackTls {
 public:
  TrustLoopbackTls();
  ~TrustLoopbackTls();
  TrustLoopbackTls(const TrustLoopbackTls&) = delete;
  TrustLoopbackTls& operator=(const TrustLoopbackTls&) = delete;

 private:
  QSslConfiguration saved_;
};

}  // namespace lk::test
