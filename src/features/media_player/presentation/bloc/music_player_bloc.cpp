#include "features/media_player/presentation/bloc/music_player_bloc.h"

#include "features/media_player/presentation/bloc/music_player_bloc_detail.h"
#include "core/error/exception_text.h"
#include "core/services/auth_session_service.h"
#include "features/media_player/data/services/audio_player_handler.h"
#include "features/media_player/data/services/audio_progress_storage_service.h"
#include "features/media_player/domain/repositories/audio_player_repository.h"
#include "features/media_player/domain/repositories/recent_listening_repository.h"
#include "features/my_bookshelf/domain/repositories/my_bookshelf_repository.h"
#include "features/reading/data/services/learning_report_service.h"
#include "features/study_plan/domain/repositories/study_plan_repository.h"
#include "platform/http/http_client.h"
#include "platform/storage/async_lock.h"
#include "platform/time/clock.h"

#include <algorithm>
#include <numeric>

namespace lk {

namespace music_player_detail {

const QStringList& riskControlWords() {
  static const QStringList words{QStringLiteral("风控"), QStringLiteral("风险"), QStringLiteral("安全限制"),
                                 QStringLiteral("访问受限"), QStringLiteral("操作频繁")};
  return words;
}

bool isMembershipRefusal(const QString& text) { return text.contains(QStringLiteral("需要会员权限")); }

bool isRiskControl(const QString& text) {
  const QStringList& words = riskControlWords();
  return std::any_of(words.begin(), words.end(), [&text](const QString& word) { return text.contains(word); });
}

int clampIndex(int index, int count) { return count <= 0 ? 0 : std::clamp(index, 0, count - 1); }

}  // namespace music_player_detail


MusicPlayerBloc::MusicPlayerBloc(AudioPlayerHandler& handler, std::shared_ptr<MyBookshelfRepository> myBookshelf,
                                 std::shared_ptr<LearningReportService> learningReports,
                                 std::shared_ptr<RecentListeningRepository> recentListening,
                                 std::shared_ptr<AudioPlayerRepository> audioRepository, QObject* parent)
    : QObject(parent),
      Bloc(MusicPlayerInitialState{}),
      handler_(&handler),
      myBookshelf_(std::move(myBookshelf)),
      learningReports_(std::move(learningReports)),
      recentListening_(std::move(recentListening)),
      audioRepository_(std::move(audioRepository)),
      recentWriteChain_(std::make_shared<AsyncLock>()) {
  BaseOptions lyricsOptions;
  lyricsOptions.responseType = ResponseType::Bytes;
  lyricsOptions.redirectPolicy = RedirectPolicy::NoDowngrade;
  lyricsOptions.connectTimeout = kLyricsTimeout;
  lyricsOptions.receiveTimeout = kLyricsTimeout;
  lyricsClient_ = std::make_unique<HttpClient>(lyricsOptions);

  on<MusicPlayerInitializeEvent>(&MusicPlayerBloc::onInitialize);
  on<MusicPlayerInitializeFromTracksEvent>(&MusicPlayerBloc::onInitializeFromTracks);
  on<MusicPlayerInitializeFromPlanEvent>(&MusicPlayerBloc::onInitializeFromPlan);
  on<MusicPlayerPlayEvent>(&MusicPlayerBloc::onPlay);
  on<MusicPlayerPauseEvent>(&MusicPlayerBloc::onPause);
  on<MusicPlayerSkipToTrackEvent>(&MusicPlayerBloc::onSkipToTrack);
  on<MusicPlayerPreviousEvent>(&MusicPlayerBloc::onPrevious);
  on<MusicPlayerNextEvent>(&MusicPlayerBloc::onNext);
  on<MusicPlayerSeekEvent>(&MusicPlayerBloc::onSeek);
  on<MusicPlayerToggleShuffleEvent>(&MusicPlayerBloc::onToggleShuffle);
  on<MusicPlayerToggleViewModeEvent>(&MusicPlayerBloc::onToggleViewMode);
  on<MusicPlayerLoadLyricsEvent>(&MusicPlayerBloc::onLoadLyrics);
  on<MusicPlayerPositionUpdateEvent>(&MusicPlayerBloc::onPositionUpdate);
  on<MusicPlayerDurationUpdateEvent>(&MusicPlayerBloc::onDurationUpdate);
  on<MusicPlayerPlayingStateUpdateEvent>(&MusicPlayerBloc::onPlayingStateUpdate);
  on<MusicPlayerTrackCompletedEvent>(&MusicPlayerBloc::onTrackCompleted);
  on<MusicPlayerDisposeEvent>(&MusicPlayerBloc::onDispose);
  on<MusicPlayerStopEvent>(&MusicPlayerBloc::onStop);
  on<MusicPlayerSetSpeedEvent>(&MusicPlayerBloc::onSetSpeed);
  on<MusicPlayerSetSleepTimerEvent>(&MusicPlayerBloc::onSetSleepTimer);
  on<MusicPlayerSleepTimerTickEvent>(&MusicPlayerBloc::onSleepTimerTick);
  on<MusicPlayerToggleBookshelfEvent>(&MusicPlayerBloc::onToggleBookshelf);
  on<MusicPlayerOpenRecentListeningEvent>(&MusicPlayerBloc::onOpenRecentListening);
  on<MusicPlayerAddRecentAlbumEvent>(&MusicPlayerBloc::onAddRecentAlbum);
  on<MusicPlayerRemoveRecentTracksEvent>(&MusicPlayerBloc::onRemoveRecentTracks);
  on<MusicPlayerRetryRecentLoadingEvent>(&MusicPlayerBloc::onRetryRecentLoading);
  on<MusicPlayerLoadRecentPagePrivateEvent>(&MusicPlayerBloc::onLoadRecentPage);
  on<MusicPlayerRecentAccountChangedPrivateEvent>(&MusicPlayerBloc::onRecentAccountChanged);
  on<MusicPlayerPlaybackFailurePrivateEvent>(&MusicPlayerBloc::onPlaybackFailure);
  on<MusicPlayerRecentStorageFailurePrivateEvent>(&MusicPlayerBloc::onRecentStorageFailure);

  setAuthSessionService(AuthSessionService::instance());

  engineConnections_.push_back(
      connect(handler_, &AudioPlayerHandler::positionChanged, this, [this](std::chrono::microseconds position) {
        if (!isClosed()) add(MusicPlayerPositionUpdateEvent{position});
      }));
  engineConnections_.push_back(connect(handler_, &AudioPlayerHandler::durationChanged, this,
                                       [this](std::optional<std::chrono::microseconds> duration) {
                                         if (duration && !isClosed()) add(MusicPlayerDurationUpdateEvent{*duration});
                                       }));
  engineConnections_.push_back(connect(handler_, &AudioPlayerHandler::playingChanged, this, [this](bool playing) {
    if (!isClosed()) add(MusicPlayerPlayingStateUpdateEvent{playing});
  }));
  engineConnections_.push_back(
      connect(handler_, &AudioPlayerHandler::processingStateChanged, this, [this](AudioProcessingState processing) {
        if (processing == AudioProcessingState::completed && !isClosed()) add(MusicPlayerTrackCompletedEvent{});
      }));
}

MusicPlayerBloc::~MusicPlayerBloc() { close(); }

void MusicPlayerBloc::setAuthSessionService(AuthSessionService& session) {
  if (sessionConnection_) disconnect(sessionConnection_);
  session_ = &session;
  sessionConnection_ = connect(&session, &AuthSessionService::changed, this, &MusicPlayerBloc::onAuthSessionChanged);
}

void MusicPlayerBloc::close() {
  if (isClosed()) return;
  beginSession(false);
  if (sessionConnection_) disconnect(sessionConnection_);
  for (const auto& connection : engineConnections_) disconnect(connection);
  engineConnections_.clear();
  cancelSleepTimer();
  Bloc::close();
}

int MusicPlayerBloc::beginSession(bool recentMode) {
  ++sessionId_;
  isRecentMode_ = recentMode;
  isRecentOpening_ = false;
  isRecentLoaded_ = false;
  isRecentPageScheduled_ = false;
  playFirstRecentWhenLoaded_ = false;
  recentScope_.reset();
  recentError_.reset();
  recentSnapshot_ = {};
  return sessionId_;
}

// ---- view properties -------------------------------------------------------

QString MusicPlayerBloc::stateKind() const {
  static const char* const kinds[] = {"initial", "loading", "playing", "error", "membershipRequired", "recentEmpty"};
  return QString::fromLatin1(kinds[state().index()]);
}

QString MusicPlayerBloc::currentTitle() const {
  const Track* track = playing() ? playing()->currentTrack() : nullptr;
  return track ? track->title : QString();
}

QString MusicPlayerBloc::currentArtist() const {
  const Track* track = playing() ? playing()->currentTrack() : nullptr;
  return track ? track->artist : QString();
}

QString MusicPlayerBloc::currentCoverUrl() const {
  const Track* track = playing() ? playing()->currentTrack() : nullptr;
  return track && track->coverUrl ? *track->coverUrl : QString();
}

QString MusicPlayerBloc::playlistName() const {
  return playing() && playing()->playlistName ? *playing()->playlistName : QString();
}

QString MusicPlayerBloc::playbackMode() const {
  if (!playing()) return QStringLiteral("loopAll");
  switch (playing()->playbackMode) {
    case PlaybackMode::sequential: return QStringLiteral("sequential");
    case PlaybackMode::loopAll: return QStringLiteral("loopAll");
    case PlaybackMode::loopOne: return QStringLiteral("loopOne");
    case PlaybackMode::shuffle: return QStringLiteral("shuffle");
  }
  return QStringLiteral("loopAll");
}

qint64 MusicPlayerBloc::sleepTimerRemainingMs() const {
  if (!hasSleepTimer()) return 0;
  return std::chrono::duration_cast<std::chrono::milliseconds>(*playing()->sleepTimerRemaining).count();
}

QString MusicPlayerBloc::currentLyrics() const {
  const auto lyrics = playing() ? playing()->currentLyrics() : std::nullopt;
  return lyrics.value_or(QString());
}

int MusicPlayerBloc::inBookshelf() const {
  if (!playing() || !playing()->inBookshelf) return -1;
  return *playing()->inBookshelf ? 1 : 0;
}

QString MusicPlayerBloc::recentLoadingError() const {
  if (const auto* p = playing()) return p->recentLoadingError.value_or(QString());
  if (const auto* empty = std::get_if<MusicPlayerRecentEmptyState>(&state())) return empty->errorMessage.value_or(QString());
  return {};
}

QString MusicPlayerBloc::errorMessage() const {
  const auto* error = std::get_if<MusicPlayerErrorState>(&state());
  return error ? error->message : QString();
}

qint64 MusicPlayerBloc::positionMs() const {
  return playing() ? std::chrono::duration_cast<std::chrono::milliseconds>(playing()->position).count() : 0;
}

qint64 MusicPlayerBloc::durationMs() const {
  return playing() ? std::chrono::duration_cast<std::chrono::milliseconds>(playing()->duration).count() : 0;
}

void MusicPlayerBloc::setSleepTimer(int minutes) {
  MusicPlayerSetSleepTimerEvent event;
  if (minutes > 0) event.minutes = minutes;
  add(event);
}

void MusicPlayerBloc::removeRecentTracks(const QStringList& trackKeys) {
  MusicPlayerRemoveRecentTracksEvent event;
  for (const QString& key : trackKeys) event.trackKeys.insert(key);
  add(event);
}

void MusicPlayerBloc::onStateChanged(const MusicPlayerState& previous, const MusicPlayerState& next) {
  const auto* before = std::get_if<MusicPlayerPlayingState>(&previous);
  const auto* after = std::get_if<MusicPlayerPlayingState>(&next);
  const auto positionOf = [](const MusicPlayerPlayingState* s) { return s ? s->position : std::chrono::microseconds{0}; };
  const auto durationOf = [](const MusicPlayerPlayingState* s) { return s ? s->duration : std::chrono::microseconds{0}; };
  if (positionOf(before) != positionOf(after)) Q_EMIT positionChanged();
  if (durationOf(before) != durationOf(after)) Q_EMIT durationChanged();
  // A tick changes only the position: the rest of the view stays as it is.
  bool onlyPosition = before && after;
  if (onlyPosition) {
    MusicPlayerPlayingState probe = *after;
    probe.position = before->position;
    probe.duration = before->duration;
    onlyPosition = probe == *before;
  }
  if (!onlyPosition) Q_EMIT stateChanged();
  if (after && after->toastMessage && (!before || before->toastId != after->toastId))
    Q_EMIT toastRequested(*after->toastMessage);
}

// ---- helpers ---------------------------------------------------------------

MusicPlayerPlayingState MusicPlayerBloc::withToast(MusicPlayerPlayingState state, const QString& text) {
  ++toastCounter_;
  state.isPlaying = false;
  state.toastMessage = text;
  state.toastId = toastCounter_;
  return state;
}

MusicPlayerPlayingState MusicPlayerBloc::withNoPlayableToast(MusicPlayerPlayingState state) {
  return withToast(std::move(state), QStringLiteral("暂无可播放音频"));
}

void MusicPlayerBloc::addLyricsEventFor(const Track& track, bool withType) {
  if (!track.lyricsUrl || isClosed()) return;
  MusicPlayerLoadLyricsEvent event{track.id, *track.lyricsUrl, std::nullopt};
  if (withType) event.resourceType = track.resourceType;
  add(event);
}

void MusicPlayerBloc::buildShuffleOrder(int count, int current) {
  std::vector<int> order(static_cast<size_t>(std::max(count, 0)));
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), random_);
  const auto it = std::find(order.begin(), order.end(), current);
  if (it != order.end()) {
    order.erase(it);
    order.insert(order.begin(), current);
  }
  shuffleOrder_ = std::move(order);
}

QCoro::Task<> MusicPlayerBloc::resetEngineSpeed() {
  AudioPlayerHandler* handler = handler_;
  co_await handler->setSpeed(1.0);
}

// ---- finding and starting tracks ------------------------------------------

QCoro::Task<std::optional<MusicPlayerBloc::PlayableTrackResult>> MusicPlayerBloc::findPlayableTrack(
    int start, int step, std::vector<Track> tracks, bool useAlbumName, std::optional<QString> albumName,
    IsCurrent isCurrent, bool skipUnavailable) {
  if (tracks.empty()) co_return std::nullopt;
  const int count = static_cast<int>(tracks.size());
  const int direction = step < 0 ? -1 : 1;
  int i = music_player_detail::clampIndex(start, count);
  const int attempts = skipUnavailable ? count : 1;
  auto repository = audioRepository_;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    if (isCurrent && !isCurrent()) co_return std::nullopt;
    const Track track = tracks[static_cast<size_t>(i)];
    if (track.audioUrl && !track.audioUrl->isEmpty()) {
      co_return PlayableTrackResult{i, tracks, *track.audioUrl, track};
    }
    if (track.resourceType) {
      bool numeric = false;
      const qint64 id = track.id.toLongLong(&numeric);
      std::optional<QMap<QString, std::optional<QString>>> answer;
      std::exception_ptr failure;
      if (numeric) {
        try {
          QString type = *track.resourceType;
          answer = co_await repository->getAudioUrl(id, std::move(type));
        } catch (...) {
          failure = std::current_exception();
        }
      }
      if (isCurrent && !isCurrent()) co_return std::nullopt;
      if (failure) {
        const QString text = exceptionText(failure);
        if (music_player_detail::isMembershipRefusal(text) || music_player_detail::isRiskControl(text)) std::rethrow_exception(failure);
      } else if (answer) {
        const auto url = answer->value(QStringLiteral("audioUrl"));
        if (url && !url->isEmpty()) {
          Track filled = track;
          filled.audioUrl = *url;
          filled.lyricsUrl = answer->value(QStringLiteral("lyricsUrl"));
          if (useAlbumName) filled.albumName = albumName;
          tracks[static_cast<size_t>(i)] = filled;
          co_return PlayableTrackResult{i, tracks, *url, filled};
        }
      }
    }
    i = ((i + direction) % count + count) % count;
  }
  co_return std::nullopt;
}

QCoro::Task<std::chrono::microseconds> MusicPlayerBloc::startPlayableTrack(PlayableTrackResult result) {
  MediaItem item;
  item.id = result.track.id;
  item.title = result.track.title;
  item.album = result.track.albumName;
  item.artist = result.track.artist;
  item.duration = result.track.duration;
  if (result.track.coverUrl) item.artUri = QUrl(*result.track.coverUrl);
  item.playable = true;
  AudioPlayerHandler* handler = handler_;
  QString url = result.audioUrl;
  auto loading = handler->setMediaItem(std::move(item), std::move(url));
  // Asked to play while it loads, the engine starts the track the moment it is
  // ready rather than once this load has answered and the caller's play has
  // followed (which the caller still sends, as before).
  if (!loading.isReady()) co_await handler->play();
  co_await loading;
  co_return handler->duration().value_or(result.track.duration);
}

// ---- loading lists ---------------------------------------------------------

QCoro::Task<> MusicPlayerBloc::onInitialize(const MusicPlayerInitializeEvent& event, Emitter<MusicPlayerState>& emitter) {
  const MusicPlayerInitializeEvent e = event;
  const int session = beginSession(false);
  const QString key = e.albumResourceType + QLatin1Char('_') + QString::number(e.albumResourceId);

  if (playing() && currentAlbumKey_ == key) {
    int target = e.initialIndex;
    if (target == 0) {
      target = co_await AudioProgressStorageService::getProgress(key);
      if (emitter.isDone() || !isCurrentSession(session)) co_return;
    }
    const MusicPlayerPlayingState* shown = playing();
    if (!shown) co_return;
    if (target < 0 || target >= static_cast<int>(shown->tracks.size())) target = 0;
    if (target != shown->currentIndex) {
      co_await playTrackAtIndex(target, *shown, emitter);
    } else if (!playbackStartedAt_) {
      startPlaybackSession();
    }
    co_return;
  }

  if (playing()) {
    AudioPlayerHandler* handler = handler_;
    co_await handler->stopPrimaryPlayback();
    if (emitter.isDone()) co_return;
    cancelSleepTimer();
    shuffleOrder_.reset();
  }
  if (!isCurrentSession(session)) co_return;
  emitter(MusicPlayerLoadingState{});

  auto repository = audioRepository_;
  auto shelf = myBookshelf_;
  std::exception_ptr failure;
  try {
    QString type = e.albumResourceType;
    std::vector<Track> tracks = co_await repository->getPlaylist(e.albumResourceId, std::move(type));
    if (emitter.isDone() || !isCurrentSession(session)) co_return;
    if (tracks.empty()) {
      emitter(MusicPlayerErrorState{QStringLiteral("No tracks found in this album")});
      co_return;
    }
    for (Track& track : tracks) {
      if (e.artist) track.artist = *e.artist;
      if (e.albumName) track.albumName = e.albumName;
    }
    currentAlbumKey_ = key;
    int start = e.initialIndex;
    if (start == 0) {
      start = co_await AudioProgressStorageService::getProgress(key);
      if (emitter.isDone() || !isCurrentSession(session)) co_return;
    }
    if (start < 0 || start >= static_cast<int>(tracks.size())) start = 0;
    auto result = co_await findPlayableTrack(start, 1, tracks, false);
    if (emitter.isDone() || !isCurrentSession(session)) co_return;

    std::optional<bool> inBookshelf;
    try {
      QString shelfType = e.albumResourceType;
      inBookshelf = co_await shelf->checkInBookshelf(std::move(shelfType), e.albumResourceId);
    } catch (...) {
      inBookshelf.reset();
    }
    if (emitter.isDone() || !isCurrentSession(session)) co_return;

    MusicPlayerPlayingState fresh;
    fresh.playlistName = e.albumName;
    fresh.inBookshelf = inBookshelf;
    if (!result) {
      fresh.tracks = std::move(tracks);
      fresh.currentIndex = start;
      emitter(withNoPlayableToast(std::move(fresh)));
      co_return;
    }
    co_await startFreshList(std::move(*result), std::move(fresh), session, emitter);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure || emitter.isDone() || !isCurrentSession(session)) co_return;
  const QString text = exceptionText(failure);
  if (music_player_detail::isMembershipRefusal(text))
    emitter(MusicPlayerMembershipRequiredState{});
  else
    emitter(MusicPlayerErrorState{QStringLiteral("Failed to load playlist: ") + text});
}

QCoro::Task<> MusicPlayerBloc::startFreshList(PlayableTrackResult result, MusicPlayerPlayingState fresh, int session,
                                             Emitter<MusicPlayerState>& emitter) {
  co_await resetEngineSpeed();
  if (emitter.isDone() || !isCurrentSession(session)) co_return;
  const auto duration = co_await startPlayableTrack(result);
  if (emitter.isDone() || !isCurrentSession(session)) co_return;
  fresh.tracks = result.tracks;
  fresh.currentIndex = result.index;
  fresh.duration = duration;
  AudioPlayerHandler* handler = handler_;
  fresh.isPlaying = handler->playing();
  emitter(fresh);
  co_await handler->play();
  if (emitter.isDone() || !isCurrentSession(session)) co_return;
  startPlaybackSession();
  addLyricsEventFor(result.track, false);
}

QCoro::Task<> MusicPlayerBloc::onInitializeFromTracks(const MusicPlayerInitializeFromTracksEvent& event,
                                                      Emitter<MusicPlayerState>& emitter) {
  const MusicPlayerInitializeFromTracksEvent e = event;
  const int session = beginSession(false);
  if (e.tracks.empty()) {
    emitter(MusicPlayerErrorState{QStringLiteral("No tracks found")});
    co_return;
  }
  if (playing()) {
    co_await reportCurrentTrackIfNeeded(QStringLiteral("switch_track_list"));
    if (emitter.isDone()) co_return;
    AudioPlayerHandler* handler = handler_;
    co_await handler->stopPrimaryPlayback();
    if (emitter.isDone()) co_return;
    cancelSleepTimer();
    shuffleOrder_.reset();
  }
  if (!isCurrentSession(session)) co_return;
  emitter(MusicPlayerLoadingState{});
  const int count = static_cast<int>(e.tracks.size());
  const int start = music_player_detail::clampIndex(e.initialIndex, count);
  currentAlbumKey_.reset();

  std::exception_ptr failure;
  try {
    auto result = co_await findPlayableTrack(start, 1, e.tracks, true, e.playlistName, {}, e.skipUnavailable);
    if (emitter.isDone() || !isCurrentSession(session)) co_return;
    MusicPlayerPlayingState fresh;
    fresh.playlistName = e.playlistName;
    if (!result) {
      fresh.tracks = e.tracks;
      fresh.currentIndex = start;
      emitter(withNoPlayableToast(std::move(fresh)));
      co_return;
    }
    co_await startFreshList(std::move(*result), std::move(fresh), session, emitter);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure || emitter.isDone() || !isCurrentSession(session)) co_return;
  const QString text = exceptionText(failure);
  if (music_player_detail::isMembershipRefusal(text)) {
    emitter(MusicPlayerMembershipRequiredState{});
  } else if (!e.skipUnavailable) {
    MusicPlayerPlayingState fresh;
    fresh.tracks = e.tracks;
    fresh.tracks[static_cast<size_t>(start)].audioUrl.reset();
    fresh.currentIndex = start;
    fresh.playlistName = e.playlistName;
    emitter(withToast(std::move(fresh), QStringLiteral("当前集音频加载失败，请稍后重试")));
  } else {
    emitter(MusicPlayerErrorState{QStringLiteral("Failed to load tracks: ") + text});
  }
}

QCoro::Task<> MusicPlayerBloc::onInitializeFromPlan(const MusicPlayerInitializeFromPlanEvent& event,
                                                    Emitter<MusicPlayerState>& emitter) {
  const MusicPlayerInitializeFromPlanEvent e = event;
  const int session = beginSession(false);
  if (playing()) {
    co_await reportCurrentTrackIfNeeded(QStringLiteral("switch_plan"));
    if (emitter.isDone()) co_return;
    AudioPlayerHandler* handler = handler_;
    co_await handler->stopPrimaryPlayback();
    if (emitter.isDone()) co_return;
    cancelSleepTimer();
    shuffleOrder_.reset();
  }
  if (!isCurrentSession(session)) co_return;
  emitter(MusicPlayerLoadingState{});

  std::vector<Track> tracks;
  for (const PlanTaskItem& item : *e.planTaskContext.tasks) {
    Track track;
    track.id = QString::number(item.resourceId);
    track.title = item.title;
    track.coverUrl = item.coverUrl;
    track.resourceType = QStringLiteral("song");
    tracks.push_back(std::move(track));
  }
  if (tracks.empty()) {
    emitter(MusicPlayerErrorState{QStringLiteral("No tracks found")});
    co_return;
  }

  std::exception_ptr failure;
  try {
    auto result = co_await findPlayableTrack(e.planTaskContext.targetEpisodeIndex, 1, tracks, false);
    currentAlbumKey_.reset();
    if (emitter.isDone() || !isCurrentSession(session)) co_return;
    MusicPlayerPlayingState fresh;
    fresh.studyPlanRepository = e.studyPlanRepository;
    if (!result) {
      fresh.tracks = std::move(tracks);
      fresh.currentIndex = e.planTaskContext.targetEpisodeIndex;
      fresh.planTaskContext = e.planTaskContext;
      emitter(withNoPlayableToast(std::move(fresh)));
      co_return;
    }
    fresh.planTaskContext = e.planTaskContext.copyWithIndex(result->index);
    co_await startFreshList(std::move(*result), std::move(fresh), session, emitter);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure || emitter.isDone() || !isCurrentSession(session)) co_return;
  const QString text = exceptionText(failure);
  if (music_player_detail::isMembershipRefusal(text))
    emitter(MusicPlayerMembershipRequiredState{});
  else
    emitter(MusicPlayerErrorState{QStringLiteral("Failed to load plan tracks: ") + text});
}

// ---- switching and transport -----------------------------------------------

QCoro::Task<> MusicPlayerBloc::playTrackAtIndex(int index, MusicPlayerPlayingState state,
                                                Emitter<MusicPlayerState>& emitter, int step, bool skipUnavailable) {
  if (state.isRecentListening) {
    co_await playRecentTrackAtIndex(index, std::move(state), emitter, step, skipUnavailable);
    co_return;
  }
  // Sent beside the next track's address fetch, not before it: the report
  // captures what it reports at once, and nothing of the switch waits for it.
  auto report = reportCurrentTrackIfNeeded(QStringLiteral("switch_track"));

  std::exception_ptr failure;
  try {
    auto result = co_await findPlayableTrack(index, step, state.tracks, false, std::nullopt, {}, skipUnavailable);
    if (emitter.isDone()) co_return;
    AudioPlayerHandler* handler = handler_;
    if (!result) {
      co_await handler->pause();
      if (emitter.isDone()) co_return;
      state.isPlaying = false;
      emitter(withNoPlayableToast(std::move(state)));
      co_return;
    }
    const auto duration = co_await startPlayableTrack(*result);
    if (emitter.isDone()) co_return;
    MusicPlayerPlayingState next = state;
    next.tracks = result->tracks;
    next.currentIndex = result->index;
    next.position = std::chrono::microseconds{0};
    next.duration = duration;
    next.isPlaying = handler->playing();
    if (next.planTaskContext) next.planTaskContext = next.planTaskContext->copyWithIndex(result->index);
    next.toastMessage.reset();
    emitter(next);
    co_await handler->play();
    if (emitter.isDone()) co_return;
    startPlaybackSession();
    if (currentAlbumKey_) {
      co_await AudioProgressStorageService::saveProgress(*currentAlbumKey_, result->index);
      if (emitter.isDone()) co_return;
    }
    addLyricsEventFor(result->track, false);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure || emitter.isDone()) co_return;
  if (music_player_detail::isMembershipRefusal(exceptionText(failure))) {
    emitter(MusicPlayerMembershipRequiredState{});
  } else if (const auto* shown = playing()) {
    MusicPlayerPlayingState next = *shown;
    next.isPlaying = false;
    emitter(next);
  }
}

QCoro::Task<> MusicPlayerBloc::onPlay(const MusicPlayerPlayEvent&, Emitter<MusicPlayerState>& emitter) {
  if (const auto* shown = playing()) {
    const Track* track = shown->currentTrack();
    if (track && (!track->audioUrl || track->audioUrl->isEmpty())) {
      co_await playTrackAtIndex(shown->currentIndex, *shown, emitter, 1, false);
      co_return;
    }
    if (shown->isRecentListening) {
      playRecentWithoutWaiting(sessionId_);
      co_return;
    }
  }
  AudioPlayerHandler* handler = handler_;
  co_await handler->play();
}

QCoro::Task<> MusicPlayerBloc::onPause(const MusicPlayerPauseEvent&, Emitter<MusicPlayerState>&) {
  AudioPlayerHandler* handler = handler_;
  co_await handler->pause();
}

QCoro::Task<> MusicPlayerBloc::onSeek(const MusicPlayerSeekEvent& event, Emitter<MusicPlayerState>&) {
  AudioPlayerHandler* handler = handler_;
  const auto position = event.position;
  co_await handler->seek(position);
}

QCoro::Task<> MusicPlayerBloc::onSkipToTrack(const MusicPlayerSkipToTrackEvent& event,
                                             Emitter<MusicPlayerState>& emitter) {
  const auto* shown = playing();
  if (!shown || event.targetTrackIndex < 0 || event.targetTrackIndex >= static_cast<int>(shown->tracks.size()))
    co_return;
  co_await playTrackAtIndex(event.targetTrackIndex, *shown, emitter);
}

QCoro::Task<> MusicPlayerBloc::onNext(const MusicPlayerNextEvent&, Emitter<MusicPlayerState>& emitter) {
  const auto* shown = playing();
  if (!shown || shown->tracks.empty()) co_return;
  const int count = static_cast<int>(shown->tracks.size());
  int index = 0;
  if (shown->playbackMode == PlaybackMode::shuffle && shuffleOrder_ && !shuffleOrder_->empty()) {
    const auto& order = *shuffleOrder_;
    const auto it = std::find(order.begin(), order.end(), shown->currentIndex);
    index = (it == order.end() || std::next(it) == order.end()) ? order.front() : *std::next(it);
  } else {
    index = shown->currentIndex + 1 >= count ? 0 : shown->currentIndex + 1;
  }
  co_await playTrackAtIndex(index, *shown, emitter);
}

QCoro::Task<> MusicPlayerBloc::onPrevious(const MusicPlayerPreviousEvent&, Emitter<MusicPlayerState>& emitter) {
  const auto* shown = playing();
  if (!shown || shown->tracks.empty()) co_return;
  const int count = static_cast<int>(shown->tracks.size());
  int index = 0;
  if (shown->playbackMode == PlaybackMode::shuffle && shuffleOrder_ && !shuffleOrder_->empty()) {
    const auto& order = *shuffleOrder_;
    const auto it = std::find(order.begin(), order.end(), shown->currentIndex);
    index = (it == order.end() || it == order.begin()) ? order.back() : *std::prev(it);
  } else {
    index = shown->currentIndex <= 0 ? count - 1 : shown->currentIndex - 1;
  }
  co_await playTrackAtIndex(index, *shown, emitter, -1);
}

QCoro::Task<> MusicPlayerBloc::onSetSpeed(const MusicPlayerSetSpeedEvent& event, Emitter<MusicPlayerState>& emitter) {
  if (!playing()) co_return;
  const double speed = event.speed;
  AudioPlayerHandler* handler = handler_;
  co_await handler->setSpeed(speed);
  if (emitter.isDone()) co_return;
  if (const auto* shown = playing()) {
    MusicPlayerPlayingState next = *shown;
    next.playbackSpeed = speed;
    emitter(next);
  }
}

QCoro::Task<> MusicPlayerBloc::onToggleShuffle(const MusicPlayerToggleShuffleEvent&,
                                               Emitter<MusicPlayerState>& emitter) {
  const auto* shown = playing();
  if (!shown) co_return;
  MusicPlayerPlayingState next = *shown;
  switch (shown->playbackMode) {
    case PlaybackMode::sequential: next.playbackMode = PlaybackMode::loopAll; break;
    case PlaybackMode::loopAll: next.playbackMode = PlaybackMode::loopOne; break;
    case PlaybackMode::loopOne: next.playbackMode = PlaybackMode::shuffle; break;
    case PlaybackMode::shuffle: next.playbackMode = PlaybackMode::sequential; break;
  }
  if (next.playbackMode == PlaybackMode::shuffle)
    buildShuffleOrder(static_cast<int>(next.tracks.size()), next.currentIndex);
  else
    shuffleOrder_.reset();
  emitter(next);
}

QCoro::Task<> MusicPlayerBloc::onToggleViewMode(const MusicPlayerToggleViewModeEvent&,
                                                Emitter<MusicPlayerState>& emitter) {
  const auto* shown = playing();
  if (!shown) co_return;
  MusicPlayerPlayingState next = *shown;
  next.viewMode = shown->viewMode == PlayerViewMode::disc ? PlayerViewMode::lyrics : PlayerViewMode::disc;
  emitter(next);
}

QCoro::Task<> MusicPlayerBloc::onPositionUpdate(const MusicPlayerPositionUpdateEvent& event,
                                                Emitter<MusicPlayerState>& emitter) {
  if (const auto* shown = playing()) {
    MusicPlayerPlayingState next = *shown;
    next.position = event.position;
    emitter(next);
  }
  co_return;
}

QCoro::Task<> MusicPlayerBloc::onDurationUpdate(const MusicPlayerDurationUpdateEvent& event,
                                                Emitter<MusicPlayerState>& emitter) {
  if (const auto* shown = playing()) {
    MusicPlayerPlayingState next = *shown;
    next.duration = event.duration;
    emitter(next);
  }
  co_return;
}

QCoro::Task<> MusicPlayerBloc::onPlayingStateUpdate(const MusicPlayerPlayingStateUpdateEvent& event,
                                                    Emitter<MusicPlayerState>& emitter) {
  if (const auto* shown = playing()) {
    MusicPlayerPlayingState next = *shown;
    next.isPlaying = event.isPlaying;
    emitter(next);
  }
  co_return;
}

QCoro::Task<> MusicPlayerBloc::onTrackCompleted(const MusicPlayerTrackCompletedEvent&,
                                                Emitter<MusicPlayerState>& emitter) {
  if (!playing()) co_return;
  co_await reportCurrentTrackIfNeeded(QStringLiteral("completed"));
  if (emitter.isDone()) co_return;
  co_await completePlanTaskIfNeeded(emitter);
  if (emitter.isDone()) co_return;
  const auto* shown = playing();
  if (!shown) co_return;
  const bool last = shown->currentIndex >= static_cast<int>(shown->tracks.size()) - 1;
  switch (shown->playbackMode) {
    case PlaybackMode::loopOne:
      startPlaybackSession();
      add(MusicPlayerSeekEvent{std::chrono::microseconds{0}});
      add(MusicPlayerPlayEvent{});
      break;
    case PlaybackMode::sequential:
      if (last) {
        add(MusicPlayerPauseEvent{});
        break;
      }
      [[fallthrough]];
    case PlaybackMode::loopAll:
    case PlaybackMode::shuffle:
      add(MusicPlayerNextEvent{});
      break;
  }
}

}  // namespace lk
