#pragma once
// What the install controller asks of the television side: the computer's
// network, the release the service offers, a scan, a connection, the
// installation and the disconnection. The scan is a single-subscription
// stream of endpoints (TvEndpointStream).
#include "features/tv_install/domain/entities/tv_install_values.h"
#include "features/tv_install/domain/entities/tv_release.h"
#include "packages/lk_tv_install/src/adb_models/adb_cancellation_token.h"
#include "packages/lk_tv_install/src/adb_models/adb_models.h"

#include <QCoroTask>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace lk {

// The televisions a scan finds, one endpoint at a time, then an optional
// error, then the end. Listening starts the producer; cancel() ends the
// subscription (nothing is delivered afterwards) and tells the producer.
class TvEndpointStream {
 public:
  struct Listener {
    std::function<void(const AdbEndpoint&)> onEndpoint;
    std::function<void(std::exception_ptr)> onError;
    std::function<void()> onDone;
  };

  explicit TvEndpointStream(std::function<void()> onListen = {}, std::function<void()> onCancel = {});

  // Only once; a second listener is a programming error (std::logic_error).
  void listen(Listener listener);
  void cancel();

  // The producer's side; ignored once closed or cancelled.
  void add(const AdbEndpoint& endpoint);
  void addError(std::exception_ptr error);
  void close();
  bool isClosed() const { return closed_; }
  bool isCancelled() const { return cancelled_; }

 private:
  std::function<void()> onListen_;
  std::function<void()> onCancel_;
  Listener listener_;
  bool listened_ = false;
  bool closed_ = false;
  bool cancelled_ = false;
};

class TvInstallRepository {
 public:
  using PhaseCallback = std::function<void(AdbConnectionPhase)>;
  using ProgressCallback = std::function<void(const TvTaskProgress&)>;

  virtual ~TvInstallRepository() = default;
  // None: not on a local network.
  virtual QCoro::Task<std::optional<TvNetwork>> getNetwork() = 0;
  // The release of the menu's TV install entry (the menu is cached on the way).
  virtual QCoro::Task<std::optional<TvRelease>> refreshRelease() = 0;
  virtual std::shared_ptr<TvEndpointStream> scan(TvNetwork network, AdbCancellationToken token) = 0;
  virtual QCoro::Task<TvConnectedDevice> connect(AdbEndpoint endpoint, TvRelease release, AdbCancellationToken token,
                                                 TvNetwork network, PhaseCallback onPhase) = 0;
  // Completes once the package is installed and the installed version checked.
  virtual QCoro::Task<void> install(TvRelease release, TvApkArtifact artifact, AdbCancellationToken token,
                                    ProgressCallback onProgress) = 0;
  virtual QCoro::Task<void> disconnect() = 0;
};

}  // namespace lk
