#pragma once
// The casting controller's state: the cast session its repository published last.
#include "features/video_player/domain/entities/cast_session.h"

namespace lk {

struct DlnaState {
  CastSession session;
  bool operator==(const DlnaState&) const = default;
};

}  // namespace lk
