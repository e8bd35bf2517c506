#pragma once
// The libmpv video player: one MpvController per opened source, though an
// episode replaced by the next hands its engine on (disposeForReplacement()):
// stopped, idle and with its render context, it opens the next source
// without starting again. Sources are
// http(s) addresses or absolute local paths (local files are opened as one
// video of a known container and nothing they name; see AudioPlayer). The
// source is loaded paused; at its end the engine keeps the last frame and
// pauses, and the value's position becomes its duration.
//
// The picture: the engine's video output is its render API ("libmpv") unless
// LK_MPV_VIDEO_OUTPUT names another (tests: "null"). The render context of
// the engine (MpvRenderContext) is made before the source loads when the
// window video is drawn in is known, else by the first item drawing
// renderHandle(); a context made after the source opened gets the picture
// through reloadVideoOutput(). engineAboutToClose() tells items that the
// player lets go of its engine (synchronously, before the handle goes or
// moves on); the engine's context is freed with the engine.
#include "platform/media/mpv_controller.h"
#include "platform/media/video_player_controller.h"

#include <coroutine>
#include <memory>
#include <utility>

namespace lk {

class VideoOpen;

class VideoPlayer : public VideoPlayerController {
  Q_OBJECT

 public:
  explicit VideoPlayer(VideoSource source, QObject* parent = nullptr);
  ~VideoPlayer() override;

  // Throws MediaEngineError when libmpv is missing or does not start.
  QCoro::Task<void> initialize() override;
  QCoro::Task<void> play() override;
  QCoro::Task<void> pause() override;
  QCoro::Task<void> seekTo(qint64 positionMs) override;
  QCoro::Task<void> setPlaybackSpeed(double speed) override;
  QCoro::Task<void> setVolume(double volume) override;
  QCoro::Task<void> dispose() override;
  QCoro::Task<void> disposeForReplacement() override;

  // An opening is coming (its address is being fetched): makes the engine it
  // will use now, so that it does not wait for the engine's start. The next
  // initialize() takes it; nothing happens when the media engine is missing.
  static void prepareEngine();
  // Video is drawn in `window` from now on (a video page or item entered it):
  // the players opened next, and the engine prepareEngine() made, get their
  // render context there before their source loads.
  static void setVideoWindow(QObject* window);

  // For the render item; null before initialize() and after dispose().
  mpv_handle* renderHandle() const { return engine_ ? engine_->handle() : nullptr; }
  const MpvApi* renderApi() const { return engine_ ? &engine_->api() : nullptr; }
  void reloadVideoOutput();

 Q_SIGNALS:
  void engineAboutToClose();

 private:
  void onPropertyChanged(const QString& name, const QVariant& value);
  void onFileLoaded();
  QCoro::Task<void> askDuration(qint64 entry);
  void completeLoad(const QVariant& duration);
  void onEndFile(qint64 entryId, MpvController::EndFileReason reason, int error);
  void startLoading();
  void finishOpen();
  // Lets go of the engine: destroyed, or kept for the next episode.
  void releaseEngine(bool keepForNext);

  std::unique_ptr<MpvController> engine_;
  std::shared_ptr<VideoOpen> open_;
  QString engineUrl_;
  QVariantMap loadOptions_;
  QMetaObject::Connection settling_;  // waits for the engine to stop the previous episode
  qint64 entry_ = -1;
  qint64 startedEntry_ = -1;
  qint64 loadedEntry_ = -1;  // loaded, opening once its length is known
  bool paused_ = true;
  bool ended_ = false;
  bool disposed_ = false;
};

// An opening awaiting its outcome (internal); co_await outcome(). Its waiter resumes
// inside finish(), not on a later turn of the loop: while the page animates,
// each turn waits for a frame.
class VideoOpen : public QObject {
  Q_OBJECT

 public:
  bool done = false;  // decided; the waiter resumes at finish()
  // Decides the opening (once): its waiter goes on at once, or on a later turn
  // of the loop where it must not run inside the caller.
  void finishNow() {
    if (std::exchange(done, true)) return;
    finish();
  }
  void finishLater();

  struct Outcome {
    VideoOpen* open;
    bool await_ready() const noexcept { return open->finished_; }
    void await_suspend(std::coroutine_handle<> waiter) const noexcept { open->waiter_ = waiter; }
    void await_resume() const noexcept {}
  };
  Outcome outcome() { return Outcome{this}; }

 private:
  void finish() {
    finished_ = true;
    if (std::coroutine_handle<> waiter = std::exchange(waiter_, {})) waiter.resume();
  }

  bool finished_ = false;
  std::coroutine_handle<> waiter_;
};

}  // namespace lk
