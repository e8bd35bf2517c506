// MusicPlayerBloc serving the account's recent-listening queue: opening,
// paging albums in, adding and removing, playing queue tracks, saving in
// order under the right account, retrying and following account changes.
#include "core/error/exception_text.h"
#include "core/services/auth_session_service.h"
#include "features/media_player/data/services/audio_player_handler.h"
#include "features/media_player/domain/repositories/recent_listening_repository.h"
#include "features/media_player/presentation/bloc/music_player_bloc.h"
#include "features/media_player/presentation/bloc/music_player_bloc_detail.h"
#include "platform/storage/async_lock.h"
#include "platform/time/clock.h"

#include <QSet>

namespace lk {

namespace {

const QString& recentPlaylistName() {
  static const QString name = QStringLiteral("最近听单");
  return name;
}
const QString& recentOpenFailedText() {
  static const QString text = QStringLiteral("最近听单加载失败，请重试");
  return text;
}
const QString& recentPageFailedText() {
  static const QString text = QStringLiteral("部分资源加载失败，已保留当前听单，请重试");
  return text;
}

constexpr int kMusicPlayerRecentPageBaseDelayMs = 800;

QString recentAlbumKey(const RecentListeningAlbum& album) {
  return album.resourceType + QLatin1Char(':') + QString::number(album.albumId);
}

// An error while paging an album in.
class MusicPlayerRecentPagingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace

QCoro::Task<> MusicPlayerBloc::onOpenRecentListening(const MusicPlayerOpenRecentListeningEvent&,
                                                     Emitter<MusicPlayerState>& emitter) {
  if (isRecentMode_ && recentScope_ && isRecentLoaded_ && !isRecentOpening_) co_return;
  co_await openRecent(emitter);
}

QCoro::Task<> MusicPlayerBloc::openRecent(Emitter<MusicPlayerState>& emitter) {
  const int session = beginSession(true);
  isRecentOpening_ = true;
  co_await reportCurrentTrackIfNeeded(QStringLiteral("open_recent_listening"));
  if (emitter.isDone() || !isCurrentSession(session)) co_return;
  cancelSleepTimer();
  shuffleOrder_.reset();
  currentAlbumKey_.reset();
  emitter(MusicPlayerRecentEmptyState{true, std::nullopt});

  auto repository = recentListening_;
  auto chain = recentWriteChain_;
  bool failed = false;
  try {
    AudioPlayerHandler* handler = handler_;
    co_await handler->stopPrimaryPlayback();
    if (emitter.isDone() || !isCurrentSession(session)) co_return;
    // The queue shows 1.0x: the engine plays at that speed too.
    co_await resetEngineSpeed();
    if (emitter.isDone() || !isCurrentSession(session)) co_return;
    const QString scope = co_await repository->getScope();
    if (emitter.isDone() || !isCurrentSession(session)) co_return;
    recentScope_ = scope;
    {
      auto guard = co_await chain->acquire();  // a save still in flight lands before the read
    }
    if (emitter.isDone() || !isCurrentSession(session)) co_return;
    const auto stored = co_await repository->load(scope);
    if (emitter.isDone() || !isCurrentSession(session)) co_return;
    RecentListeningSnapshot snapshot = stored.value_or(RecentListeningSnapshot{});
    std::vector<RecentListeningEntry> entries;
    QSet<QString> seen;
    for (RecentListeningEntry entry : snapshot.entries) {
      if (seen.contains(entry.key())) continue;
      seen.insert(entry.key());
      entry.track.audioUrl.reset();
      entry.track.lyricsUrl.reset();
      entries.push_back(std::move(entry));
    }
    snapshot.entries = std::move(entries);
    recentSnapshot_ = std::move(snapshot);
  } catch (...) {
    failed = true;
  }
  if (emitter.isDone() || !isCurrentSession(session)) co_return;
  isRecentOpening_ = false;
  if (failed) {
    recentError_ = recentOpenFailedText();
    emitter(MusicPlayerRecentEmptyState{false, recentError_});
    co_return;
  }
  isRecentLoaded_ = true;
  emitRecentQueue(emitter);
  scheduleRecentPage(session, false);
}

void MusicPlayerBloc::emitRecentQueue(Emitter<MusicPlayerState>& emitter) {
  const bool loading = isRecentOpening_ || (!recentSnapshot_.pendingAlbums.empty() && !recentError_);
  if (recentSnapshot_.entries.empty()) {
    emitter(MusicPlayerRecentEmptyState{loading, recentError_});
    return;
  }
  const auto* shown = playing();
  const MusicPlayerPlayingState* previous = shown && shown->isRecentListening ? shown : nullptr;
  std::vector<Track> tracks;
  tracks.reserve(recentSnapshot_.entries.size());
  int index = -1;
  for (const RecentListeningEntry& entry : recentSnapshot_.entries) {
    const QString key = entry.key();
    const Track* kept = nullptr;
    if (previous)
      for (const Track& track : previous->tracks)
        if (trackKey(track) == key) {
          kept = &track;
          break;
        }
    tracks.push_back(kept ? *kept : entry.track);
    if (index < 0 && recentSnapshot_.currentTrackKey == key) index = static_cast<int>(tracks.size()) - 1;
  }
  if (index < 0) index = 0;
  recentSnapshot_.currentTrackKey = recentSnapshot_.entries[static_cast<size_t>(index)].key();

  MusicPlayerPlayingState next;
  if (previous) {
    next = *previous;
  } else {
    next.isRecentListening = true;
    next.playlistName = recentPlaylistName();
    next.duration = tracks[static_cast<size_t>(index)].duration;
  }
  next.tracks = std::move(tracks);
  next.currentIndex = index;
  next.isLoadingRecentAlbums = loading;
  next.recentLoadingError = recentError_;
  if (previous && next.playbackMode == PlaybackMode::shuffle)
    buildShuffleOrder(static_cast<int>(next.tracks.size()), index);
  emitter(next);
}

void MusicPlayerBloc::scheduleRecentPage(int session, bool immediate) {
  if (!isCurrentSession(session) || !isRecentMode_ || isRecentOpening_ || isRecentPageLoading_ ||
      isRecentPageScheduled_ || recentError_ || recentSnapshot_.pendingAlbums.empty())
    return;
  isRecentPageScheduled_ = true;
  const int delay = immediate ? 0 : kMusicPlayerRecentPageBaseDelayMs + (delaySource_ ? delaySource_() : [this] {
    return std::uniform_int_distribution<int>(0, 400)(random_);
  }());
  QPointer<MusicPlayerBloc> self(this);
  if (delay > 0) {
    armRecentPage(self, session, delay);
  } else {
    // On a later turn, so the handler that armed it finishes first.
    QMetaObject::invokeMethod(
        this, [self, session] { armRecentPage(self, session, 0); }, Qt::QueuedConnection);
  }
}

QCoro::Task<> MusicPlayerBloc::armRecentPage(QPointer<MusicPlayerBloc> self, int session, int delayMs) {
  if (delayMs > 0) co_await Clock::shared().sleep(delayMs);
  MusicPlayerBloc* bloc = self.data();
  if (!bloc || !bloc->isCurrentSession(session) || !bloc->isRecentMode_) co_return;
  bloc->isRecentPageScheduled_ = false;
  if (!bloc->isRecentPageLoading_) bloc->add(MusicPlayerLoadRecentPagePrivateEvent{session});
}

QCoro::Task<> MusicPlayerBloc::onLoadRecentPage(const MusicPlayerLoadRecentPagePrivateEvent& event,
                                                Emitter<MusicPlayerState>& emitter) {
  const int session = event.session;
  if (!isCurrentSession(session) || !isRecentMode_ || isRecentPageLoading_ ||
      recentSnapshot_.pendingAlbums.empty() || recentError_)
    co_return;
  const RecentListeningPendingAlbum pending = recentSnapshot_.pendingAlbums.front();
  isRecentPageLoading_ = true;
  auto repository = recentListening_;
  QPointer<MusicPlayerBloc> self(this);
  bool failed = false;
  try {
    RecentListeningAlbum album = pending.album;
    const RecentListeningAlbumPage page = co_await repository->getAlbumPage(std::move(album), pending.nextPage);
    if (!self) co_return;
    if (isCurrentSession(session) && isRecentMode_ && !emitter.isDone()) {
      QSet<QString> known;
      for (const auto& entry : recentSnapshot_.entries) known.insert(entry.key());
      std::vector<RecentListeningEntry> added;
      for (const auto& entry : page.entries) {
        if (known.contains(entry.key())) continue;
        known.insert(entry.key());
        added.push_back(entry);
      }
      std::vector<RecentListeningPendingAlbum> pendingAlbums = recentSnapshot_.pendingAlbums;
      if (page.hasMore) {
        // Progress is the page's catalogue items: a page of nested albums
        // brings no entries and still moves on.
        if (page.itemsRead <= 0 || page.pageNo != pending.nextPage)
          throw MusicPlayerRecentPagingError("Album pagination made no progress");
        pendingAlbums.front().nextPage = pending.nextPage + 1;
      } else {
        pendingAlbums.erase(pendingAlbums.begin());
      }
      const bool wasEmpty = recentSnapshot_.entries.empty();
      for (auto& entry : added) recentSnapshot_.entries.push_back(std::move(entry));
      recentSnapshot_.pendingAlbums = std::move(pendingAlbums);
      emitRecentQueue(emitter);
      if (playFirstRecentWhenLoaded_ && wasEmpty && !recentSnapshot_.entries.empty()) {
        playFirstRecentWhenLoaded_ = false;
        add(MusicPlayerSkipToTrackEvent{0});
      }
      persistRecent(session);
    }
  } catch (...) {
    failed = true;
  }
  if (!self) co_return;
  if (failed && isCurrentSession(session) && isRecentMode_ && !emitter.isDone()) {
    recentError_ = recentPageFailedText();
    emitRecentQueue(emitter);
  }
  isRecentPageLoading_ = false;
  scheduleRecentPage(sessionId_, false);
}

QCoro::Task<> MusicPlayerBloc::onAddRecentAlbum(const MusicPlayerAddRecentAlbumEvent& event,
                                                Emitter<MusicPlayerState>& emitter) {
  if (!isRecentMode_ || isRecentOpening_ || !isRecentLoaded_ || !recentScope_) co_return;
  const RecentListeningAlbum& album = event.album;
  if (!isValidRecentListeningAlbum(album)) co_return;
  const QString key = recentAlbumKey(album);
  for (const auto& pending : recentSnapshot_.pendingAlbums)
    if (recentAlbumKey(pending.album) == key) co_return;
  if (recentSnapshot_.entries.empty()) playFirstRecentWhenLoaded_ = true;
  recentSnapshot_.pendingAlbums.push_back(RecentListeningPendingAlbum{album, 1});
  recentError_.reset();
  emitRecentQueue(emitter);
  persistRecent(sessionId_);
  scheduleRecentPage(sessionId_, true);
}

QCoro::Task<> MusicPlayerBloc::onRemoveRecentTracks(const MusicPlayerRemoveRecentTracksEvent& event,
                                                    Emitter<MusicPlayerState>& emitter) {
  const auto* shown = playing();
  if (!isRecentMode_ || isRecentOpening_ || event.trackKeys.isEmpty() || !shown || !shown->isRecentListening)
    co_return;
  const MusicPlayerPlayingState before = *shown;
  std::vector<RecentListeningEntry> remaining;
  for (const auto& entry : recentSnapshot_.entries)
    if (!event.trackKeys.contains(entry.key())) remaining.push_back(entry);
  if (remaining.size() == recentSnapshot_.entries.size()) co_return;

  const Track* currentTrack = before.currentTrack();
  const std::optional<QString> currentKey = currentTrack ? std::optional(trackKey(*currentTrack)) : std::nullopt;
  const bool currentRemoved = currentKey && event.trackKeys.contains(*currentKey);
  if (currentRemoved)
    reportCurrentTrackIfNeeded(remaining.empty() ? QStringLiteral("clear_recent_listening")
                                                 : QStringLiteral("remove_recent_track"),
                               before);

  std::optional<QString> nextKey;
  if (currentRemoved && !remaining.empty()) {
    bool afterCurrent = false;
    for (const auto& entry : recentSnapshot_.entries) {
      if (entry.key() == *currentKey) {
        afterCurrent = true;
        continue;
      }
      if (afterCurrent && !event.trackKeys.contains(entry.key())) {
        nextKey = entry.key();
        break;
      }
    }
    if (!nextKey) nextKey = remaining.back().key();
  }
  std::optional<QString> newCurrent = nextKey ? nextKey : (remaining.empty() ? std::nullopt : currentKey);
  recentSnapshot_.entries = std::move(remaining);
  recentSnapshot_.currentTrackKey = newCurrent;
  playFirstRecentWhenLoaded_ = false;
  emitRecentQueue(emitter);
  const int session = sessionId_;
  persistRecent(session);

  AudioPlayerHandler* handler = handler_;
  if (recentSnapshot_.entries.empty()) {
    cancelSleepTimer();
    shuffleOrder_.reset();
    co_await handler->stopPrimaryPlayback();
    // The next entries come as a fresh queue at 1.0x.
    if (!emitter.isDone() && isCurrentSession(session)) co_await resetEngineSpeed();
    co_return;
  }
  if (!currentRemoved) co_return;
  const auto* now = playing();
  if (!now) co_return;
  if (before.isPlaying) {
    co_await playRecentTrackAtIndex(now->currentIndex, *now, emitter);
    co_return;
  }
  co_await handler->stopPrimaryPlayback();
  if (emitter.isDone() || !isCurrentSession(session)) co_return;
  if (const auto* after = playing()) {
    MusicPlayerPlayingState next = *after;
    if (next.currentTrack()) {
      Track& track = next.tracks[static_cast<size_t>(next.currentIndex)];
      track.audioUrl.reset();
      track.lyricsUrl.reset();
      next.duration = track.duration;
    }
    next.isPlaying = false;
    next.position = std::chrono::microseconds{0};
    next.toastMessage.reset();
    emitter(next);
  }
}

QCoro::Task<> MusicPlayerBloc::onRetryRecentLoading(const MusicPlayerRetryRecentLoadingEvent&,
                                                    Emitter<MusicPlayerState>& emitter) {
  if (!isRecentMode_) co_return;
  if (!recentScope_ || !isRecentLoaded_) {
    co_await openRecent(emitter);
    co_return;
  }
  recentError_.reset();
  emitRecentQueue(emitter);
  persistRecent(sessionId_);
  scheduleRecentPage(sessionId_, true);
}

void MusicPlayerBloc::persistRecent(int session) {
  if (!recentScope_ || !isRecentMode_ || !isCurrentSession(session)) return;
  persistStep(QPointer<MusicPlayerBloc>(this), recentWriteChain_, recentListening_, *recentScope_, recentSnapshot_,
              session);
}

QCoro::Task<> MusicPlayerBloc::persistStep(QPointer<MusicPlayerBloc> self, std::shared_ptr<AsyncLock> chain,
                                           std::shared_ptr<RecentListeningRepository> repository, QString scope,
                                           RecentListeningSnapshot snapshot, int session) {
  auto guard = co_await chain->acquire();
  bool failed = false;
  try {
    // Never write one account's queue under another account's scope.
    const QString current = co_await repository->getScope();
    if (current == scope) co_await repository->save(scope, snapshot);
  } catch (...) {
    failed = true;
  }
  if (failed && self && self->isCurrentSession(session) && self->isRecentMode_)
    self->add(MusicPlayerRecentStorageFailurePrivateEvent{session});
}

QCoro::Task<> MusicPlayerBloc::onRecentStorageFailure(const MusicPlayerRecentStorageFailurePrivateEvent& event,
                                                      Emitter<MusicPlayerState>& emitter) {
  if (!isCurrentSession(event.session) || !isRecentMode_) co_return;
  recentError_ = QStringLiteral("最近听单保存失败，请重试");
  emitRecentQueue(emitter);
}

QCoro::Task<> MusicPlayerBloc::playRecentTrackAtIndex(int index, MusicPlayerPlayingState state,
                                                      Emitter<MusicPlayerState>& emitter, int step,
                                                      bool skipUnavailable) {
  const int session = sessionId_;
  co_await reportCurrentTrackIfNeeded(QStringLiteral("switch_track"));
  if (emitter.isDone() || !isCurrentSession(session) || !isRecentMode_) co_return;

  QPointer<MusicPlayerBloc> self(this);
  std::exception_ptr failure;
  try {
    IsCurrent isCurrent = [self, session] { return self && self->isCurrentSession(session); };
    auto result = co_await findPlayableTrack(index, step, state.tracks, false, std::nullopt, isCurrent, skipUnavailable);
    if (emitter.isDone() || !isCurrentSession(session) || !isRecentMode_ || !playing()) co_return;
    AudioPlayerHandler* handler = handler_;
    if (!result) {
      co_await handler->pause();
      if (emitter.isDone() || !isCurrentSession(session)) co_return;
      if (const auto* shown = playing()) emitter(withNoPlayableToast(*shown));
      co_return;
    }
    const QString key = trackKey(result->track);
    const auto hasKey = [&key](const MusicPlayerPlayingState& s) {
      return std::any_of(s.tracks.begin(), s.tracks.end(), [&key](const Track& t) { return trackKey(t) == key; });
    };
    if (!hasKey(*playing())) co_return;
    const auto duration = co_await startPlayableTrack(*result);
    if (emitter.isDone() || !isCurrentSession(session) || !playing()) co_return;
    MusicPlayerPlayingState next = *playing();
    int newIndex = -1;
    for (size_t i = 0; i < next.tracks.size(); ++i) {
      const QString k = trackKey(next.tracks[i]);
      for (const Track& fetched : result->tracks)
        if (trackKey(fetched) == k) {
          next.tracks[i] = fetched;
          break;
        }
      if (k == key && newIndex < 0) newIndex = static_cast<int>(i);
    }
    if (newIndex < 0) co_return;
    next.currentIndex = newIndex;
    next.position = std::chrono::microseconds{0};
    next.duration = duration;
    next.isPlaying = handler->playing();
    next.toastMessage.reset();
    emitter(next);
    recentSnapshot_.currentTrackKey = key;
    persistRecent(session);
    playRecentWithoutWaiting(session);
    addLyricsEventFor(result->track, true);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure || emitter.isDone() || !isCurrentSession(session)) co_return;
  if (music_player_detail::isMembershipRefusal(exceptionText(failure))) {
    beginSession(false);
    emitter(MusicPlayerMembershipRequiredState{});
  } else if (const auto* shown = playing()) {
    emitter(withToast(*shown, QStringLiteral("当前集音频加载失败，请稍后重试")));
  }
}

void MusicPlayerBloc::playRecentWithoutWaiting(int session) {
  if (!isCurrentSession(session)) return;
  startPlaybackSession();
  startRecentPlayback(QPointer<MusicPlayerBloc>(this), handler_, session);
}

QCoro::Task<> MusicPlayerBloc::startRecentPlayback(QPointer<MusicPlayerBloc> self, AudioPlayerHandler* handler,
                                                   int session) {
  bool failed = false;
  try {
    co_await handler->play();
  } catch (...) {
    failed = true;
  }
  if (failed && self && !self->isClosed()) self->add(MusicPlayerPlaybackFailurePrivateEvent{session});
}

QCoro::Task<> MusicPlayerBloc::onPlaybackFailure(const MusicPlayerPlaybackFailurePrivateEvent& event,
                                                 Emitter<MusicPlayerState>& emitter) {
  const auto* shown = playing();
  if (!isCurrentSession(event.session) || !shown || !shown->isRecentListening) co_return;
  emitter(withToast(*shown, QStringLiteral("当前音频播放失败，请稍后重试")));
}

void MusicPlayerBloc::onAuthSessionChanged() {
  if (!isRecentMode_ || isClosed() || !session_) return;
  const auto& last = session_->lastChange();
  if (last && last->type == AuthSessionChangeType::membershipUpdated) return;
  const int session = beginSession(true);
  add(MusicPlayerRecentAccountChangedPrivateEvent{session});
}

QCoro::Task<> MusicPlayerBloc::onRecentAccountChanged(const MusicPlayerRecentAccountChangedPrivateEvent& event,
                                                      Emitter<MusicPlayerState>& emitter) {
  if (!isCurrentSession(event.session) || !isRecentMode_) co_return;
  // The old account's listening is never reported.
  playbackStartedAt_.reset();
  hasReportedPlayback_ = false;
  co_await openRecent(emitter);
}

}  // namespace lk
