#pragma once
// The one platform video player the app uses at a time, and the screen wake
// lock held while a video is open. Opening a new video disposes the previous
// player first; the service owns its players, and callers only read the
// current one (controller()) to draw and follow it.
//
// Addresses: http(s) addresses with a host, and local files inside the app's
// own folders (localResourcePath). Anything else fails with the open-failure
// text before any player is made. Every failed opening releases the player
// and the wake lock; an error of the platform itself (no media engine) still
// reaches the caller unchanged.
#include "platform/media/screen_wake_lock.h"
#include "platform/media/video_player_controller.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace lk {

class VideoPlayerService {
 public:
  // The text of every opening that fails.
  static QString openFailureText() { return QStringLiteral("Windows 无法打开此视频，请检查网络连接或视频编码"); }

  using PlayerFactory = std::function<std::unique_ptr<VideoPlayerController>(const VideoSource&)>;

  // libmpv players and the system's wake lock.
  VideoPlayerService();
  VideoPlayerService(PlayerFactory factory, std::shared_ptr<ScreenWakeLock> wakeLock);
  ~VideoPlayerService();
  VideoPlayerService(const VideoPlayerService&) = delete;
  VideoPlayerService& operator=(const VideoPlayerService&) = delete;

  VideoPlayerController* controller() const { return controller_; }
  bool isInitialized() const { return controller_ && controller_->value().isInitialized; }

  // An opening is coming: the libmpv players start their engine now, while
  // the address is still being fetched (other players ignore it). Nothing
  // starts while a player is open: the next opening takes over its engine.
  void prepare();
  // Another episode replaces the current one: the current player stops now,
  // and the engine it leaves to the next opening goes idle while the next
  // address is fetched.
  QCoro::Task<void> stopForReplacement();
  // Fails with StateError(openFailureText()) when the address is refused or
  // the player cannot open it.
  QCoro::Task<void> initialize(QString address);
  // Commands to the current player; nothing without one.
  QCoro::Task<void> play();
  QCoro::Task<void> pause();
  QCoro::Task<void> seekTo(qint64 positionMs);
  QCoro::Task<void> setPlaybackSpeed(double speed);
  QCoro::Task<void> setVolume(double volume);
  // Listeners belong to the current player: register again after initialize().
  void addListener(const VideoPlayerListener& listener);
  void removeListener(const VideoPlayerListener& listener);
  // Disposes and forgets the player, then releases the wake lock.
  QCoro::Task<void> dispose();

 private:
  // The source an address may be opened as, or nothing.
  static std::optional<VideoSource> acceptedSource(const QString& address);
  // `replacing`: another opening follows at once and may reuse the player's engine.
  QCoro::Task<void> disposeCurrent(bool replacing);

  PlayerFactory factory_;
  std::function<void()> prepare_;  // the libmpv players' only
  std::shared_ptr<ScreenWakeLock> wakeLock_;
  QPointer<VideoPlayerController> controller_;
  // Whether the service still exists, for openings that resume after it went.
  // A type of our own: the program's web engine library exports the shared
  // control block of a plain bool, and the sanitizers refuse the mix.
  struct Life {
    bool alive = true;
  };
  std::shared_ptr<Life> life_ = std::make_shared<Life>();
};

}  // namespace lk
