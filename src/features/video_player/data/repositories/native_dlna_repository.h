#pragma once
// The casting repository over the channel "lk_casting/methods". The native
// side does the network work; this class keeps the books: one session at a
// time whose generation makes every older reply stale, a preparation
// ("invalidate") before each load, a snapshot poll every second on
// Clock::shared(), the rule that confirms the renderer really plays the
// medium, completion, a renderer that stopped or switched content, seeks it
// did not carry out, and commands kept apart from polls by a command epoch.
#include "features/video_player/domain/repositories/dlna_repository.h"
#include "packages/lk_casting/src/lk_casting.h"
#include "platform/storage/async_completer.h"
#include "platform/time/clock.h"

#include <QVariantMap>

#include <memory>
#include <optional>

namespace lk {

class NativeDlnaRepository : public DlnaRepository {
  Q_OBJECT

 public:
  explicit NativeDlnaRepository(LkCasting channel, QObject* parent = nullptr);
  ~NativeDlnaRepository() override;

  CastSession currentSession() const override { return session_; }
  CastDiscovery currentDiscovery() const override { return discovery_; }
  int prepareMedia(QString mediaId, std::optional<DlnaDevice> device = std::nullopt) override;
  QCoro::Task<void> loadPrepared(int generation, QString url, qint64 startPositionMs = 0) override;
  QCoro::Task<void> seek(qint64 positionMs) override;
  QCoro::Task<void> pause() override;
  QCoro::Task<void> resume() override;
  QCoro::Task<void> stop(bool resumeLocal) override;
  QCoro::Task<void> stopDiscovery() override;
  QCoro::Task<void> release() override;

  // The longest wait for the native side's "stop".
  static constexpr int kStopLimitMs = 12000;

 private:
  QVariantMap args(int generation) const;
  void set(const CastSession& session);
  void found(const CastDiscovery& discovery);
  bool liveAt(int generation) const { return session_.device && session_.generation == generation; }
  // Publishes the session with `error` (other fields kept), optionally not loading.
  void publishError(const QString& error, bool endLoading);
  void schedulePoll(int generation, int delayMs);
  void cancelPoll();
  QCoro::Task<void> poll(int generation);
  void accept(const QVariantMap& reply);
  QCoro::Task<void> control(QString method, qint64 seekPositionMs);
  QCoro::Task<void> runPreparation(int generation, AsyncCompleter<> prepared);
  QCoro::Task<void> runStop(int generation, bool resumeLocal, AsyncCompleter<> done, int stopId);

  LkCasting channel_;
  CastSession session_;
  CastDiscovery discovery_;
  AsyncCompleter<> prepared_;
  std::unique_ptr<Timer> pollTimer_;
  int sessionCounter_ = 0;
  QString expectedUri_;
  QString lastLoadedUrl_;
  bool urlChanged_ = false;
  qint64 loadSentAt_ = 0;  // Clock::elapsed()
  qint64 startPositionMs_ = 0;
  int progressCount_ = 0;
  int stoppedCount_ = 0;
  int foreignCount_ = 0;
  bool hasPlayed_ = false;
  bool seenBeforeTail_ = false;
  std::optional<qint64> lastPositionMs_;
  bool pollInFlight_ = false;
  bool baselineSet_ = false;
  bool baselineAdvanced_ = false;
  std::optional<qint64> baselinePositionMs_;
  std::optional<qint64> baselineAt_;
  int controlsInFlight_ = 0;
  bool prepareFailed_ = false;
  int commandEpoch_ = 0;
  std::optional<qint64> seekTargetMs_;
  std::optional<qint64> seekAt_;
  std::optional<int> loadedGeneration_;
  // The stop in flight and the generation it published.
  std::optional<AsyncCompleter<>> pendingStop_;
  int pendingStopGeneration_ = 0;
  int pendingStopId_ = 0;
  int discoveryEpoch_ = 0;
  AsyncCompleter<> lastDiscoveryCommand_;
};

}  // namespace lk
