#pragma once
// Why an album is being picked: for a new study plan (the default whenever a
// picker route gets no purpose) or for the recent-listening queue, which
// accepts only album types. `AlbumSelectionRules` says what each purpose may
// show and choose; for a study plan everything is allowed.
#include <QMetaType>
#include <QString>
#include <QVariant>

namespace lk {

enum class AlbumSelectionPurpose { studyPlan, audioListening };

class AlbumSelectionRules {
 public:
  AlbumSelectionRules() = delete;

  // A configuration category the pickers may list.
  static bool allowsCategory(AlbumSelectionPurpose purpose, const QString& categoryCode);
  // A resource type whose cards the pickers show and react to.
  static bool allowsResourceType(AlbumSelectionPurpose purpose, const QString& resourceType);
  // An album the picker may hand back.
  static bool canSelectAlbum(AlbumSelectionPurpose purpose, qint64 albumId, const QString& resourceType);
  // A route's extra as a purpose: anything but a purpose means a study plan.
  static AlbumSelectionPurpose purposeOf(const QVariant& extra);
};

}  // namespace lk

Q_DECLARE_METATYPE(lk::AlbumSelectionPurpose)
