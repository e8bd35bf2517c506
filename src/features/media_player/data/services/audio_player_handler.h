#pragma once
// The app's one audio engine for long-form listening (ear training and the
// portable-listening practice), made once at start-up and kept for the life of
// the process. It owns one player and keeps the published playback state and
// media item of its MediaSessionHandler base current.
//
// Control delegate: one component at a time may take over the transport
// requests. While it holds the handler, play, pause and stop go to the
// delegate instead of the player (stop then still publishes idle), and
// stopPrimaryPlayback, which the music player stops with, does nothing. The
// direct operations, seek, speed and loading always act on the player.
//
// Streams are signals; the player state also replays its latest value to a new
// listener (subscribePlayerState). The position is published a few times a
// second while playing and at once after a seek, a change of state or the
// start of the sound, not for every audio frame.
#include "features/media_player/data/services/audio_handler_player.h"
#include "platform/media/media_session_handler.h"

#include <QPointer>

#include <memory>

namespace lk {

class AudioPlayerHandler;
class Timer;

// The component that takes over the handler's transport requests. Each
// request completes at once and never fails. A delegate that is destroyed
// while it holds a handler lets go of it.
class AudioPlayerControlDelegate {
 public:
  virtual ~AudioPlayerControlDelegate();
  virtual QCoro::Task<> onPlayRequested() = 0;
  virtual QCoro::Task<> onPauseRequested() = 0;
  virtual QCoro::Task<> onStopRequested() = 0;

 private:
  friend class AudioPlayerHandler;
  QPointer<AudioPlayerHandler> heldBy_;
};

struct AudioPlayerState {
  bool playing = false;
  AudioProcessingState processingState = AudioProcessingState::idle;

  bool operator==(const AudioPlayerState&) const = default;
};

class AudioPlayerHandler : public MediaSessionHandler {
  Q_OBJECT

 public:
  static constexpr int kPositionIntervalMs = 200;

  // Null: the media engine's player.
  explicit AudioPlayerHandler(std::unique_ptr<AudioHandlerPlayer> player = nullptr, QObject* parent = nullptr);
  ~AudioPlayerHandler() override;

  // The process-wide handler: made by the first call (start-up step 11) and
  // never replaced; it goes only with the application object at the end of
  // the run. instance() is null before that.
  static AudioPlayerHandler& initialize();
  static AudioPlayerHandler* instance();

  // Transport requests, honouring the control delegate.
  QCoro::Task<> play() override;
  QCoro::Task<> pause() override;
  QCoro::Task<> stop() override;
  QCoro::Task<> stopPrimaryPlayback();

  // Direct operations on the player, whoever holds the handler.
  QCoro::Task<> playDirect();
  QCoro::Task<> pauseDirect();
  QCoro::Task<> stopDirect();
  QCoro::Task<> seek(std::chrono::microseconds position);
  QCoro::Task<> setSpeed(double speed);
  // Publishes `item` at once, then loads `address`: a local path or "file"
  // address inside the app's folders plays that file; anything else loads as
  // a web address, so a local file elsewhere fails to load. Completes when
  // loaded; a load failure reaches the caller.
  QCoro::Task<> setMediaItem(MediaItem item, QString address);
  QCoro::Task<> setAudioSource(std::shared_ptr<const StreamAudioSource> source);

  // Makes `delegate` the delegate (replacing any other) and republishes the controls.
  void setControlDelegate(AudioPlayerControlDelegate* delegate);
  // Only when `delegate` is the current delegate: removes it and republishes the controls.
  void clearControlDelegate(AudioPlayerControlDelegate* delegate);
  AudioPlayerControlDelegate* controlDelegate() const { return delegate_; }

  bool playing() const { return player_->playing(); }
  std::optional<std::chrono::microseconds> duration() const { return player_->duration(); }
  std::chrono::microseconds position() const { return player_->position(); }
  AudioProcessingState processingState() const { return player_->processingState(); }
  AudioPlayerState playerState() const { return {player_->playing(), player_->processingState()}; }
  double speed() const { return player_->speed(); }
  // When the last source that completed stopped sounding (AudioHandlerPlayer::heardEndAt).
  std::optional<qint64> heardEndAt() const { return player_->heardEndAt(); }
  // How long the player takes from play() to sound (AudioHandlerPlayer::startLatencyMs).
  std::optional<qint64> startLatencyMs() const { return player_->startLatencyMs(); }

  QMetaObject::Connection subscribePlayerState(QObject* context, std::function<void(const AudioPlayerState&)> listener);

 Q_SIGNALS:
  void positionChanged(std::chrono::microseconds position);
  void durationChanged(std::optional<std::chrono::microseconds> duration);
  void playingChanged(bool playing);
  void processingStateChanged(lk::AudioProcessingState state);
  void playerStateChanged(const lk::AudioPlayerState& state);
  // Playback of a loaded source failed.
  void playbackErrorOccurred(const QString& message);

 private:
  void broadcastState();
  void refreshControls();
  std::vector<MediaControl> buildControls() const;
  void onPlayerStateChanged();
  void onDurationChanged(std::optional<std::chrono::microseconds> duration);
  void publishPosition();
  void updatePositionTimer();

  std::unique_ptr<AudioHandlerPlayer> player_;
  AudioPlayerControlDelegate* delegate_ = nullptr;
  AudioPlayerState lastPlayerState_;
  std::optional<std::chrono::microseconds> lastPosition_;
  std::unique_ptr<Timer> positionTimer_;
};

}  // namespace lk
