#include "features/video_player/data/repositories/video_player_repository_impl.h"

#include "core/error/exception_text.h"
#include "core/error/exceptions.h"
#include "features/video_player/domain/entities/video_player_exception.h"
#include "platform/http/http_exception.h"

#include <algorithm>

namespace lk {

namespace {

// A refusal carried by a transport error's JSON body (the interceptors turn
// envelope codes 401 and 4001 into transport errors), else nothing.
std::optional<VideoPlayerException> videoRefusalInBody(const HttpException& error) {
  if (!error.response()) return std::nullopt;
  const Json& body = error.response()->json();
  if (!body.is_object()) return std::nullopt;
  const auto code = body.find("code");
  if (code == body.end() || code->is_null()) return std::nullopt;
  const QString codeText = code->is_string() ? QString::fromStdString(code->get<std::string>())
                                             : QString::fromStdString(code->dump());
  bool ok = false;
  const int parsed = codeText.trimmed().toInt(&ok);
  if (!ok || parsed == 200) return std::nullopt;
  QString msg;
  if (const auto found = body.find("msg"); found != body.end() && !found->is_null())
    msg = found->is_string() ? QString::fromStdString(found->get<std::string>()) : QString::fromStdString(found->dump());
  if (msg.isEmpty()) msg = error.message();
  if (msg.isEmpty()) msg = QStringLiteral("视频请求失败");
  return VideoPlayerException(parsed, msg);
}

[[noreturn]] void rethrowAsVideoFailure(const std::exception_ptr& failure, const QString& prefix) {
  try {
    std::rethrow_exception(failure);
  } catch (const VideoPlayerException&) {
    throw;
  } catch (const HttpException& error) {
    if (auto refusal = videoRefusalInBody(error)) throw *refusal;
  } catch (...) {
  }
  throw AppException(prefix + exceptionText(failure));
}

template <typename T>
const T& acceptedVideoPayload(const BaseResponse<T>& response) {
  if (response.code != 200 || !response.result) throw VideoPlayerException(response.code, response.msg);
  return *response.result;
}

}  // namespace

VideoDetail VideoPlayerRepositoryImpl::toVideoDetail(qint64 resourceId, const VideoPlaylistResponseDto& answer) {
  VideoDetail detail;
  detail.id = QString::number(resourceId);
  detail.title = answer.zhName;
  detail.source = answer.author;
  detail.language = QStringLiteral("英语");
  detail.level = answer.ageGroup;
  detail.description = answer.introduction;
  for (const auto& [key, items] : answer.subtitleMap) {
    std::vector<VideoEpisode> episodes;
    episodes.reserve(items.size());
    for (const auto& item : items) {
      VideoEpisode episode;
      episode.id = QString::number(item.id);
      episode.episodeNumber = int(std::find(items.begin(), items.end(), item) - items.begin()) + 1;
      episode.title = item.title;
      episode.coverUrl = item.coverUrl;
      episode.resourceType = QStringLiteral("video");
      episodes.push_back(std::move(episode));
    }
    detail.availableSubtitles << key;
    detail.subtitleMap.emplace_back(key, std::move(episodes));
  }
  detail.currentSubtitle = detail.subtitleMap.empty() ? QStringLiteral("default") : detail.subtitleMap.front().first;
  if (const auto* episodes = detail.subtitleEpisodes(detail.currentSubtitle)) detail.episodes = *episodes;
  detail.inBookshelf = answer.inBookshelf;
  return detail;
}

QCoro::Task<VideoDetail> VideoPlayerRepositoryImpl::getPlaylist(qint64 resourceId, QString resourceType) {
  VideoApi api = api_;
  std::exception_ptr failure;
  try {
    const auto response = co_await api.getPlaylist(resourceType, resourceId);
    co_return toVideoDetail(resourceId, acceptedVideoPayload(response));
  } catch (...) {
    failure = std::current_exception();
  }
  rethrowAsVideoFailure(failure, QStringLiteral("Failed to fetch playlist: "));
}

QCoro::Task<QMap<QString, std::optional<QString>>> VideoPlayerRepositoryImpl::getVideoUrl(qint64 resourceId,
                                                                                          QString resourceType) {
  VideoApi api = api_;
  std::exception_ptr failure;
  try {
    const auto response = co_await api.getVideoUrl(resourceType, resourceId);
    const VideoResourceUrlDto& address = acceptedVideoPayload(response);
    QMap<QString, std::optional<QString>> out;
    out.insert(QStringLiteral("videoUrl"), address.resourceUrl);
    out.insert(QStringLiteral("lyricsUrl"), address.lyricsUrl);
    co_return out;
  } catch (...) {
    failure = std::current_exception();
  }
  rethrowAsVideoFailure(failure, QStringLiteral("Failed to fetch video URL: "));
}

QCoro::Task<std::vector<VideoRecommendation>> VideoPlayerRepositoryImpl::getRecommendations() {
  VideoApi api = api_;
  std::vector<VideoRecommendation> out;
  try {
    const auto response = co_await api.getRecommendations();
    if (response.code == 200 && response.result)
      for (const auto& item : *response.result) out.push_back(item.toRecommendation());
  } catch (...) {
    out.clear();
  }
  co_return out;
}

}  // namespace lk
