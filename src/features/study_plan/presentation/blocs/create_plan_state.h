#pragma once
// The create-plan form and its final state. "copy with" is copy and assign;
// every edit clears the message (the handlers reset it).
#include "features/study_plan/domain/entities/album_info.h"

#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace lk {

struct CreatePlanFormState {
  QString planName;  // as typed, untrimmed
  int dailyCount = 1;  // 1..8
  std::vector<AlbumInfo> selectedAlbums;  // in picked order, distinct album ids
  QString reviewCount = QStringLiteral("none");
  QString arrangeMode = QStringLiteral("grouped");
  bool isSubmitting = false;
  std::optional<QString> errorMessage;

  bool isValid() const { return !planName.trimmed().isEmpty() && !selectedAlbums.empty(); }

  bool operator==(const CreatePlanFormState& other) const {
    if (selectedAlbums.size() != other.selectedAlbums.size()) return false;
    for (std::size_t i = 0; i < selectedAlbums.size(); ++i) {
      const AlbumInfo& a = selectedAlbums[i];
      const AlbumInfo& b = other.selectedAlbums[i];
      if (a.albumId != b.albumId || a.albumName != b.albumName || a.coverUrl != b.coverUrl ||
          a.resourceType != b.resourceType)
        return false;
    }
    return planName == other.planName && dailyCount == other.dailyCount && reviewCount == other.reviewCount &&
           arrangeMode == other.arrangeMode && isSubmitting == other.isSubmitting && errorMessage == other.errorMessage;
  }
};

struct CreatePlanSuccessState {
  qint64 planId = 0;
  qint64 studyTotalDays = 0;
  bool operator==(const CreatePlanSuccessState&) const = default;
};

using CreatePlanState = std::variant<CreatePlanFormState, CreatePlanSuccessState>;

}  // namespace lk
