#include "features/bookshelf/domain/entities/record_support.h"
#include "features/bookshelf/domain/entities/text_form.h"
#include "features/video_player/domain/entities/video_detail.h"
#include "features/video_player/domain/entities/video_playback_mode.h"

#include <QStringList>

#include <algorithm>

namespace lk {

Json VideoEpisode::toJson() const {
  using record_support::json;
  return {{"id", json(id)},
          {"episodeNumber", json(episodeNumber)},
          {"title", json(title)},
          {"videoUrl", json(videoUrl)},
          {"coverUrl", json(coverUrl)},
          {"subtitleUrl", json(subtitleUrl)},
          {"lyricsUrl", json(lyricsUrl)},
          {"duration", json(qint64(duration.count()))},
          {"resourceType", json(resourceType)}};
}

QString VideoEpisode::toString() const {
  return TextForm(QStringLiteral("VideoEpisode"))
      .field(QStringLiteral("id"), id)
      .field(QStringLiteral("episodeNumber"), episodeNumber)
      .field(QStringLiteral("title"), title)
      .field(QStringLiteral("videoUrl"), videoUrl)
      .field(QStringLiteral("coverUrl"), coverUrl)
      .field(QStringLiteral("subtitleUrl"), subtitleUrl)
      .field(QStringLiteral("lyricsUrl"), lyricsUrl)
      .field(QStringLiteral("duration"), qint64(duration.count()))
      .field(QStringLiteral("resourceType"), resourceType)
      .str();
}

Json VideoRecommendation::toJson() const {
  using record_support::json;
  return {{"id", json(id)},
          {"title", json(title)},
          {"coverUrl", json(coverUrl)},
          {"description", json(description)},
          {"tag", json(tag)}};
}

QString VideoRecommendation::toString() const {
  return TextForm(QStringLiteral("VideoRecommendation"))
      .field(QStringLiteral("id"), id)
      .field(QStringLiteral("title"), title)
      .field(QStringLiteral("coverUrl"), coverUrl)
      .field(QStringLiteral("description"), description)
      .field(QStringLiteral("tag"), tag)
      .str();
}

const std::vector<VideoEpisode>* VideoDetail::subtitleEpisodes(const QString& key) const {
  for (const auto& [name, list] : subtitleMap)
    if (name == key) return &list;
  return nullptr;
}

std::vector<VideoEpisode> VideoDetail::episodesWithSubtitle(const QString& key,
                                                            const std::vector<VideoEpisode>& shown) const {
  const std::vector<VideoEpisode>* variant = subtitleEpisodes(key);
  if (!variant) return shown;
  std::vector<VideoEpisode> out = shown;
  std::vector<bool> used(variant->size(), false);
  for (VideoEpisode& episode : out) {
    for (std::size_t i = 0; i < variant->size(); ++i) {
      if (!used[i] && (*variant)[i].episodeNumber == episode.episodeNumber) {
        episode = (*variant)[i];
        used[i] = true;
        break;
      }
    }
  }
  bool added = false;
  for (std::size_t i = 0; i < variant->size(); ++i) {
    if (used[i]) continue;
    out.push_back((*variant)[i]);
    added = true;
  }
  if (added)
    std::stable_sort(out.begin(), out.end(),
                     [](const VideoEpisode& a, const VideoEpisode& b) { return a.episodeNumber < b.episodeNumber; });
  return out;
}

void VideoDetail::setSubtitleEpisodes(const QString& key, std::vector<VideoEpisode> list) {
  for (auto& [name, existing] : subtitleMap) {
    if (name == key) {
      existing = std::move(list);
      return;
    }
  }
  subtitleMap.emplace_back(key, std::move(list));
}

Json VideoDetail::toJson() const {
  using record_support::json;
  Json subtitles = Json::object();
  for (const auto& [key, list] : subtitleMap) subtitles[key.toStdString()] = json(list);
  Json available = Json::array();
  for (const QString& key : availableSubtitles) available.push_back(key.toStdString());
  return {{"id", json(id)},
          {"title", json(title)},
          {"source", json(source)},
          {"language", json(language)},
          {"level", json(level)},
          {"description", json(description)},
          {"episodes", json(episodes)},
          {"recommendations", json(recommendations)},
          {"availableSubtitles", available},
          {"currentSubtitle", json(currentSubtitle)},
          {"subtitleMap", subtitles},
          {"inBookshelf", json(inBookshelf)}};
}

QString VideoDetail::toString() const {
  QStringList map;
  for (const auto& [key, list] : subtitleMap) {
    QStringList items;
    for (const auto& episode : list) items << episode.toString();
    map << key + QStringLiteral(": [") + items.join(QStringLiteral(", ")) + QLatin1Char(']');
  }
  return TextForm(QStringLiteral("VideoDetail"))
      .field(QStringLiteral("id"), id)
      .field(QStringLiteral("title"), title)
      .field(QStringLiteral("source"), source)
      .field(QStringLiteral("language"), language)
      .field(QStringLiteral("level"), level)
      .field(QStringLiteral("description"), description)
      .field(QStringLiteral("episodes"), episodes)
      .field(QStringLiteral("recommendations"), recommendations)
      .field(QStringLiteral("availableSubtitles"), std::vector<QString>(availableSubtitles.begin(), availableSubtitles.end()))
      .field(QStringLiteral("currentSubtitle"), currentSubtitle)
      .field(QStringLiteral("subtitleMap"), QLatin1Char('{') + map.join(QStringLiteral(", ")) + QLatin1Char('}'))
      .field(QStringLiteral("inBookshelf"), inBookshelf)
      .str();
}

QString videoPlaybackModeName(VideoPlaybackMode mode) {
  switch (mode) {
    case VideoPlaybackMode::loopAll: return QStringLiteral("loopAll");
    case VideoPlaybackMode::loopOne: return QStringLiteral("loopOne");
    default: return QStringLiteral("sequential");
  }
}

VideoPlaybackMode videoPlaybackModeFromName(const QString& name) {
  if (name == QLatin1String("sequential")) return VideoPlaybackMode::sequential;
  if (name == QLatin1String("loopOne")) return VideoPlaybackMode::loopOne;
  if (name == QLatin1String("loopAll")) return VideoPlaybackMode::loopAll;
  return VideoPlaybackMode::sequential;
}

QString videoPlaybackModeText(VideoPlaybackMode mode) {
  return QStringLiteral("VideoPlaybackMode.") + videoPlaybackModeName(mode);
}

}  // namespace lk
