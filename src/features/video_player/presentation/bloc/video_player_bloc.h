#pragma once
// The app-wide video player: which album and episode are open, the one
// platform player behind VideoPlayerService, the overlay flags, learning
// reports of what was watched and the plan tasks it completes.
//
// Handlers run as events arrive (none is queued by the base). Order and
// staleness are this class's own: every opening, switch, stop and dispose
// raises the generation, and work of an older generation stops at its next
// check without emitting; openings, the reload of a switch and the disposal
// under the membership refusal run one at a time in the local playback queue.
// Guarded events (play, seek, switch, completion) are dropped while the
// membership refusal holds.
#include "features/video_player/presentation/bloc/video_player_event.h"
#include "features/video_player/presentation/bloc/video_player_state.h"
#include "platform/bloc/bloc.h"
#include "platform/storage/async_completer.h"
#include "platform/time/clock.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace lk {

class DlnaRepository;
class HttpClient;
class LearningReportService;
class MyBookshelfRepository;
class VideoPlayerRepository;
class VideoPlayerService;

class VideoPlayerBloc : public QObject, public Bloc<VideoPlayerEvent, VideoPlayerState> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Provided by the root view")
  // The state is a VideoPlayerReadyState (a video is open).
  Q_PROPERTY(bool hasReadyState READ hasReadyState NOTIFY stateChanged)
  Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY stateChanged)

 public:
  // The casting repository may be null (the app provides none): every
  // operation then takes its local branch.
  VideoPlayerBloc(std::shared_ptr<MyBookshelfRepository> myBookshelfRepository,
                  std::shared_ptr<DlnaRepository> castingRepository,
                  std::shared_ptr<LearningReportService> learningReportService,
                  std::shared_ptr<VideoPlayerService> videoPlayerService,
                  std::shared_ptr<VideoPlayerRepository> videoPlayerRepository, QObject* parent = nullptr);
  ~VideoPlayerBloc() override;

  bool hasReadyState() const { return std::holds_alternative<VideoPlayerReadyState>(state()); }
  bool isPlaying() const { return hasReadyState() && std::get<VideoPlayerReadyState>(state()).isPlaying; }

  // "<album id>:<subtitle variant>:<episode id>" of a ready state: what a
  // completion belongs to.
  static QString mediaId(const VideoPlayerReadyState& state);
  // Whole seconds watched since `start` (paused time counts), capped at the
  // media's whole seconds when known; 0 without a start.
  static qint64 resolveLearningDurationSeconds(qint64 mediaDurationMs, const std::optional<QDateTime>& start,
                                               const QDateTime& now);

 Q_SIGNALS:
  void stateChanged();

 protected:
  void onStateChanged(const VideoPlayerState&, const VideoPlayerState&) override { Q_EMIT stateChanged(); }

 private:
  using Body = std::function<QCoro::Task<void>(int token)>;
  using Action = std::function<QCoro::Task<void>()>;

  // Openings (video_player_bloc_open.cpp).
  QCoro::Task<> onInitialize(const VideoPlayerInitializeEvent& event, Emitter<VideoPlayerState>& emitter);
  QCoro::Task<> onInitializeFromApi(const VideoPlayerInitializeFromApiEvent& event, Emitter<VideoPlayerState>& emitter);
  QCoro::Task<> onInitializeFromPlaylist(const VideoPlayerInitializeFromPlaylistEvent& event,
                                         Emitter<VideoPlayerState>& emitter);
  QCoro::Task<> onInitializeFromPlan(const VideoPlayerInitializeFromPlanEvent& event, Emitter<VideoPlayerState>& emitter);
  QCoro::Task<> onRecommendationsLoaded(const VideoPlayerRecommendationsLoadedEvent& event,
                                        Emitter<VideoPlayerState>& emitter);
  // Unloads the previous album and shows the loading state; false when stale.
  QCoro::Task<bool> unloadForOpening(int token, Emitter<VideoPlayerState>& emitter);
  // Plays an album that came with its addresses (no address is fetched).
  QCoro::Task<void> playGivenAlbum(int token, Emitter<VideoPlayerState>& emitter, VideoDetail album, int index,
                                   bool skipMiniPlayer);
  // The end of an opening: open the address, show the ready state, play.
  QCoro::Task<void> finishOpening(int token, Emitter<VideoPlayerState>& emitter, QString address,
                                  std::optional<double> speed, VideoPlayerReadyState ready,
                                  std::function<void()> afterReady);
  // The failure of an opening or a switch: nothing when stale, the membership
  // refusal when the service sent one (and `membership`), else the error state.
  void failOperation(int token, Emitter<VideoPlayerState>& emitter, const std::exception_ptr& failure,
                     const QString& prefix, bool membership);
  // Hands the album's recommendations over once they arrive, while its album
  // is shown (at whichever episode).
  static QCoro::Task<void> deliverRecommendations(QPointer<VideoPlayerBloc> self,
                                                  AsyncCompleter<std::vector<VideoRecommendation>> recommendations,
                                                  QString albumId);

  // Episodes, completion and reports (video_player_bloc_episodes.cpp).
  QCoro::Task<> onPlay(const VideoPlayerPlayEvent& event, Emitter<VideoPlayerState>& emitter);
  QCoro::Task<> onPause(const VideoPlayerPauseEvent& event, Emitter<VideoPlayerState>& emitter);
  QCoro::Task<> onSeek(const VideoPlayerSeekEvent& event, Emitter<VideoPlayerState>& emitter);
  QCoro::Task<> onSwitchEpisode(const VideoPlayerSwitchEpisodeEvent& event, Emitter<VideoPlayerState>& emitter);
  QCoro::Task<> onCompleted(const VideoPlayerCompletedEvent& event, Emitter<VideoPlayerState>& emitter);
  QCoro::Task<> onPlayingStateChanged(const VideoPlayerPlayingStateChangedEvent& event,
                                      Emitter<VideoPlayerState>& emitter);
  void setupControllerListener();
  void onPlayerValueChanged();
  QCoro::Task<void> reportCurrentEpisodeIfNeeded(QString source);
  void startPlaybackSession();

  // Core: guard, queue, controls, stop (video_player_bloc.cpp).
  QCoro::Task<void> runPlaybackOperation(Emitter<VideoPlayerState>& emitter, Body body, bool initialize);
  QCoro::Task<void> withLocalPlayback(Action action);
  void requireMembership(Emitter<VideoPlayerState>& emitter);
  void cleanup();
  void resetHideControlsTimer();
  void cancelHideControlsTimer();
  // Static: a handler resuming after its controller was destroyed must not
  // call a member; `self` is read only while the emitter is live.
  static bool isCurrent(const VideoPlayerBloc* self, int token, const Emitter<VideoPlayerState>& emitter) {
    return !emitter.isDone() && self->generation_ == token;
  }
  const VideoPlayerReadyState* readyState() const { return std::get_if<VideoPlayerReadyState>(&state()); }
  QCoro::Task<> onStop(const VideoPlayerStopEvent& event, Emitter<VideoPlayerState>& emitter);
  QCoro::Task<> onDispose(const VideoPlayerDisposeEvent& event, Emitter<VideoPlayerState>& emitter);
  QCoro::Task<> onHideControls(const VideoPlayerHideControlsEvent& event, Emitter<VideoPlayerState>& emitter);
  QCoro::Task<> onToggleControls(const VideoPlayerToggleControlsEvent& event, Emitter<VideoPlayerState>& emitter);
  QCoro::Task<> onToggleSettings(const VideoPlayerToggleSettingsEvent& event, Emitter<VideoPlayerState>& emitter);
  QCoro::Task<> onPauseHideTimer(const VideoPlayerPauseHideTimerEvent& event, Emitter<VideoPlayerState>& emitter);
  QCoro::Task<> onResumeHideTimer(const VideoPlayerResumeHideTimerEvent& event, Emitter<VideoPlayerState>& emitter);

  // Settings, transcripts, shelf, fullscreen, hand-off (video_player_bloc_settings.cpp).
  QCoro::Task<> onLoadLyrics(const VideoPlayerLoadLyricsEvent& event, Emitter<VideoPlayerState>& emitter);
  QCoro::Task<> onChangeSpeed(const VideoPlayerChangeSpeedEvent& event, Emitter<VideoPlayerState>& emitter);
  QCoro::Task<> onChangePlaybackMode(const VideoPlayerChangePlaybackModeEvent& event,
                                     Emitter<VideoPlayerState>& emitter);
  QCoro::Task<> onChangeSubtitle(const VideoPlayerChangeSubtitleEvent& event, Emitter<VideoPlayerState>& emitter);
  QCoro::Task<> onToggleBookshelf(const VideoPlayerToggleBookshelfEvent& event, Emitter<VideoPlayerState>& emitter);
  QCoro::Task<> onToggleFullscreen(const VideoPlayerToggleFullscreenEvent& event, Emitter<VideoPlayerState>& emitter);
  QCoro::Task<> onPrepareAudio(const VideoPlayerPrepareAudioEvent& event, Emitter<VideoPlayerState>& emitter);
  QCoro::Task<> onCancelAudio(const VideoPlayerCancelAudioEvent& event, Emitter<VideoPlayerState>& emitter);
  // Whether a transcript request for the state's current episode is running.
  bool lyricsLoadingFor(const VideoPlayerReadyState& state) const;

  // Casting hooks (video_player_bloc_casting.cpp).
  QCoro::Task<> onStartCasting(const VideoPlayerStartCastingEvent& event, Emitter<VideoPlayerState>& emitter);
  QCoro::Task<> onStopCasting(const VideoPlayerStopCastingEvent& event, Emitter<VideoPlayerState>& emitter);
  QCoro::Task<> onCastingChanged(const VideoPlayerCastingChangedEvent& event, Emitter<VideoPlayerState>& emitter);
  QCoro::Task<> onSetCastGuideVisibility(const VideoPlayerSetCastGuideVisibilityEvent& event,
                                         Emitter<VideoPlayerState>& emitter);
  // A casting repository exists and its session has a device.
  bool casting() const;
  QCoro::Task<void> releaseCasting();

  // The episode switch itself, also run by a subtitle change.
  QCoro::Task<void> switchEpisode(Emitter<VideoPlayerState>& emitter, VideoPlayerSwitchEpisodeEvent event);

  std::shared_ptr<VideoPlayerService> service_;
  std::shared_ptr<DlnaRepository> casting_;
  AsyncCompleter<> localPlaybackQueue_;  // the tail of the queue
  int generation_ = 0;
  std::optional<QString> lastCastCompletionKey_;
  std::shared_ptr<VideoPlayerRepository> repository_;
  // Transcripts: no base address, no interceptors, no API headers.
  std::shared_ptr<HttpClient> lyricsClient_;
  QMap<QString, int> lyricsInFlight_;  // episode id -> requests running
  std::shared_ptr<LearningReportService> learningReports_;
  std::shared_ptr<MyBookshelfRepository> myBookshelf_;
  std::unique_ptr<Timer> hideControlsTimer_;
  bool castGuideVisible_ = false;
  VideoPlayerListener controllerListener_;
  bool completionFired_ = false;
  std::optional<QDateTime> sessionStartedAt_;
  bool sessionReported_ = false;
  std::optional<QString> lastTrackedError_;
  bool audioHandoffActive_ = false;
  bool membershipRequired_ = false;
  // A stop (or dispose) is under way or done: nothing but a new opening runs.
  bool stopRequested_ = false;
  int activeOperations_ = 0;
};

}  // namespace lk
