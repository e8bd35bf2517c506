#pragma once
// The video player's casting client: plays the current episode on a renderer
// instead of the local player and publishes what the renderer really does as
// CastSession values (sessionChanged). Errors are values on the session,
// never exceptions towards the caller.
#include "features/video_player/domain/entities/cast_session.h"

#include <QCoroTask>
#include <QObject>

#include <optional>

namespace lk {

class DlnaRepository : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  ~DlnaRepository() override = default;

  virtual CastSession currentSession() const = 0;
  virtual CastDiscovery currentDiscovery() const = 0;
  // Starts a new generation for `mediaId` on `device` (else the session's
  // renderer) and gives it at once; the preparation runs on by itself.
  virtual int prepareMedia(QString mediaId, std::optional<DlnaDevice> device = std::nullopt) = 0;
  // Sends the load of `generation` once its preparation succeeded; an empty
  // or non-http(s) address ends that load as failed in the session.
  virtual QCoro::Task<void> loadPrepared(int generation, QString url, qint64 startPositionMs = 0) = 0;
  // Commands on a confirmed cast; dropped silently otherwise.
  virtual QCoro::Task<void> seek(qint64 positionMs) = 0;
  virtual QCoro::Task<void> pause() = 0;
  virtual QCoro::Task<void> resume() = 0;
  // Ends the cast; completes when the stopped session was published or abandoned.
  virtual QCoro::Task<void> stop(bool resumeLocal) = 0;
  virtual QCoro::Task<void> stopDiscovery() = 0;
  // stop(false) and stopDiscovery() together.
  virtual QCoro::Task<void> release() = 0;

 Q_SIGNALS:
  void sessionChanged(const lk::CastSession& session);
  void discoveryChanged(const lk::CastDiscovery& discovery);
};

}  // namespace lk
