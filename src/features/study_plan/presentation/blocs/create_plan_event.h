#pragma once
// Events of the create-plan form.
#include "features/study_plan/domain/entities/album_info.h"

#include <variant>

namespace lk {

struct UpdatePlanNameEvent {
  QString planName;
  bool operator==(const UpdatePlanNameEvent&) const = default;
};
struct UpdateDailyCountEvent {
  int dailyCount = 1;
  bool operator==(const UpdateDailyCountEvent&) const = default;
};
struct AddAlbumEvent {
  AlbumInfo album;
  bool operator==(const AddAlbumEvent& other) const { return album.albumId == other.album.albumId; }
};
struct RemoveAlbumEvent {
  qint64 albumId = 0;
  bool operator==(const RemoveAlbumEvent&) const = default;
};
struct UpdateReviewCountEvent {
  QString reviewCount;
  bool operator==(const UpdateReviewCountEvent&) const = default;
};
struct UpdateArrangeModeEvent {
  QString arrangeMode;
  bool operator==(const UpdateArrangeModeEvent&) const = default;
};
struct SubmitCreatePlanEvent {
  bool operator==(const SubmitCreatePlanEvent&) const = default;
};

using CreatePlanEvent = std::variant<UpdatePlanNameEvent, UpdateDailyCountEvent, AddAlbumEvent, RemoveAlbumEvent,
                                     UpdateReviewCountEvent, UpdateArrangeModeEvent, SubmitCreatePlanEvent>;

}  // namespace lk
