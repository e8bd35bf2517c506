#pragma once
// Why an album is being picked: for a new study plan (the default whenever a
// picker route gets no purpose) or for the recent-listening queue, which
// accepts only album types.
#include <QMetaType>

namespace lk {

enum class AlbumSelectionPurpose { studyPlan, audioListening };

}  // namespace lk

Q_DECLARE_METATYPE(lk::AlbumSelectionPurpose)
