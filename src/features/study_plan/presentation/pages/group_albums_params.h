#pragma once
// The extra of "/group-albums": the picture-book group to list, its title,
// the resource lookup the group is read with, and why an album is picked.
#include "features/bookshelf/domain/usecases/get_resource_info_use_case.h"
#include "features/study_plan/presentation/models/album_selection_purpose.h"

#include <QMetaType>
#include <QString>

#include <optional>

namespace lk {

struct GroupAlbumsParams {
  QString groupId;
  QString groupName;
  std::optional<GetResourceInfoUseCase> getResourceInfo;
  AlbumSelectionPurpose purpose = AlbumSelectionPurpose::studyPlan;
};

}  // namespace lk

Q_DECLARE_METATYPE(lk::GroupAlbumsParams)
