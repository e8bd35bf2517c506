#pragma once
// What the casting repository knows about the renderer: the one cast session
// (a copy is a plain copy) and the state of the device search.
#include "features/video_player/domain/entities/dlna_device.h"
#include "platform/json/json_reader.h"

#include <QString>

#include <optional>
#include <vector>

namespace lk {

struct CastSession {
  std::optional<DlnaDevice> device;  // none: no cast is active
  QString sessionId;                 // kept across episodes on one renderer
  int generation = 0;                // raised by every prepare and every stop
  std::optional<QString> mediaId;
  bool loading = false;
  bool confirmed = false;  // the renderer was seen playing the requested medium
  bool paused = false;
  bool completed = false;
  bool externalStopped = false;  // the renderer stopped or switched content by itself
  bool resumeLocal = false;      // set by a stop
  std::optional<qint64> positionMs;
  std::optional<qint64> durationMs;
  std::optional<QString> error;  // a message for the user

  bool operator==(const CastSession&) const = default;
  // Keys are the field names, in this order.
  Json toJson() const;
  QString toString() const;
};

struct CastDiscovery {
  bool searching = false;
  std::vector<DlnaDevice> devices;
  std::optional<QString> error;

  bool operator==(const CastDiscovery&) const = default;
  Json toJson() const;
};

}  // namespace lk
