#pragma once
// A video album as the player holds it: its episodes in the subtitle variant
// in use (`currentSubtitle`), every variant's episodes (`subtitleMap`, in the
// service's key order) and the recommendations loaded beside it.
#include "features/video_player/domain/entities/video_episode.h"
#include "features/video_player/domain/entities/video_recommendation.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace lk {

// Variant key -> its episodes, in insertion order (keys are unique).
using VideoSubtitleMap = std::vector<std::pair<QString, std::vector<VideoEpisode>>>;

struct VideoDetail {
  QString id;
  QString title;
  std::optional<QString> source;
  std::optional<QString> language;
  std::optional<QString> level;
  std::optional<QString> description;
  std::vector<VideoEpisode> episodes;
  std::vector<VideoRecommendation> recommendations;
  QStringList availableSubtitles;
  QString currentSubtitle = QStringLiteral("default");
  VideoSubtitleMap subtitleMap;
  std::optional<bool> inBookshelf;

  bool operator==(const VideoDetail&) const = default;

  // The episodes of a variant, or null when the map has no such key.
  const std::vector<VideoEpisode>* subtitleEpisodes(const QString& key) const;
  // The episodes to show with a variant: `shown` with each episode that the
  // variant has (by episode number) taken from it, and the variant's other
  // episodes added in number order. A variant that covers only some episodes
  // (English subtitles for the first) hides none of the others.
  std::vector<VideoEpisode> episodesWithSubtitle(const QString& key, const std::vector<VideoEpisode>& shown) const;
  // Sets (or appends) the variant's episodes, keeping the key's place.
  void setSubtitleEpisodes(const QString& key, std::vector<VideoEpisode> list);

  // Keys in field order; absent optional fields are null.
  Json toJson() const;
  QString toString() const;
};

}  // namespace lk
