#include "features/study_plan/presentation/models/album_selection_purpose.h"

#include <QStringList>

namespace lk {

namespace {

const QStringList& listeningRefusedCategories() {
  static const QStringList codes = {QStringLiteral("resource"), QStringLiteral("file_album"),
                                    QStringLiteral("download_resource"), QStringLiteral("download_resource_album")};
  return codes;
}

const QStringList& listeningAlbumTypes() {
  static const QStringList types = {QStringLiteral("picture_book_album"), QStringLiteral("song_album"),
                                    QStringLiteral("video_album")};
  return types;
}

}  // namespace

bool AlbumSelectionRules::allowsCategory(AlbumSelectionPurpose purpose, const QString& categoryCode) {
  if (purpose == AlbumSelectionPurpose::studyPlan) return true;
  return !listeningRefusedCategories().contains(categoryCode);
}

bool AlbumSelectionRules::allowsResourceType(AlbumSelectionPurpose purpose, const QString& resourceType) {
  if (purpose == AlbumSelectionPurpose::studyPlan) return true;
  return resourceType == QLatin1String("picture_book_group") || listeningAlbumTypes().contains(resourceType);
}

bool AlbumSelectionRules::canSelectAlbum(AlbumSelectionPurpose purpose, qint64 albumId, const QString& resourceType) {
  if (purpose == AlbumSelectionPurpose::studyPlan) return true;
  return albumId > 0 && listeningAlbumTypes().contains(resourceType);
}

AlbumSelectionPurpose AlbumSelectionRules::purposeOf(const QVariant& extra) {
  if (extra.metaType() == QMetaType::fromType<AlbumSelectionPurpose>()) return extra.value<AlbumSelectionPurpose>();
  return AlbumSelectionPurpose::studyPlan;
}

}  // namespace lk
