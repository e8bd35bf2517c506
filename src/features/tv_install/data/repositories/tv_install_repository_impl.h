#pragma once
// The television side of the install feature over the app's own client:
// scans the local network (30 s, at most four inspections of 5 s at a time),
// connects to one television (one session at a time), installs the verified
// package and confirms the installed version. An installation whose outcome
// could not be confirmed leaves the record "tv_install_pending_v1" in the
// settings store, which the next connection to the same television checks.
// Nothing here installs on its own: connect only reads, install runs only
// when the controller asks (after the user's tap).
#include "features/profile/domain/repositories/profile_repository.h"
#include "features/tv_install/data/services/tv_apk_cache.h"
#include "features/tv_install/domain/repositories/tv_install_repository.h"
#include "packages/lk_tv_install/src/adb_scanner/adb_scanner.h"

#include <memory>

namespace lk {

class MethodChannelRegistry;
class NativeAdbIdentity;
class TvInstallPlatform;

inline constexpr char kTvInstallPendingKey[] = "tv_install_pending_v1";

class TvInstallRepositoryImpl : public TvInstallRepository {
 public:
  // `registry`: where the channel "lk_tv_install" is answered (the program's);
  // `scanner`: plain TCP probes unless a test gives its own connections.
  TvInstallRepositoryImpl(std::shared_ptr<TvApkCache> cache, std::shared_ptr<ProfileRepository> profile,
                          MethodChannelRegistry* registry, AdbScanner scanner = AdbScanner());
  ~TvInstallRepositoryImpl() override;

  QCoro::Task<std::optional<TvNetwork>> getNetwork() override;
  QCoro::Task<std::optional<TvRelease>> refreshRelease() override;
  std::shared_ptr<TvEndpointStream> scan(TvNetwork network, AdbCancellationToken token) override;
  QCoro::Task<TvConnectedDevice> connect(AdbEndpoint endpoint, TvRelease release, AdbCancellationToken token,
                                         TvNetwork network, PhaseCallback onPhase) override;
  QCoro::Task<void> install(TvRelease release, TvApkArtifact artifact, AdbCancellationToken token,
                            ProgressCallback onProgress) override;
  QCoro::Task<void> disconnect() override;

  // The user's text for the package manager's failure reason.
  static QString installFailureText(const std::optional<QString>& failureReason);

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace lk
