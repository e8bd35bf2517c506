#pragma once
// The app's identity for televisions, kept by the program's side of the
// channel "lk_tv_install": the public key in the text form a television
// accepts, and signatures of its 20-byte tokens. The public-key text is
// computed once and shared by every caller; a failed computation is forgotten.
#include "platform/channel/method_channel.h"
#include "platform/storage/async_completer.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <optional>

namespace lk {

inline constexpr char kTvInstallChannel[] = "lk_tv_install";

// A failed call on the channel as a PlatformCallException with its code and message.
void throwIfTvInstallCallFailed(const MethodResult& result);

// The 524-byte public-key structure a television expects: word count,
// n0inv, n and 2^4096 mod n (little-endian), exponent. `modulus` is
// big-endian, 256 bytes.
QByteArray adbPublicKeyStructure(const QByteArray& modulus, quint32 exponent);

class NativeAdbIdentity {
 public:
  explicit NativeAdbIdentity(MethodChannelRegistry* registry);
  virtual ~NativeAdbIdentity() = default;

  // base64 of the structure, a space and "lk_tv_install@mobile".
  virtual QCoro::Task<QString> getAdbPublicKey();
  // 256 bytes; `digest` must be 20 bytes (AdbInvalidArgument otherwise).
  virtual QCoro::Task<QByteArray> signTokenSha1Digest(QByteArray digest);

 private:
  QCoro::Task<QString> readPublicKey();
  QCoro::Task<void> computePublicKey(AsyncCompleter<QString> out);

  MethodChannel channel_;
  std::optional<AsyncCompleter<QString>> publicKey_;
};

}  // namespace lk
