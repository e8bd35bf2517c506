#pragma once
// The base of a background-audio handler: it keeps a published playback state
// and a published current media item (for a system media overlay, when one is
// attached) and receives transport requests (play, pause, stop). No operating
// system media session is started here; the published values are read by the
// app itself. A new listener gets the latest value at once (subscribe*), then
// every change.
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace lk {

enum class AudioProcessingState { idle, loading, buffering, ready, completed };

enum class MediaControl { skipToPrevious, play, pause, stop, skipToNext };

enum class MediaAction { seek, seekForward, seekBackward };

struct MediaItem {
  QString id;
  QString title;
  std::optional<QString> album;
  std::optional<QString> artist;
  std::optional<std::chrono::microseconds> duration;
  std::optional<QUrl> artUri;
  bool playable = true;
  std::optional<QVariantMap> extras;

  bool operator==(const MediaItem&) const = default;
};

struct PlaybackState {
  AudioProcessingState processingState = AudioProcessingState::idle;
  bool playing = false;
  std::vector<MediaControl> controls;
  std::vector<MediaAction> systemActions;
  std::vector<int> compactActionIndices;  // indices into controls for a compact view
  std::chrono::microseconds updatePosition{0};
  std::chrono::microseconds bufferedPosition{0};
  double speed = 1.0;
  std::optional<int> queueIndex;

  bool operator==(const PlaybackState&) const = default;
};

class MediaSessionHandler : public QObject {
  Q_OBJECT

 public:
  explicit MediaSessionHandler(QObject* parent = nullptr) : QObject(parent) {}

  const PlaybackState& playbackState() const { return playbackState_; }
  const std::optional<MediaItem>& mediaItem() const { return mediaItem_; }

  // Calls `listener` with the latest value now and with every change after,
  // until `context` is destroyed or the returned connection is disconnected.
  QMetaObject::Connection subscribePlaybackState(QObject* context, std::function<void(const PlaybackState&)> listener);
  QMetaObject::Connection subscribeMediaItem(QObject* context,
                                             std::function<void(const std::optional<MediaItem>&)> listener);

  // Transport requests. The base does nothing for play and pause; its stop
  // publishes the processing state idle and completes once it shows idle.
  virtual QCoro::Task<> play();
  virtual QCoro::Task<> pause();
  virtual QCoro::Task<> stop();

 Q_SIGNALS:
  void playbackStateChanged(const lk::PlaybackState& state);
  void mediaItemChanged(const std::optional<lk::MediaItem>& item);

 protected:
  void publishPlaybackState(PlaybackState state);
  void publishMediaItem(std::optional<MediaItem> item);

 private:
  PlaybackState playbackState_;
  std::optional<MediaItem> mediaItem_;
};

}  // namespace lk
