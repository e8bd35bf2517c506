#include "features/bookshelf/domain/entities/record_support.h"
#include "features/video_player/domain/entities/cast_session.h"
#include "features/video_player/domain/entities/dlna_device.h"

namespace lk {

Json DlnaDevice::toJson() const {
  using record_support::json;
  return {{"name", json(name)},         {"url", json(url)},
          {"deviceId", json(deviceId)}, {"usn", json(usn)},
          {"serviceType", json(serviceType)}, {"controlURL", json(controlURL)},
          {"scpdURL", json(scpdURL)}};
}

Json CastSession::toJson() const {
  using record_support::json;
  return {{"device", device ? device->toJson() : Json(nullptr)},
          {"sessionId", json(sessionId)},
          {"generation", json(generation)},
          {"mediaId", json(mediaId)},
          {"loading", json(loading)},
          {"confirmed", json(confirmed)},
          {"paused", json(paused)},
          {"completed", json(completed)},
          {"externalStopped", json(externalStopped)},
          {"resumeLocal", json(resumeLocal)},
          {"positionMs", positionMs ? Json(*positionMs) : Json(nullptr)},
          {"durationMs", durationMs ? Json(*durationMs) : Json(nullptr)},
          {"error", json(error)}};
}

QString CastSession::toString() const {
  return QStringLiteral("CastSession") + QString::fromStdString(toJson().dump());
}

Json CastDiscovery::toJson() const {
  using record_support::json;
  Json list = Json::array();
  for (const auto& device : devices) list.push_back(device.toJson());
  return {{"searching", json(searching)}, {"devices", list}, {"error", json(error)}};
}

}  // namespace lk
