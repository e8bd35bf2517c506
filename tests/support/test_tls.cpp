#include "tests/support/test_tls.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

namespace lk::test {

namespace {

template <typename T, void (*Free)(T*)>
using OpenSslPtr = std::unique_ptr<T, decltype([](T* p) { Free(p); })>;

QByteArray testTlsPem(int (*write)(BIO*, void*), void* object) {
  OpenSslPtr<BIO, BIO_free_all> bio(BIO_new(BIO_s_mem()));
  if (!bio || write(bio.get(), object) != 1) throw std::runtime_error("PEM encoding failed");
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio.get(), &data);
  return QByteArray(data, qsizetype(size));
}

void testTlsAddExtension(X509* cert, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
  OpenSslPtr<X509_EXTENSION, X509_EXTENSION_free> extension(
      X509V3_EXT_conf_nid(nullptr, &context, nid, value));
  if (!extension || X509_add_ext(cert, extension.get(), -1) != 1)
    throw std::runtime_error("certificate extension failed");
}

LoopbackTls makeLoopbackTls() {
  OpenSslPtr<EVP_PKEY, EVP_PKEY_free> key(EVP_EC_gen("prime256v1"));
  OpenSslPtr<X509, X509_free> cert(X509_new());
  if (!key || !cert) throw std::runtime_error("key generation failed");
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 7L * 24 * 3600);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                             0);
  X509_set_issuer_name(cert.get(), name);
  X509_set_pubkey(cert.get(), key.get());
  testTlsAddExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE");
  testTlsAddExtension(cert.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
  if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0) throw std::runtime_error("signing failed");

  LoopbackTls tls;
  tls.certificate = QSslCertificate(
      testTlsPem([](BIO* b, void* c) { return PEM_write_bio_X509(b, static_cast<X509*>(c)); }, cert.get()));
  tls.privateKey = QSslKey(testTlsPem(
                               [](BIO* b, void* k) {
                                 return PEM_write_bio_PrivateKey(b, static_cast<EVP_PKEY*>(k), nullptr, nullptr, 0,
                                                                 nullptr, nullptr);
                               },
                               key.get()),
                           QSsl::Ec);
  if (tls.certificate.isNull() || tls.privateKey.isNull()) throw std::runtime_error("Qt could not read the PEM");
  return tls;
}

}  // namespace

QSslConfiguration LoopbackTls::serverConfiguration() const {
  QSslConfiguration config = QSslConfiguration::defaultConfiguration();
  config.setLocalCertificate(certificate);
  config.setPrivateKey(privateKey);
  config.setPeerVerifyMode(QSslSocket::VerifyNone);  // clients show no certificate
  return config;
}

const LoopbackTls& loopbackTls() {
  static const LoopbackTls tls = makeLoopbackTls();
  return tls;
}

TrustLoopbackTls::TrustLoopbackTls() : saved_(QSslConfiguration::defaultConfiguration()) {
  QSslConfiguration config = saved_;
  config.addCaCertificate(loopbackTls().certificate);
  QSslConfiguration::setDefaultConfiguration(config);
}

TrustLoopbackTls::~TrustLoopbackTls() { QSslConfiguration::setDefaultConfiguration(saved_); }

}  // namespace lk::test
