#pragma once
// One opened video as the app's video service sees it: its value (opened,
// playing, position, duration, picture size, error) and the commands. A
// controller is made for one source and opened once; listeners hear every
// change of the value. VideoPlayer is the libmpv one; controller tests script
// their own.
#include <QCoroTask>
#include <QObject>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lk {

struct VideoPlayerValue {
  bool isInitialized = false;  // the source opened and can play
  bool isPlaying = false;
  bool isBuffering = false;    // playback waits for network data
  qint64 positionMs = 0;       // equals the duration once the end was reached
  qint64 durationMs = 0;       // 0 until known
  QSize size;                  // the picture's size, empty until known
  double playbackSpeed = 1.0;
  double volume = 1.0;
  std::optional<QString> errorDescription;  // why opening or playing failed

  bool operator==(const VideoPlayerValue&) const = default;
};

// A change callback; registered and removed by identity.
using VideoPlayerListener = std::shared_ptr<const std::function<void()>>;

inline VideoPlayerListener makeVideoPlayerListener(std::function<void()> callback) {
  return std::make_shared<const std::function<void()>>(std::move(callback));
}

// What a controller is made for: a network address or a local file path.
struct VideoSource {
  enum class Kind { Network, File };
  Kind kind = Kind::Network;
  QString location;
  bool operator==(const VideoSource&) const = default;
};

class VideoPlayerController : public QObject {
  Q_OBJECT

 public:
  explicit VideoPlayerController(VideoSource source, QObject* parent = nullptr)
      : QObject(parent), source_(std::move(source)) {}

  const VideoSource& source() const { return source_; }
  const VideoPlayerValue& value() const { return value_; }

  // Opens the source. Completes when it opened (value().isInitialized) or
  // could not be opened (not initialised, errorDescription set); throws only
  // when the platform itself fails (no media engine).
  virtual QCoro::Task<void> initialize() = 0;
  virtual QCoro::Task<void> play() = 0;
  virtual QCoro::Task<void> pause() = 0;
  virtual QCoro::Task<void> seekTo(qint64 positionMs) = 0;
  virtual QCoro::Task<void> setPlaybackSpeed(double speed) = 0;
  virtual QCoro::Task<void> setVolume(double volume) = 0;
  // Releases the platform player; later commands do nothing.
  virtual QCoro::Task<void> dispose() = 0;
  // dispose() when another opening takes this one's place at once: a player
  // may leave what that opening can reuse (the libmpv one: its engine).
  virtual QCoro::Task<void> disposeForReplacement() { return dispose(); }

  void addListener(const VideoPlayerListener& listener);
  void removeListener(const VideoPlayerListener& listener);
  bool hasListener(const VideoPlayerListener& listener) const;

 Q_SIGNALS:
  void valueChanged();

 protected:
  // Stores the value and tells the listeners when it changed.
  void setValue(const VideoPlayerValue& value);

 private:
  VideoSource source_;
  VideoPlayerValue value_;
  std::vector<VideoPlayerListener> listeners_;
};

}  // namespace lk
