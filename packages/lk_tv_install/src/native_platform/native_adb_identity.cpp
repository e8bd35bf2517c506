#include "packages/lk_tv_install/src/native_platform/native_adb_identity.h"

#include "packages/lk_tv_install/src/adb_models/adb_exception.h"

#include <openssl/bn.h>

#include <memory>

namespace lk {

namespace {
using AdbBignumPtr = std::unique_ptr<BIGNUM, decltype(&BN_free)>;
using AdbBnCtxPtr = std::unique_ptr<BN_CTX, decltype(&BN_CTX_free)>;

PlatformCallException identityInvalid() {
  return PlatformCallException(QStringLiteral("identity_invalid"), QStringLiteral("ADB RSA 公钥无效"));
}

void writeLittleEndianWord(QByteArray& out, int offset, quint32 value) {
  for (int i = 0; i < 4; ++i) out[offset + i] = char((value >> (8 * i)) & 0xFF);
}
}  // namespace

void throwIfTvInstallCallFailed(const MethodResult& result) {
  if (result.isSuccess()) return;
  throw PlatformCallException(result.errorCode.isEmpty() ? QStringLiteral("unavailable") : result.errorCode,
                              result.errorMessage);
}

QByteArray adbPublicKeyStructure(const QByteArray& modulus, quint32 exponent) {
  AdbBnCtxPtr ctx(BN_CTX_new(), &BN_CTX_free);
  AdbBignumPtr n(BN_bin2bn(reinterpret_cast<const unsigned char*>(modulus.constData()), int(modulus.size()), nullptr), &BN_free);
  AdbBignumPtr word(BN_new(), &BN_free), inverse(BN_new(), &BN_free), nLow(BN_new(), &BN_free), rr(BN_new(), &BN_free);
  if (!ctx || !n || !word || !inverse || !nLow || !rr) throw std::bad_alloc();
  BN_set_word(word.get(), 1);
  BN_lshift(word.get(), word.get(), 32);
  BN_mod(nLow.get(), n.get(), word.get(), ctx.get());
  if (!BN_mod_inverse(inverse.get(), nLow.get(), word.get(), ctx.get())) throw identityInvalid();
  const quint32 n0inv = quint32(0x100000000ull - BN_get_word(inverse.get()));
  BN_set_word(rr.get(), 1);
  BN_lshift(rr.get(), rr.get(), 4096);
  BN_mod(rr.get(), rr.get(), n.get(), ctx.get());

  QByteArray out(524, '\0');
  writeLittleEndianWord(out, 0, 64);
  writeLittleEndianWord(out, 4, n0inv);
  BN_bn2lebinpad(n.get(), reinterpret_cast<unsigned char*>(out.data() + 8), 256);
  BN_bn2lebinpad(rr.get(), reinterpret_cast<unsigned char*>(out.data() + 264), 256);
  writeLittleEndianWord(out, 520, exponent);
  return out;
}

NativeAdbIdentity::NativeAdbIdentity(MethodChannelRegistry* registry)
    : channel_(registry, QString::fromLatin1(kTvInstallChannel)) {}

QCoro::Task<QString> NativeAdbIdentity::getAdbPublicKey() {
  if (!publicKey_) {
    publicKey_.emplace();
    QCoro::Task<void> computing = computePublicKey(*publicKey_);  // runs on by itself
  }
  AsyncCompleter<QString> shared = *publicKey_;
  try {
    QString text = co_await shared.future();
    co_return text;
  } catch (...) {
    // Forget the failure so that the next caller asks again.
    if (publicKey_ && publicKey_->hasFailed()) publicKey_.reset();
    throw;
  }
}

QCoro::Task<void> NativeAdbIdentity::computePublicKey(AsyncCompleter<QString> out) {
  try {
    QString text = co_await readPublicKey();
    out.complete(text);
  } catch (...) {
    out.fail(std::current_exception());
  }
}

QCoro::Task<QString> NativeAdbIdentity::readPublicKey() {
  const MethodResult result = co_await channel_.invokeMethod(QStringLiteral("getAdbIdentity"));
  throwIfTvInstallCallFailed(result);
  const QVariantMap identity = result.value.toMap();
  const QVariant modulusValue = identity.value(QStringLiteral("modulus"));
  const QVariant exponentValue = identity.value(QStringLiteral("exponent"));
  const QByteArray modulus = modulusValue.toByteArray();
  bool exponentIsNumber = false;
  const qlonglong exponent = exponentValue.toLongLong(&exponentIsNumber);
  const bool integerExponent = exponentValue.typeId() == QMetaType::Int || exponentValue.typeId() == QMetaType::LongLong ||
                               exponentValue.typeId() == QMetaType::UInt || exponentValue.typeId() == QMetaType::ULongLong;
  if (modulusValue.typeId() != QMetaType::QByteArray || modulus.size() != 256 || quint8(modulus.front()) < 0x80 ||
      (quint8(modulus.back()) & 1) == 0 || !integerExponent || !exponentIsNumber || (exponent != 3 && exponent != 65537))
    throw identityInvalid();
  const QByteArray structure = adbPublicKeyStructure(modulus, quint32(exponent));
  co_return QString::fromLatin1(structure.toBase64()) + QStringLiteral(" lk_tv_install@mobile");
}

QCoro::Task<QByteArray> NativeAdbIdentity::signTokenSha1Digest(QByteArray digest) {
  if (digest.size() != 20)
    throw AdbInvalidArgument(QStringLiteral("ADB AUTH requires a 20-byte SHA-1 digest"), QStringLiteral("digest.length"));
  QVariantMap argument;
  argument.insert(QStringLiteral("digest"), QByteArray(digest.constData(), digest.size()));
  const MethodResult result = co_await channel_.invokeMethod(QStringLiteral("signAdbToken"), argument);
  throwIfTvInstallCallFailed(result);
  if (result.value.typeId() != QMetaType::QByteArray || result.value.toByteArray().size() != 256)
    throw PlatformCallException(QStringLiteral("identity_invalid"), QStringLiteral("ADB 身份签名无效"));
  co_return result.value.toByteArray();
}

}  // namespace lk
