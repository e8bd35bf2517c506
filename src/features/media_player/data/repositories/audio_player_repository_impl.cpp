#include "features/media_player/data/repositories/audio_player_repository_impl.h"

#include "core/error/exception_text.h"
#include "core/error/exceptions.h"

namespace lk {

namespace {

// The envelope's payload when the service accepted the request.
template <typename T>
const T& acceptedAudioPayload(const BaseResponse<T>& response) {
  if (response.code != 200 || !response.result) throw AppException(response.msg);
  return *response.result;
}

}  // namespace

QCoro::Task<std::vector<Track>> AudioPlayerRepositoryImpl::getPlaylist(qint64 resourceId, QString resourceType) {
  AudioApi api = api_;
  std::exception_ptr failure;
  try {
    const auto response = co_await api.getPlaylist(resourceType, resourceId);
    std::vector<Track> tracks;
    for (const auto& item : acceptedAudioPayload(response)) tracks.push_back(item.toTrack());
    co_return tracks;
  } catch (...) {
    failure = std::current_exception();
  }
  throw AppException(QStringLiteral("Failed to fetch playlist: ") + exceptionText(failure));
}

QCoro::Task<QMap<QString, std::optional<QString>>> AudioPlayerRepositoryImpl::getAudioUrl(qint64 resourceId,
                                                                                          QString resourceType) {
  AudioApi api = api_;
  std::exception_ptr failure;
  try {
    const auto response = co_await api.getAudioUrl(resourceType, resourceId);
    const AudioResourceUrlDto& address = acceptedAudioPayload(response);
    QMap<QString, std::optional<QString>> out;
    out.insert(QStringLiteral("audioUrl"), address.resourceUrl);
    out.insert(QStringLiteral("lyricsUrl"), address.lyricsUrl);
    co_return out;
  } catch (...) {
    failure = std::current_exception();
  }
  throw AppException(QStringLiteral("Failed to fetch audio URL: ") + exceptionText(failure));
}

}  // namespace lk
