#pragma once
// Requests to the casting controller.
#include "features/video_player/domain/entities/cast_session.h"
#include "platform/storage/async_completer.h"

#include <memory>
#include <optional>
#include <variant>

namespace lk {

// Ends the cast. `resumeLocal` tells the player whether local playback takes
// over. The completer completes once the stopped session is published (or the
// stop was abandoned) and fails when the stop fails; a request the controller
// drops unhandled (it closed first) fails it too, so a sender never waits forever.
struct DlnaStopCastingEvent {
  std::optional<AsyncCompleter<>> completer;
  bool resumeLocal = false;
  std::shared_ptr<void> dropGuard;

  DlnaStopCastingEvent() = default;
  DlnaStopCastingEvent(AsyncCompleter<> stopped, bool resumeLocal);
  bool operator==(const DlnaStopCastingEvent& other) const { return resumeLocal == other.resumeLocal; }
};

// Raised for every session the repository publishes.
struct DlnaSessionChangedEvent {
  CastSession session;
  bool operator==(const DlnaSessionChangedEvent&) const = default;
};

using DlnaEvent = std::variant<DlnaStopCastingEvent, DlnaSessionChangedEvent>;

}  // namespace lk
