#include "runner/tv_install_channel.h"

#include "platform/storage/app_folders.h"
#include "platform/storage/atomic_file.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QtDebug>

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <stdexcept>

namespace lk {

namespace {

using TvBioPtr = std::unique_ptr<BIO, decltype(&BIO_free)>;
using TvPkeyCtxPtr = std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)>;
using TvBignumPtr = std::unique_ptr<BIGNUM, decltype(&BN_free)>;

constexpr QFileDevice::Permissions kTvKeyFolderMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

[[noreturn]] void tvKeyFailure(const QString& message) { throw std::runtime_error(message.toStdString()); }

bool isPrivateIpv4(quint32 a) {
  return (a >> 24) == 10 || (a >> 20) == ((172u << 4) | 1u) || (a >> 16) == ((192u << 8) | 168u);
}

// Interfaces some software adds on top of the real network (containers,
// virtual machines, tunnels) carry names like these.
bool looksVirtual(const QString& name) {
  static const char* const prefixes[] = {"docker", "veth", "br-", "virbr", "vmnet", "vboxnet", "tun", "tap", "wg", "utun", "zt"};
  for (const char* prefix : prefixes)
    if (name.startsWith(QLatin1String(prefix))) return true;
  return false;
}

}  // namespace

QList<LocalInterface> LocalInterface::fromSystem() {
  QList<LocalInterface> out;
  for (const QNetworkInterface& system : QNetworkInterface::allInterfaces())
    out.append(LocalInterface{system.name(), system.type(), system.flags(), system.addressEntries()});
  return out;
}

std::optional<LocalNetwork> ChooseTvInstallNetwork(const QList<LocalInterface>& interfaces) {
  const auto pick = [&](bool wifi) -> std::optional<LocalNetwork> {
    for (const LocalInterface& candidate : interfaces) {
      const bool isWifi = candidate.type == QNetworkInterface::Wifi || candidate.type == QNetworkInterface::Ieee80211;
      if (wifi != isWifi) continue;
      if (!wifi && candidate.type != QNetworkInterface::Ethernet) continue;
      if (!candidate.flags.testFlag(QNetworkInterface::IsUp) || !candidate.flags.testFlag(QNetworkInterface::IsRunning) ||
          candidate.flags.testFlag(QNetworkInterface::IsLoopBack) ||
          candidate.flags.testFlag(QNetworkInterface::IsPointToPoint) || looksVirtual(candidate.name))
        continue;
      for (const QNetworkAddressEntry& entry : candidate.entries) {
        const QHostAddress ip = entry.ip();
        if (ip.protocol() != QAbstractSocket::IPv4Protocol || !isPrivateIpv4(ip.toIPv4Address())) continue;
        if (entry.prefixLength() < 1 || entry.prefixLength() > 32) continue;
        return LocalNetwork{ip.toString(), entry.prefixLength()};
      }
    }
    return std::nullopt;
  };
  if (auto wifi = pick(true)) return wifi;
  return pick(false);
}

struct TvInstallNativeService::Key {
  EVP_PKEY* pkey = nullptr;
  ~Key() { EVP_PKEY_free(pkey); }
};

TvInstallNativeService::TvInstallNativeService(QString keyPath) : keyPath_(std::move(keyPath)) {}
TvInstallNativeService::~TvInstallNativeService() = default;

QString TvInstallNativeService::defaultKeyPath() {
  return AppFolders::supportDir() + QStringLiteral("/tv_install/adb_identity.pem");
}

void TvInstallNativeService::registerOn(MethodChannelRegistry* registry) {
  registry->setHandler(QString::fromLatin1(kTvInstallChannelName),
                       [this](const MethodCall& call, std::shared_ptr<MethodReply> reply) { handle(call, reply); });
}

TvInstallNativeService::Key& TvInstallNativeService::key() {
  if (key_) return *key_;
  const QString folder = QFileInfo(keyPath_).absolutePath();
  if (!QFileInfo::exists(folder) && !QDir().mkpath(QFileInfo(folder).absolutePath()))
    tvKeyFailure(QStringLiteral("cannot create %1").arg(folder));
  if (!QFileInfo::exists(folder) && !QDir().mkdir(folder, kTvKeyFolderMode))
    tvKeyFailure(QStringLiteral("cannot create %1").arg(folder));
#ifdef Q_OS_UNIX
  if (QFileInfo(folder).permissions() & ~(kTvKeyFolderMode | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser) &&
      !QFile::setPermissions(folder, kTvKeyFolderMode))
    tvKeyFailure(QStringLiteral("the key folder is open to others and cannot be restricted"));
#endif
  auto loaded = std::make_unique<Key>();
  if (QFileInfo::exists(keyPath_)) {
    bool wasWider = false;
    if (!restrictToOwner(keyPath_, &wasWider))
      tvKeyFailure(QStringLiteral("the television key is open to others and cannot be restricted"));
    if (wasWider) qWarning("TV install: the key file was readable by others; restricted it to its owner");
    QFile file(keyPath_);
    if (!file.open(QIODevice::ReadOnly)) tvKeyFailure(QStringLiteral("cannot read the television key"));
    const QByteArray pem = file.readAll();
    TvBioPtr bio(BIO_new_mem_buf(pem.constData(), int(pem.size())), &BIO_free);
    loaded->pkey = PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr);
    if (!loaded->pkey || EVP_PKEY_get_bits(loaded->pkey) != 2048 || !EVP_PKEY_is_a(loaded->pkey, "RSA")) {
      // Unusable: keep it aside and start a new identity (televisions will ask again).
      EVP_PKEY_free(std::exchange(loaded->pkey, nullptr));
      qWarning("TV install: the key file is unusable; a new identity is made");
      if (moveFileAside(keyPath_).isEmpty()) tvKeyFailure(QStringLiteral("cannot set the damaged key aside"));
    }
  }
  if (!loaded->pkey) {
    loaded->pkey = EVP_RSA_gen(2048);
    if (!loaded->pkey) tvKeyFailure(QStringLiteral("cannot make an RSA key"));
    TvBioPtr bio(BIO_new(BIO_s_mem()), &BIO_free);
    if (PEM_write_bio_PrivateKey(bio.get(), loaded->pkey, nullptr, nullptr, 0, nullptr, nullptr) != 1)
      tvKeyFailure(QStringLiteral("cannot encode the RSA key"));
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    const QByteArray pem(data, qsizetype(size));
    QString reason;
    if (!createOwnerOnlyFile(keyPath_, pem, &reason)) tvKeyFailure(QStringLiteral("cannot store the television key: ") + reason);
  }
  key_ = std::move(loaded);
  return *key_;
}

void TvInstallNativeService::handle(const MethodCall& call, const std::shared_ptr<MethodReply>& reply) {
  const QString& method = call.method;
  try {
    if (method == QLatin1String("getAdbIdentity")) {
      EVP_PKEY* pkey = key().pkey;
      BIGNUM* n = nullptr;
      BIGNUM* e = nullptr;
      if (EVP_PKEY_get_bn_param(pkey, OSSL_PKEY_PARAM_RSA_N, &n) != 1 ||
          EVP_PKEY_get_bn_param(pkey, OSSL_PKEY_PARAM_RSA_E, &e) != 1) {
        BN_free(n);
        BN_free(e);
        tvKeyFailure(QStringLiteral("cannot read the public key"));
      }
      TvBignumPtr modulus(n, &BN_free), exponent(e, &BN_free);
      QByteArray bytes(256, Qt::Uninitialized);
      BN_bn2binpad(modulus.get(), reinterpret_cast<unsigned char*>(bytes.data()), 256);
      QVariantMap identity;
      identity.insert(QStringLiteral("modulus"), bytes);
      identity.insert(QStringLiteral("exponent"), qlonglong(BN_get_word(exponent.get())));
      reply->success(identity);
    } else if (method == QLatin1String("signAdbToken")) {
      const QByteArray digest = call.argument.toMap().value(QStringLiteral("digest")).toByteArray();
      if (call.argument.toMap().value(QStringLiteral("digest")).typeId() != QMetaType::QByteArray || digest.size() != 20) {
        reply->error(QStringLiteral("invalid_argument"), QStringLiteral("digest must be 20 bytes"));
        return;
      }
      TvPkeyCtxPtr ctx(EVP_PKEY_CTX_new(key().pkey, nullptr), &EVP_PKEY_CTX_free);
      size_t length = 0;
      // PKCS#1 v1.5 with the SHA-1 DigestInfo: the token stands for the digest.
      if (!ctx || EVP_PKEY_sign_init(ctx.get()) != 1 || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1 ||
          EVP_PKEY_CTX_set_signature_md(ctx.get(), EVP_sha1()) != 1 ||
          EVP_PKEY_sign(ctx.get(), nullptr, &length, reinterpret_cast<const unsigned char*>(digest.constData()), 20) != 1)
        tvKeyFailure(QStringLiteral("cannot sign"));
      QByteArray signature(qsizetype(length), Qt::Uninitialized);
      if (EVP_PKEY_sign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                        reinterpret_cast<const unsigned char*>(digest.constData()), 20) != 1)
        tvKeyFailure(QStringLiteral("cannot sign"));
      signature.truncate(qsizetype(length));
      reply->success(signature);
    } else if (method == QLatin1String("getWifiNetwork")) {
      const std::optional<LocalNetwork> network = ChooseTvInstallNetwork(interfaces_());
      if (!network) {
        reply->success();
        return;
      }
      QVariantMap out;
      out.insert(QStringLiteral("ipv4"), network->ipv4);
      out.insert(QStringLiteral("prefixLength"), network->prefixLength);
      reply->success(out);
    } else if (method == QLatin1String("openNetworkSettings")) {
#ifdef Q_OS_WIN
      QDesktopServices::openUrl(QUrl(QStringLiteral("ms-settings:network-wifi")));
#else
      const QString editor = QStandardPaths::findExecutable(QStringLiteral("nm-connection-editor"));
      if (editor.isEmpty() || !QProcess::startDetached(editor, {})) {
        reply->error(QStringLiteral("unavailable"), QStringLiteral("No network settings page on this system"));
        return;
      }
#endif
      reply->success();
    } else {
      reply->notImplemented();
    }
  } catch (const std::exception& error) {
    // The reason stays in the program's output; no key material is in it.
    qWarning("TV install: %s failed: %s", qPrintable(method), error.what());
    reply->error(QStringLiteral("identity_unavailable"), QStringLiteral("The television identity is unavailable"));
  }
}

}  // namespace lk
