#include "features/bookshelf/domain/entities/record_support.h"
#include "features/bookshelf/domain/entities/text_form.h"
#include "features/video_player/data/models/video_playlist_response_dto.h"
#include "features/video_player/data/models/video_recommend_item_dto.h"
#include "features/video_player/data/models/video_resource_url_dto.h"

#include <QStringList>

namespace lk {

using record_support::json;

VideoPlaylistItemDto VideoPlaylistItemDto::fromJson(const JsonReader& json) {
  json.asObject();
  VideoPlaylistItemDto out;
  out.id = json.requireIntTruncated("id");
  out.resourceType = json.requireQString("resourceType");
  out.resourceTypeName = json.requireQString("resourceTypeName");
  out.title = json.requireQString("title");
  out.coverUrl = json.requireQString("coverUrl");
  out.sortNum = json.optIntTruncated("sortNum");
  out.albumId = json.requireIntTruncated("albumId");
  return out;
}

Json VideoPlaylistItemDto::toJson() const {
  return {{"id", json(id)},
          {"resourceType", json(resourceType)},
          {"resourceTypeName", json(resourceTypeName)},
          {"title", json(title)},
          {"coverUrl", json(coverUrl)},
          {"sortNum", json(sortNum)},
          {"albumId", json(albumId)}};
}

QString VideoPlaylistItemDto::toString() const {
  return TextForm(QStringLiteral("VideoPlaylistItemDto"))
      .field(QStringLiteral("id"), id)
      .field(QStringLiteral("resourceType"), resourceType)
      .field(QStringLiteral("resourceTypeName"), resourceTypeName)
      .field(QStringLiteral("title"), title)
      .field(QStringLiteral("coverUrl"), coverUrl)
      .field(QStringLiteral("sortNum"), sortNum)
      .field(QStringLiteral("albumId"), albumId)
      .str();
}

VideoPlaylistResponseDto VideoPlaylistResponseDto::fromJson(const JsonReader& json) {
  json.asObject();
  VideoPlaylistResponseDto out;
  out.zhName = json.requireQString("zhName");
  out.enName = json.requireQString("enName");
  out.coverImg = json.requireQString("coverImg");
  out.ageGroup = json.requireQString("ageGroup");
  out.author = json.requireQString("author");
  out.introduction = json.requireQString("introduction");
  const JsonReader map = json.requireObject("subtitleMap");
  for (const auto& [key, value] : map.json().items()) {
    const JsonReader list(value, map.path() + "." + key);
    list.asArray();
    std::vector<VideoPlaylistItemDto> items;
    items.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) items.push_back(VideoPlaylistItemDto::fromJson(list.at(i)));
    out.subtitleMap.emplace_back(QString::fromStdString(key), std::move(items));
  }
  out.inBookshelf = json.optBool("inBookshelf");
  return out;
}

Json VideoPlaylistResponseDto::toJson() const {
  Json map = Json::object();
  for (const auto& [key, items] : subtitleMap) map[key.toStdString()] = json(items);
  return {{"zhName", json(zhName)},
          {"enName", json(enName)},
          {"coverImg", json(coverImg)},
          {"ageGroup", json(ageGroup)},
          {"author", json(author)},
          {"introduction", json(introduction)},
          {"subtitleMap", map},
          {"inBookshelf", json(inBookshelf)}};
}

QString VideoPlaylistResponseDto::toString() const {
  QStringList map;
  for (const auto& [key, items] : subtitleMap) {
    QStringList parts;
    for (const auto& item : items) parts << item.toString();
    map << key + QStringLiteral(": [") + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
  }
  return TextForm(QStringLiteral("VideoPlaylistResponseDto"))
      .field(QStringLiteral("zhName"), zhName)
      .field(QStringLiteral("enName"), enName)
      .field(QStringLiteral("coverImg"), coverImg)
      .field(QStringLiteral("ageGroup"), ageGroup)
      .field(QStringLiteral("author"), author)
      .field(QStringLiteral("introduction"), introduction)
      .field(QStringLiteral("subtitleMap"), QLatin1Char('{') + map.join(QStringLiteral(", ")) + QLatin1Char('}'))
      .field(QStringLiteral("inBookshelf"), inBookshelf)
      .str();
}

VideoResourceUrlDto VideoResourceUrlDto::fromJson(const JsonReader& json) {
  json.asObject();
  VideoResourceUrlDto out;
  out.id = json.requireIntTruncated("id");
  out.name = json.requireQString("name");
  out.coverImg = json.requireQString("coverImg");
  out.lyricsUrl = json.optQString("lyricsUrl");
  out.resourceUrl = json.requireQString("resourceUrl");
  return out;
}

Json VideoResourceUrlDto::toJson() const {
  return {{"id", json(id)},
          {"name", json(name)},
          {"coverImg", json(coverImg)},
          {"lyricsUrl", json(lyricsUrl)},
          {"resourceUrl", json(resourceUrl)}};
}

QString VideoResourceUrlDto::toString() const {
  return TextForm(QStringLiteral("VideoResourceUrlDto"))
      .field(QStringLiteral("id"), id)
      .field(QStringLiteral("name"), name)
      .field(QStringLiteral("coverImg"), coverImg)
      .field(QStringLiteral("lyricsUrl"), lyricsUrl)
      .field(QStringLiteral("resourceUrl"), resourceUrl)
      .str();
}

VideoRecommendItemDto VideoRecommendItemDto::fromJson(const JsonReader& json) {
  json.asObject();
  VideoRecommendItemDto out;
  out.id = json.requireIntTruncated("id");
  out.resourceType = json.requireQString("resourceType");
  out.resourceTypeDesc = json.requireQString("resourceTypeDesc");
  out.title = json.requireQString("title");
  out.cover = json.requireQString("cover");
  out.author = json.optQString("author");
  out.authorIcon = json.optQString("authorIcon");
  out.sortOrder = json.optIntTruncated("sortOrder");
  out.isNew = json.optBool("isNew").value_or(false);
  out.description = json.optQString("description");
  return out;
}

Json VideoRecommendItemDto::toJson() const {
  return {{"id", json(id)},
          {"resourceType", json(resourceType)},
          {"resourceTypeDesc", json(resourceTypeDesc)},
          {"title", json(title)},
          {"cover", json(cover)},
          {"author", json(author)},
          {"authorIcon", json(authorIcon)},
          {"sortOrder", json(sortOrder)},
          {"isNew", json(isNew)},
          {"description", json(description)}};
}

QString VideoRecommendItemDto::toString() const {
  return TextForm(QStringLiteral("VideoRecommendItemDto"))
      .field(QStringLiteral("id"), id)
      .field(QStringLiteral("resourceType"), resourceType)
      .field(QStringLiteral("resourceTypeDesc"), resourceTypeDesc)
      .field(QStringLiteral("title"), title)
      .field(QStringLiteral("cover"), cover)
      .field(QStringLiteral("author"), author)
      .field(QStringLiteral("authorIcon"), authorIcon)
      .field(QStringLiteral("sortOrder"), sortOrder)
      .field(QStringLiteral("isNew"), isNew)
      .field(QStringLiteral("description"), description)
      .str();
}

VideoRecommendation VideoRecommendItemDto::toRecommendation() const {
  return VideoRecommendation{QString::number(id), title, cover, description, author};
}

size_t qHash(const VideoPlaylistItemDto& value, size_t seed) { return record_support::hashJson(value.toJson(), seed); }
size_t qHash(const VideoPlaylistResponseDto& value, size_t seed) {
  return record_support::hashJson(value.toJson(), seed);
}
size_t qHash(const VideoResourceUrlDto& value, size_t seed) { return record_support::hashJson(value.toJson(), seed); }
size_t qHash(const VideoRecommendItemDto& value, size_t seed) {
  return record_support::hashJson(value.toJson(), seed);
}

}  // namespace lk
