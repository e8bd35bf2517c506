// MusicPlayerBloc around playback: lyrics, the sleep timer, the shelf toggle,
// listening reports, plan tasks, stop and dispose.
#include "core/error/exception_text.h"
#include "features/media_player/data/services/audio_player_handler.h"
#include "features/media_player/presentation/bloc/music_player_bloc.h"
#include "features/my_bookshelf/domain/repositories/my_bookshelf_repository.h"
#include "features/reading/data/services/learning_report_service.h"
#include "features/study_plan/domain/repositories/study_plan_repository.h"
#include "platform/http/http_client.h"
#include "platform/time/clock.h"

#include <QStringDecoder>

namespace lk {

namespace {

// Lyrics are small text files; anything larger is not lyrics.
constexpr qint64 kMusicPlayerLyricsMaxBytes = 512 * 1024;

class MusicPlayerLyricsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace

// ---- lyrics ----------------------------------------------------------------

QCoro::Task<QString> MusicPlayerBloc::fetchLyrics(QString url) {
  const QUrl address(url);
  const QString scheme = address.scheme().toLower();
  if (!address.isValid() || address.host().isEmpty() ||
      (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
    throw MusicPlayerLyricsError("lyrics address is not http(s)");
  RequestOptions options;
  options.responseType = ResponseType::Bytes;
  CancelToken cancel;
  options.cancelToken = cancel;
  auto tooLarge = std::make_shared<bool>(false);
  options.onReceiveProgress = [cancel, tooLarge](qint64 received, qint64 total) mutable {
    if (received > kMusicPlayerLyricsMaxBytes || total > kMusicPlayerLyricsMaxBytes) {
      *tooLarge = true;
      cancel.cancel(QStringLiteral("lyrics too large"));
    }
  };
  HttpClient* client = lyricsClient_.get();
  const HttpResponse response = co_await client->get(url, std::move(options));
  const QByteArray body = response.bytes();
  if (*tooLarge || body.size() > kMusicPlayerLyricsMaxBytes) throw MusicPlayerLyricsError("lyrics too large");
  QStringDecoder decoder(QStringDecoder::Utf8);
  QString text = decoder.decode(body);
  if (decoder.hasError()) throw MusicPlayerLyricsError("lyrics are not UTF-8 text");
  co_return text;
}

QCoro::Task<> MusicPlayerBloc::onLoadLyrics(const MusicPlayerLoadLyricsEvent& event,
                                            Emitter<MusicPlayerState>& emitter) {
  const auto* shown = playing();
  if (!shown) co_return;
  const int session = sessionId_;
  const Track* found = nullptr;
  for (const Track& track : shown->tracks) {
    if (track.id == event.trackId && (!event.resourceType || track.resourceType == event.resourceType) &&
        track.lyricsUrl == event.lyricsUrl) {
      found = &track;
      break;
    }
  }
  if (!found) co_return;
  const QString key = shown->lyricsKey(*found);
  if (shown->lyricsCache.contains(key)) co_return;
  MusicPlayerPlayingState loading = *shown;
  loading.isLoadingLyrics = true;
  emitter(loading);

  std::optional<QString> text;
  try {
    text = co_await fetchLyrics(event.lyricsUrl);
  } catch (...) {
    text.reset();
  }
  if (emitter.isDone() || !isCurrentSession(session)) co_return;
  if (const auto* now = playing()) {
    MusicPlayerPlayingState next = *now;
    if (text) next.lyricsCache.insert(key, *text);
    next.isLoadingLyrics = false;
    emitter(next);
  }
}

// ---- sleep timer -----------------------------------------------------------

void MusicPlayerBloc::cancelSleepTimer() {
  if (sleepTimer_) sleepTimer_->stop();
  sleepTimer_.reset();
}

QCoro::Task<> MusicPlayerBloc::onSetSleepTimer(const MusicPlayerSetSleepTimerEvent& event,
                                               Emitter<MusicPlayerState>& emitter) {
  const auto* shown = playing();
  if (!shown) co_return;
  cancelSleepTimer();
  MusicPlayerPlayingState next = *shown;
  if (!event.minutes) {
    next.sleepTimerRemaining.reset();
    emitter(next);
    co_return;
  }
  next.sleepTimerRemaining = std::chrono::minutes(*event.minutes);
  emitter(next);
  sleepTimer_ = Clock::shared().createTimer();
  sleepTimer_->setCallback([this] { onSleepTimerFired(); });
  sleepTimer_->start(1000, true);
}

void MusicPlayerBloc::onSleepTimerFired() {
  const auto* shown = playing();
  if (!shown || !shown->sleepTimerRemaining || isClosed()) return;
  const auto remaining = *shown->sleepTimerRemaining - std::chrono::seconds(1);
  if (remaining >= std::chrono::seconds(1)) {
    add(MusicPlayerSleepTimerTickEvent{remaining});
    return;
  }
  cancelSleepTimer();  // destroys the timer from inside its callback, which it allows
  add(MusicPlayerStopEvent{});
}

QCoro::Task<> MusicPlayerBloc::onSleepTimerTick(const MusicPlayerSleepTimerTickEvent& event,
                                                Emitter<MusicPlayerState>& emitter) {
  if (const auto* shown = playing()) {
    MusicPlayerPlayingState next = *shown;
    next.sleepTimerRemaining = event.remaining;
    emitter(next);
  }
  co_return;
}

// ---- shelf toggle ----------------------------------------------------------

QCoro::Task<> MusicPlayerBloc::onToggleBookshelf(const MusicPlayerToggleBookshelfEvent&,
                                                 Emitter<MusicPlayerState>& emitter) {
  const auto* shown = playing();
  if (!shown || !shown->inBookshelf || !currentAlbumKey_) co_return;
  // "<album type>_<id>", where the type has underscores of its own
  // (picture_book_album_12): the id follows the last one.
  const int split = currentAlbumKey_->lastIndexOf(QLatin1Char('_'));
  if (split <= 0) co_return;
  bool numeric = false;
  const qint64 id = currentAlbumKey_->mid(split + 1).toLongLong(&numeric);
  if (!numeric) co_return;
  QString type = currentAlbumKey_->left(split);
  const int session = sessionId_;
  const bool before = *shown->inBookshelf;
  MusicPlayerPlayingState toggled = *shown;
  toggled.inBookshelf = !before;
  emitter(toggled);

  auto shelf = myBookshelf_;
  bool failed = false;
  try {
    if (!before)
      co_await shelf->addToBookshelf(std::move(type), id);
    else
      co_await shelf->removeFromBookshelf(std::move(type), id);
  } catch (...) {
    failed = true;
  }
  if (!failed || emitter.isDone() || !isCurrentSession(session)) co_return;
  // Only the shelf flag goes back: a track switch, position or lyrics that
  // arrived meanwhile stay.
  if (const auto* now = playing()) {
    MusicPlayerPlayingState restored = *now;
    restored.inBookshelf = before;
    emitter(restored);
  }
}

// ---- listening reports and plan tasks -------------------------------------

void MusicPlayerBloc::startPlaybackSession() {
  playbackStartedAt_ = Clock::shared().elapsed();
  hasReportedPlayback_ = false;
}

qint64 MusicPlayerBloc::resolveLearningDurationSeconds(const MusicPlayerPlayingState& state) const {
  if (!playbackStartedAt_) return 0;
  const qint64 elapsedSeconds = (Clock::shared().elapsed() - *playbackStartedAt_) / 1000;
  if (elapsedSeconds <= 0) return 0;
  const qint64 trackSeconds = std::chrono::duration_cast<std::chrono::seconds>(state.duration).count();
  return trackSeconds > 0 ? std::min(elapsedSeconds, trackSeconds) : elapsedSeconds;
}

QCoro::Task<> MusicPlayerBloc::reportCurrentTrackIfNeeded(QString source,
                                                          std::optional<MusicPlayerPlayingState> playbackState) {
  const MusicPlayerPlayingState* reported = playbackState ? &*playbackState : playing();
  if (!reported || hasReportedPlayback_) co_return;
  const int session = sessionId_;
  const auto startedAt = playbackStartedAt_;
  const Track* track = reported->currentTrack();
  if (!track) co_return;
  bool numeric = false;
  const qint64 id = track->id.toLongLong(&numeric);
  if (!numeric) co_return;
  const qint64 seconds = resolveLearningDurationSeconds(*reported);
  if (seconds == 0) co_return;
  hasReportedPlayback_ = true;
  playbackStartedAt_.reset();
  const QString key = trackKey(*track);
  std::vector<LearningReportItem> items;
  items.push_back(LearningReportItem::timeItem(track->resourceType.value_or(QStringLiteral("song")), id,
                                               QStringLiteral("listen"), seconds, source));
  auto service = learningReports_;
  QPointer<MusicPlayerBloc> self(this);
  bool failed = false;
  try {
    co_await service->reportLearning(std::move(items));
  } catch (...) {
    failed = true;
  }
  if (!failed || !self) co_return;
  // Kept for the next trigger only while the same track of the same session
  // is shown and no new playback session started.
  const auto* shown = playing();
  const Track* current = shown ? shown->currentTrack() : nullptr;
  if (isCurrentSession(session) && !playbackStartedAt_ && current && trackKey(*current) == key) {
    hasReportedPlayback_ = false;
    playbackStartedAt_ = startedAt;
  }
}

QCoro::Task<> MusicPlayerBloc::completePlanTaskIfNeeded(Emitter<MusicPlayerState>& emitter) {
  const auto* shown = playing();
  if (!shown || !shown->planTaskContext || !shown->studyPlanRepository) co_return;
  const PlanTaskItem* task = shown->planTaskContext->target();
  if (!task || shown->completedTaskIds.contains(task->taskId)) co_return;
  const qint64 taskId = task->taskId;
  const auto tasks = shown->planTaskContext->tasks;
  auto repository = shown->studyPlanRepository;
  try {
    co_await repository->completeTask(taskId);
  } catch (...) {
    co_return;  // swallowed: no message, no retry
  }
  if (emitter.isDone()) co_return;
  const auto* now = playing();
  if (!now || !now->planTaskContext || now->planTaskContext->tasks != tasks) co_return;
  MusicPlayerPlayingState next = *now;
  next.completedTaskIds.insert(taskId);
  emitter(next);
}

// ---- stop and dispose --------------------------------------------------------

QCoro::Task<> MusicPlayerBloc::stopWithReport(QString source, Emitter<MusicPlayerState>& emitter) {
  const int session = beginSession(false);
  co_await reportCurrentTrackIfNeeded(std::move(source));
  if (emitter.isDone()) co_return;
  cancelSleepTimer();
  AudioPlayerHandler* handler = handler_;
  co_await handler->stopPrimaryPlayback();
  if (emitter.isDone() || !isCurrentSession(session)) co_return;
  emitter(MusicPlayerInitialState{});
}

QCoro::Task<> MusicPlayerBloc::onStop(const MusicPlayerStopEvent&, Emitter<MusicPlayerState>& emitter) {
  co_await stopWithReport(QStringLiteral("stop"), emitter);
}

QCoro::Task<> MusicPlayerBloc::onDispose(const MusicPlayerDisposeEvent&, Emitter<MusicPlayerState>& emitter) {
  co_await stopWithReport(QStringLiteral("dispose"), emitter);
}

}  // namespace lk
