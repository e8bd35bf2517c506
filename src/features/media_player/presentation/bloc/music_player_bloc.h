#pragma once
// The app-wide audio player (ear training): one controller for the life of the
// process that turns requests (open an album, play a track list or a plan day,
// the recent-listening queue, transport, modes, speed, sleep timer, lyrics,
// the shelf toggle) into calls on the one AudioPlayerHandler and publishes one
// MusicPlayerState.
//
// Sessions: every list load, stop and queue opening begins a session; a
// handler that waits checks afterwards that its session is still current and
// otherwise ends without emitting, so a superseded load never touches a newer
// list. Track switches, play, pause, seek and speed carry no guard.
//
// Time: listening spans come from the monotonic clock (Clock::elapsed), timers
// and the queue's page delay from Clock::shared().
#include "features/media_player/presentation/bloc/music_player_event.h"
#include "features/media_player/presentation/bloc/music_player_state.h"
#include "features/media_player/domain/entities/recent_listening/recent_listening_snapshot.h"
#include "platform/bloc/bloc.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <random>

namespace lk {

class AsyncLock;
class AudioPlayerHandler;
class AudioPlayerRepository;
class AuthSessionService;
class HttpClient;
class LearningReportService;
class MyBookshelfRepository;
class RecentListeningRepository;
class Timer;

class MusicPlayerBloc : public QObject, public Bloc<MusicPlayerEvent, MusicPlayerState> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Provided by the root view")
  // Which state is shown: "initial", "loading", "playing", "error",
  // "membershipRequired" or "recentEmpty".
  Q_PROPERTY(QString stateKind READ stateKind NOTIFY stateChanged)
  Q_PROPERTY(bool hasPlayingState READ hasPlayingState NOTIFY stateChanged)
  Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY stateChanged)
  Q_PROPERTY(int currentIndex READ currentIndex NOTIFY stateChanged)
  Q_PROPERTY(int trackCount READ trackCount NOTIFY stateChanged)
  Q_PROPERTY(QString currentTitle READ currentTitle NOTIFY stateChanged)
  Q_PROPERTY(QString currentArtist READ currentArtist NOTIFY stateChanged)
  Q_PROPERTY(QString currentCoverUrl READ currentCoverUrl NOTIFY stateChanged)
  Q_PROPERTY(QString playlistName READ playlistName NOTIFY stateChanged)
  // "sequential", "loopAll", "loopOne", "shuffle".
  Q_PROPERTY(QString playbackMode READ playbackMode NOTIFY stateChanged)
  Q_PROPERTY(bool lyricsViewMode READ lyricsViewMode NOTIFY stateChanged)
  Q_PROPERTY(double playbackSpeed READ playbackSpeed NOTIFY stateChanged)
  Q_PROPERTY(bool hasSleepTimer READ hasSleepTimer NOTIFY stateChanged)
  Q_PROPERTY(qint64 sleepTimerRemainingMs READ sleepTimerRemainingMs NOTIFY stateChanged)
  Q_PROPERTY(QString currentLyrics READ currentLyrics NOTIFY stateChanged)
  Q_PROPERTY(bool isLoadingLyrics READ isLoadingLyrics NOTIFY stateChanged)
  // -1: unknown (the shelf check failed or no album is open), 0 or 1.
  Q_PROPERTY(int inBookshelf READ inBookshelf NOTIFY stateChanged)
  Q_PROPERTY(bool isRecentListening READ isRecentListening NOTIFY stateChanged)
  Q_PROPERTY(bool isLoadingRecentAlbums READ isLoadingRecentAlbums NOTIFY stateChanged)
  Q_PROPERTY(QString recentLoadingError READ recentLoadingError NOTIFY stateChanged)
  Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
  // Position and length move with every tick: their own notifications, so
  // only what shows them re-evaluates.
  Q_PROPERTY(qint64 positionMs READ positionMs NOTIFY positionChanged)
  Q_PROPERTY(qint64 durationMs READ durationMs NOTIFY durationChanged)

 public:
  // Draws the queue's extra page delay, 0..400 ms.
  using DelaySource = std::function<int()>;

  MusicPlayerBloc(AudioPlayerHandler& handler, std::shared_ptr<MyBookshelfRepository> myBookshelf,
                  std::shared_ptr<LearningReportService> learningReports,
                  std::shared_ptr<RecentListeningRepository> recentListening,
                  std::shared_ptr<AudioPlayerRepository> audioRepository, QObject* parent = nullptr);
  ~MusicPlayerBloc() override;

  // Ends every session, lets go of the engine's streams, the sign-in listener
  // and the sleep timer, then closes. The engine is not stopped, nothing is reported.
  void close();

  // Tests: the random part of the queue's page delay, and the shuffle's generator seed.
  void setRecentPageDelaySource(DelaySource source) { delaySource_ = std::move(source); }
  void setShuffleSeed(unsigned seed) { random_.seed(seed); }
  // Tests: the sign-in service to follow (default: the process-wide one).
  void setAuthSessionService(AuthSessionService& session);

  // View properties.
  QString stateKind() const;
  bool hasPlayingState() const { return playing() != nullptr; }
  bool isPlaying() const { return playing() && playing()->isPlaying; }
  int currentIndex() const { return playing() ? playing()->currentIndex : -1; }
  int trackCount() const { return playing() ? static_cast<int>(playing()->tracks.size()) : 0; }
  QString currentTitle() const;
  QString currentArtist() const;
  QString currentCoverUrl() const;
  QString playlistName() const;
  QString playbackMode() const;
  bool lyricsViewMode() const { return playing() && playing()->viewMode == PlayerViewMode::lyrics; }
  double playbackSpeed() const { return playing() ? playing()->playbackSpeed : 1.0; }
  bool hasSleepTimer() const { return playing() && playing()->sleepTimerRemaining.has_value(); }
  qint64 sleepTimerRemainingMs() const;
  QString currentLyrics() const;
  bool isLoadingLyrics() const { return playing() && playing()->isLoadingLyrics; }
  int inBookshelf() const;
  bool isRecentListening() const { return playing() ? playing()->isRecentListening : false; }
  bool isLoadingRecentAlbums() const { return playing() && playing()->isLoadingRecentAlbums; }
  QString recentLoadingError() const;
  QString errorMessage() const;
  qint64 positionMs() const;
  qint64 durationMs() const;

  // Events, named after them.
  Q_INVOKABLE void play() { add(MusicPlayerPlayEvent{}); }
  Q_INVOKABLE void pause() { add(MusicPlayerPauseEvent{}); }
  Q_INVOKABLE void skipToTrack(int index) { add(MusicPlayerSkipToTrackEvent{index}); }
  Q_INVOKABLE void previous() { add(MusicPlayerPreviousEvent{}); }
  Q_INVOKABLE void next() { add(MusicPlayerNextEvent{}); }
  Q_INVOKABLE void seek(qint64 positionMs) { add(MusicPlayerSeekEvent{std::chrono::milliseconds(positionMs)}); }
  Q_INVOKABLE void toggleShuffle() { add(MusicPlayerToggleShuffleEvent{}); }
  Q_INVOKABLE void toggleViewMode() { add(MusicPlayerToggleViewModeEvent{}); }
  Q_INVOKABLE void stop() { add(MusicPlayerStopEvent{}); }
  Q_INVOKABLE void setSpeed(double speed) { add(MusicPlayerSetSpeedEvent{speed}); }
  // minutes <= 0 cancels the timer.
  Q_INVOKABLE void setSleepTimer(int minutes);
  Q_INVOKABLE void toggleBookshelf() { add(MusicPlayerToggleBookshelfEvent{}); }
  Q_INVOKABLE void openRecentListening() { add(MusicPlayerOpenRecentListeningEvent{}); }
  Q_INVOKABLE void retryRecentLoading() { add(MusicPlayerRetryRecentLoadingEvent{}); }
  Q_INVOKABLE void removeRecentTracks(const QStringList& trackKeys);

  // A toast to show once (toastId moved on while toastMessage is present).
 Q_SIGNALS:
  void stateChanged();
  void positionChanged();
  void durationChanged();
  void toastRequested(const QString& message);

 protected:
  void onStateChanged(const MusicPlayerState& previous, const MusicPlayerState& next) override;

 private:
  struct PlayableTrackResult {
    int index = 0;
    std::vector<Track> tracks;
    QString audioUrl;
    Track track;
  };
  using IsCurrent = std::function<bool()>;

  const MusicPlayerPlayingState* playing() const { return std::get_if<MusicPlayerPlayingState>(&state()); }

  // Sessions.
  int beginSession(bool recentMode);
  bool isCurrentSession(int session) const { return !isClosed() && session == sessionId_; }

  // Lists and transport.
  QCoro::Task<> onInitialize(const MusicPlayerInitializeEvent& event, Emitter<MusicPlayerState>& emitter);
  QCoro::Task<> onInitializeFromTracks(const MusicPlayerInitializeFromTracksEvent& event,
                                       Emitter<MusicPlayerState>& emitter);
  QCoro::Task<> onInitializeFromPlan(const MusicPlayerInitializeFromPlanEvent& event,
                                     Emitter<MusicPlayerState>& emitter);
  QCoro::Task<> onPlay(const MusicPlayerPlayEvent& event, Emitter<MusicPlayerState>& emitter);
  QCoro::Task<> onPause(const MusicPlayerPauseEvent& event, Emitter<MusicPlayerState>& emitter);
  QCoro::Task<> onSkipToTrack(const MusicPlayerSkipToTrackEvent& event, Emitter<MusicPlayerState>& emitter);
  QCoro::Task<> onPrevious(const MusicPlayerPreviousEvent& event, Emitter<MusicPlayerState>& emitter);
  QCoro::Task<> onNext(const MusicPlayerNextEvent& event, Emitter<MusicPlayerState>& emitter);
  QCoro::Task<> onSeek(const MusicPlayerSeekEvent& event, Emitter<MusicPlayerState>& emitter);
  QCoro::Task<> onToggleShuffle(const MusicPlayerToggleShuffleEvent& event, Emitter<MusicPlayerState>& emitter);
  QCoro::Task<> onToggleViewMode(const MusicPlayerToggleViewModeEvent& event, Emitter<MusicPlayerState>& emitter);
  QCoro::Task<> onPositionUpdate(const MusicPlayerPositionUpdateEvent& event, Emitter<MusicPlayerState>& emitter);
  QCoro::Task<> onDurationUpdate(const MusicPlayerDurationUpdateEvent& event, Emitter<MusicPlayerState>& emitter);
  QCoro::Task<> onPlayingStateUpdate(const MusicPlayerPlayingStateUpdateEvent& event,
                                     Emitter<MusicPlayerState>& emitter);
  QCoro::Task<> onTrackCompleted(const MusicPlayerTrackCompletedEvent& event, Emitter<MusicPlayerState>& emitter);
  QCoro::Task<> onSetSpeed(const MusicPlayerSetSpeedEvent& event, Emitter<MusicPlayerState>& emitter);

  QCoro::Task<std::optional<PlayableTrackResult>> findPlayableTrack(int start, int step, std::vector<Track> tracks,
                                                                    bool useAlbumName,
                                                                    std::optional<QString> albumName = std::nullopt,
                                                                    IsCurrent isCurrent = {},
                                                                    bool skipUnavailable = true);
  QCoro::Task<std::chrono::microseconds> startPlayableTrack(PlayableTrackResult result);
  QCoro::Task<> playTrackAtIndex(int index, MusicPlayerPlayingState state, Emitter<MusicPlayerState>& emitter,
                                 int step = 1, bool skipUnavailable = true);
  // Begins a fresh list in the engine: speed back to 1.0, as the state shows.
  QCoro::Task<> resetEngineSpeed();
  void buildShuffleOrder(int count, int current);

  // Lyrics, sleep timer, shelf, reports, stop.
  QCoro::Task<> onLoadLyrics(const MusicPlayerLoadLyricsEvent& event, Emitter<MusicPlayerState>& emitter);
  QCoro::Task<> onSetSleepTimer(const MusicPlayerSetSleepTimerEvent& event, Emitter<MusicPlayerState>& emitter);
  QCoro::Task<> onSleepTimerTick(const MusicPlayerSleepTimerTickEvent& event, Emitter<MusicPlayerState>& emitter);
  QCoro::Task<> onToggleBookshelf(const MusicPlayerToggleBookshelfEvent& event, Emitter<MusicPlayerState>& emitter);
  QCoro::Task<> onStop(const MusicPlayerStopEvent& event, Emitter<MusicPlayerState>& emitter);
  QCoro::Task<> onDispose(const MusicPlayerDisposeEvent& event, Emitter<MusicPlayerState>& emitter);
  QCoro::Task<> stopWithReport(QString source, Emitter<MusicPlayerState>& emitter);
  void onSleepTimerFired();
  void cancelSleepTimer();
  void startPlaybackSession();
  qint64 resolveLearningDurationSeconds(const MusicPlayerPlayingState& state) const;
  // Reports the current track once per playback session; see the .cpp.
  QCoro::Task<> reportCurrentTrackIfNeeded(QString source,
                                           std::optional<MusicPlayerPlayingState> playbackState = std::nullopt);
  QCoro::Task<> completePlanTaskIfNeeded(Emitter<MusicPlayerState>& emitter);
  MusicPlayerPlayingState withToast(MusicPlayerPlayingState state, const QString& text);
  MusicPlayerPlayingState withNoPlayableToast(MusicPlayerPlayingState state);
  void addLyricsEventFor(const Track& track, bool withType);
  // Lyrics: http(s) only, bounded time and size, UTF-8 text.
  QCoro::Task<QString> fetchLyrics(QString url);

  // The recent-listening queue.
  QCoro::Task<> onOpenRecentListening(const MusicPlayerOpenRecentListeningEvent& event,
                                      Emitter<MusicPlayerState>& emitter);
  QCoro::Task<> openRecent(Emitter<MusicPlayerState>& emitter);
  QCoro::Task<> onAddRecentAlbum(const MusicPlayerAddRecentAlbumEvent& event, Emitter<MusicPlayerState>& emitter);
  QCoro::Task<> onRemoveRecentTracks(const MusicPlayerRemoveRecentTracksEvent& event,
                                     Emitter<MusicPlayerState>& emitter);
  QCoro::Task<> onRetryRecentLoading(const MusicPlayerRetryRecentLoadingEvent& event,
                                     Emitter<MusicPlayerState>& emitter);
  QCoro::Task<> onLoadRecentPage(const MusicPlayerLoadRecentPagePrivateEvent& event,
                                 Emitter<MusicPlayerState>& emitter);
  QCoro::Task<> onRecentAccountChanged(const MusicPlayerRecentAccountChangedPrivateEvent& event,
                                       Emitter<MusicPlayerState>& emitter);
  QCoro::Task<> onPlaybackFailure(const MusicPlayerPlaybackFailurePrivateEvent& event,
                                  Emitter<MusicPlayerState>& emitter);
  QCoro::Task<> onRecentStorageFailure(const MusicPlayerRecentStorageFailurePrivateEvent& event,
                                       Emitter<MusicPlayerState>& emitter);
  void emitRecentQueue(Emitter<MusicPlayerState>& emitter);
  void scheduleRecentPage(int session, bool immediate);
  void persistRecent(int session);
  QCoro::Task<> playRecentTrackAtIndex(int index, MusicPlayerPlayingState state, Emitter<MusicPlayerState>& emitter,
                                       int step = 1, bool skipUnavailable = true);
  void playRecentWithoutWaiting(int session);
  // Work started without waiting; each holds the controller only through `self`.
  static QCoro::Task<> persistStep(QPointer<MusicPlayerBloc> self, std::shared_ptr<AsyncLock> chain,
                                   std::shared_ptr<RecentListeningRepository> repository, QString scope,
                                   RecentListeningSnapshot snapshot, int session);
  static QCoro::Task<> armRecentPage(QPointer<MusicPlayerBloc> self, int session, int delayMs);
  static QCoro::Task<> startRecentPlayback(QPointer<MusicPlayerBloc> self, AudioPlayerHandler* handler, int session);
  void onAuthSessionChanged();

  AudioPlayerHandler* handler_;
  std::shared_ptr<MyBookshelfRepository> myBookshelf_;
  std::shared_ptr<LearningReportService> learningReports_;
  std::shared_ptr<RecentListeningRepository> recentListening_;
  std::shared_ptr<AudioPlayerRepository> audioRepository_;
  QPointer<AuthSessionService> session_;
  QMetaObject::Connection sessionConnection_;
  // Lyrics come from any host, so through a client of their own with its own
  // limit on how long they may take (a request cannot change a client's time-outs).
  static constexpr std::chrono::seconds kLyricsTimeout{15};
  std::unique_ptr<HttpClient> lyricsClient_;
  std::vector<QMetaObject::Connection> engineConnections_;

  int sessionId_ = 0;
  bool isRecentMode_ = false;
  bool isRecentOpening_ = false;
  bool isRecentLoaded_ = false;
  bool isRecentPageLoading_ = false;
  bool isRecentPageScheduled_ = false;
  bool playFirstRecentWhenLoaded_ = false;
  std::optional<QString> recentScope_;
  std::optional<QString> recentError_;
  RecentListeningSnapshot recentSnapshot_;
  std::shared_ptr<AsyncLock> recentWriteChain_;
  std::unique_ptr<Timer> sleepTimer_;
  std::optional<qint64> playbackStartedAt_;  // Clock::elapsed() at the start
  bool hasReportedPlayback_ = false;
  int toastCounter_ = 0;
  std::optional<std::vector<int>> shuffleOrder_;
  std::optional<QString> currentAlbumKey_;
  DelaySource delaySource_;
  std::mt19937 random_{std::random_device{}()};
};

}  // namespace lk
