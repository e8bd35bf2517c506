// A casting repository double for the controller's and the page's casting tests.
#pragma once

#include "features/video_player/domain/repositories/dlna_repository.h"

#include <QStringList>

namespace lk::video_test {

// A renderer that does what it is told at once and publishes it.
class FakeCasting : public DlnaRepository {
 public:
  CastSession session;
  QStringList calls;

  CastSession currentSession() const override { return session; }
  CastDiscovery currentDiscovery() const override { return {}; }
  void publish(const CastSession& next) {
    session = next;
    Q_EMIT sessionChanged(session);
  }
  int prepareMedia(QString mediaId, std::optional<DlnaDevice> device) override {
    calls << QStringLiteral("prepare ") + mediaId;
    CastSession next;
    next.device = device ? device : session.device;
    next.sessionId = QStringLiteral("s1");
    next.generation = session.generation + 1;
    next.mediaId = mediaId;
    next.loading = true;
    publish(next);
    return next.generation;
  }
  QCoro::Task<void> loadPrepared(int generation, QString url, qint64 startPositionMs) override {
    calls << QStringLiteral("load %1 %2 %3").arg(generation).arg(url).arg(startPositionMs);
    co_return;
  }
  QCoro::Task<void> seek(qint64 positionMs) override {
    calls << QStringLiteral("seek %1").arg(positionMs);
    co_return;
  }
  QCoro::Task<void> pause() override {
    calls << QStringLiteral("pause");
    CastSession next = session;
    next.paused = true;
    publish(next);
    co_return;
  }
  QCoro::Task<void> resume() override {
    calls << QStringLiteral("resume");
    co_return;
  }
  QCoro::Task<void> stop(bool resumeLocal) override {
    if (!session.device) co_return;
    calls << QStringLiteral("stop %1").arg(resumeLocal);
    CastSession next = session;
    next.device.reset();
    next.generation += 1;
    next.resumeLocal = resumeLocal;
    next.confirmed = false;
    publish(next);
  }
  QCoro::Task<void> stopDiscovery() override { co_return; }
  QCoro::Task<void> release() override { co_await stop(false); }
};

inline DlnaDevice castingTestDevice() {
  DlnaDevice device;
  device.name = QStringLiteral("客厅电视");
  device.url = QStringLiteral("http://10.0.0.5:49152/desc.xml");
  device.deviceId = QStringLiteral("tv-1");
  return device;
}

}  // namespace lk::video_test
