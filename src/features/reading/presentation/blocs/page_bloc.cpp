#include "features/reading/presentation/blocs/page_bloc.h"

#include "core/utils/local_resource_path.h"
#include "features/reading/domain/entities/reading_time_range.h"
#include "platform/media/audio_player.h"
#include "platform/media/mpv_library.h"
#include "platform/time/clock.h"

#include <QLoggingCategory>

#include <cmath>

namespace lk {

Q_LOGGING_CATEGORY(lcPageBloc, "lk.reading.narration")

namespace page_narration {

qint64 toMs(double seconds) { return std::llround(seconds * 1000.0); }

}  // namespace page_narration

PageBloc::PageBloc(PageInfo page, bool autoPlay, double playbackSpeed, std::optional<QString> bookAudioUrl,
                   std::function<bool()> canStartNarration, QObject* parent)
    : PageBloc(std::move(page), autoPlay, playbackSpeed, std::move(bookAudioUrl), std::move(canStartNarration), parent,
               std::unique_ptr<AudioPlayer>()) {}

PageBloc::PageBloc(PageInfo page, bool autoPlay, double playbackSpeed, std::optional<QString> bookAudioUrl,
                   std::function<bool()> canStartNarration, QObject* parent, std::unique_ptr<AudioPlayer> player)
    : QObject(parent),
      Bloc(PageInitialState{}),
      page_(std::move(page)),
      bookAudioUrl_(std::move(bookAudioUrl)),
      canStartNarration_(std::move(canStartNarration)),
      player_(std::move(player)),
      speed_(playbackSpeed) {
  if (!player_) {
    try {
      player_ = std::make_unique<AudioPlayer>();
    } catch (const std::exception& e) {
      playerError_ = QString::fromUtf8(e.what());
      qCWarning(lcPageBloc) << "no narration player:" << e.what();
    }
  }
  on<PageStartPlaybackEvent>(&PageBloc::onStartPlayback);
  on<PageStartSegmentPlaybackEvent>(&PageBloc::onStartSegmentPlayback);
  on<PagePausePlaybackEvent>(&PageBloc::onPausePlayback);
  on<PageResumePlaybackEvent>(&PageBloc::onResumePlayback);
  on<PageStopPlaybackEvent>(&PageBloc::onStopPlayback);
  on<PageSetPlaybackSpeedEvent>(&PageBloc::onSetPlaybackSpeed);
  on<PageChapterCompletedEvent>(&PageBloc::onChapterCompleted);
  on<PageSegmentPlaybackCompletedEvent>(&PageBloc::onSegmentPlaybackCompleted);
  if (player_) {
    subscriptions_.push_back(
        connect(player_.get(), &AudioPlayer::positionChanged, this, &PageBloc::onPlayerPosition));
    subscriptions_.push_back(connect(player_.get(), &AudioPlayer::completed, this, &PageBloc::onPlayerCompleted));
  }
  if (autoPlay) {
    autoStartTimer_ = Clock::shared().createTimer();
    autoStartTimer_->setCallback([this, playbackSpeed] {
      if (!isClosed()) add(PageStartPlaybackEvent{playbackSpeed});
    });
    autoStartTimer_->start(kAutoStartDelayMs, false);
  }
}

PageBloc::~PageBloc() {
  ++generation_;
  for (const auto& c : subscriptions_) disconnect(c);
  if (player_) player_->dispose();
}

QCoro::Task<void> PageBloc::close() {
  if (closing_) co_return;
  closing_ = true;
  ++generation_;
  autoStartTimer_.reset();
  for (const auto& c : subscriptions_) disconnect(c);
  subscriptions_.clear();
  if (player_) player_->dispose();
  Bloc::close();
  co_return;
}

void PageBloc::onStateChanged(const PageState&, const PageState&) { Q_EMIT stateChanged(); }

bool PageBloc::isAudioPlaying() const { return player_ && player_->playing(); }

std::optional<QString> PageBloc::resolveAudioUrl(const std::optional<QString>& chapterUrl) const {
  for (const std::optional<QString>& candidate : {chapterUrl, page_.audioUrl, bookAudioUrl_}) {
    if (!candidate) continue;
    const QString trimmed = candidate->trimmed();
    if (!trimmed.isEmpty()) return trimmed;
  }
  return std::nullopt;
}

bool PageBloc::hasOwnClip(std::size_t index) const {
  const auto trimmed = [](const std::optional<QString>& address) { return address ? address->trimmed() : QString(); };
  const QString own = trimmed(page_.chapterDetails[index].audioUrl);
  if (own.isEmpty() || own == trimmed(page_.audioUrl) || own == trimmed(bookAudioUrl_)) return false;
  for (std::size_t other = 0; other < page_.chapterDetails.size(); ++other)
    if (other != index && trimmed(page_.chapterDetails[other].audioUrl) == own) return false;
  return true;
}

QCoro::Task<std::optional<qint64>> PageBloc::loadAudio(QString address) {
  QPointer<AudioPlayer> player = player_.get();
  if (!player) throw MediaEngineError(playerError_);
  if (const auto path = localResourcePath(address))
    co_await player->setFilePath(*path);
  else
    co_await player->setUrl(address);
  if (!player) co_return std::nullopt;
  co_return player->duration();
}

void PageBloc::reportFailure(const std::exception_ptr& error, int generation, E& emitter) {
  if (emitter.isDone() || !isCurrent(generation, emitter)) return;
  QString text;
  try {
    std::rethrow_exception(error);
  } catch (const AudioPlayerException& e) {
    if (e.kind() == AudioPlayerException::Kind::Interrupted || e.kind() == AudioPlayerException::Kind::Disposed)
      return;  // a newer load, a stop or the close cut this one short
    text = e.message();
  } catch (const std::exception& e) {
    text = QString::fromUtf8(e.what());
  } catch (...) {
    text = QStringLiteral("Unknown error");
  }
  if (text.contains(QLatin1String("Loading interrupted"))) return;
  emitter(PagePlaybackErrorState{QStringLiteral("音频播放失败: ") + text});
}

void PageBloc::playPreparedNarration(E& emitter) {
  if (!canStartNarration_ || canStartNarration_()) {
    emitter(PagePlayingState{currentChapterIndex_});
    if (QPointer<AudioPlayer> player = player_.get()) player->play();  // not awaited
  } else {
    emitter(PagePausedState{currentChapterIndex_});
  }
}

QCoro::Task<> PageBloc::onStartPlayback(const PageStartPlaybackEvent& e, E& emitter) {
  segmentMode_ = false;
  stopPositionMs_.reset();
  timelineOffsetMs_ = 0;
  const int generation = ++generation_;
  speed_ = e.speed;
  const double speed = e.speed;

  std::optional<ChapterDetail> chapter;
  bool ownClip = false;
  if (currentChapterIndex_ >= 0 && currentChapterIndex_ < static_cast<int>(page_.chapterDetails.size())) {
    chapter = page_.chapterDetails[static_cast<std::size_t>(currentChapterIndex_)];
    ownClip = hasOwnClip(static_cast<std::size_t>(currentChapterIndex_));
  }
  const std::optional<QString> address = resolveAudioUrl(chapter ? chapter->audioUrl : std::nullopt);
  if (!address) {
    emitter(PagePlaybackErrorState{QStringLiteral("当前页暂无可播放音频")});
    co_return;
  }
  QPointer<AudioPlayer> player = player_.get();
  std::exception_ptr failure;
  qint64 seekTarget = 0;
  try {
    const std::optional<qint64> durationMs = co_await loadAudio(*address);
    if (emitter.isDone() || !isCurrent(generation, emitter) || !player) co_return;
    co_await player->setSpeed(speed);
    if (emitter.isDone() || !isCurrent(generation, emitter) || !player) co_return;

    const auto range = chapter ? readingTimeRange(chapter->startTime, chapter->endTime) : std::nullopt;
    if (range) {
      const qint64 startMs = page_narration::toMs(range->first);
      const double duration = durationMs ? double(*durationMs) / 1000.0 : 0;
      if (!ownClip && durationMs && range->first < duration && range->second <= duration + kDurationToleranceSeconds) {
        seekTarget = startMs;
        stopPositionMs_ = page_narration::toMs(range->second);
      } else {
        timelineOffsetMs_ = startMs;
      }
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    // Destroying the bloc disposes its player, which fails the load: touch nothing then.
    if (!emitter.isDone()) reportFailure(failure, generation, emitter);
    co_return;
  }
  bool sought = false;
  for (int attempt = 0; attempt < 2 && !sought; ++attempt) {
    try {
      co_await player->seek(seekTarget);
      sought = true;
    } catch (...) {
    }
    if (emitter.isDone() || !isCurrent(generation, emitter) || !player) co_return;
  }
  if (!sought) {
    try {
      co_await player->stop();
    } catch (...) {
    }
    if (!emitter.isDone() && isCurrent(generation, emitter)) emitter(PagePlaybackErrorState{QStringLiteral("无法定位到当前章节，请重试")});
    co_return;
  }
  activeGeneration_ = generation;
  completionSignalled_ = false;
  markClipStart(seekTarget);
  playPreparedNarration(emitter);
}

QCoro::Task<> PageBloc::onStartSegmentPlayback(const PageStartSegmentPlaybackEvent& e, E& emitter) {
  const int generation = ++generation_;
  segmentMode_ = true;
  stopPositionMs_.reset();
  timelineOffsetMs_ = 0;
  speed_ = e.speed;
  const double speed = e.speed;
  const auto range = readingTimeRange(e.start, e.end);
  if (!range) {
    emitter(PagePlaybackErrorState{QStringLiteral("点读片段时间无效")});
    co_return;
  }
  stopPositionMs_ = page_narration::toMs(range->second);
  const std::optional<QString> address = resolveAudioUrl(std::nullopt);
  if (!address) {
    emitter(PagePlaybackErrorState{QStringLiteral("当前页暂无可播放音频")});
    co_return;
  }
  QPointer<AudioPlayer> player = player_.get();
  std::exception_ptr failure;
  try {
    co_await loadAudio(*address);
    if (emitter.isDone() || !isCurrent(generation, emitter) || !player) co_return;
    co_await player->setSpeed(speed);
    if (emitter.isDone() || !isCurrent(generation, emitter) || !player) co_return;
    co_await player->seek(page_narration::toMs(range->first));
    if (emitter.isDone() || !isCurrent(generation, emitter) || !player) co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    // Destroying the bloc disposes its player, which fails the load: touch nothing then.
    if (!emitter.isDone()) reportFailure(failure, generation, emitter);
    co_return;
  }
  activeGeneration_ = generation;
  completionSignalled_ = false;
  markClipStart(page_narration::toMs(range->first));
  emitter(PagePlayingState{-1});
  player->play();  // not awaited; a clip ignores the narration gate
}

QCoro::Task<> PageBloc::onPausePlayback(const PagePausePlaybackEvent&, E& emitter) {
  const int generation = generation_;
  QPointer<AudioPlayer> player = player_.get();
  if (!player) co_return;
  try {
    co_await player->pause();
  } catch (const std::exception& e) {
    qCWarning(lcPageBloc) << "pause failed:" << e.what();
  }
  if (!emitter.isDone() && isCurrent(generation, emitter)) emitter(PagePausedState{currentChapterIndex_});
}

QCoro::Task<> PageBloc::onResumePlayback(const PageResumePlaybackEvent&, E& emitter) {
  completionSignalled_ = false;
  playPreparedNarration(emitter);
  co_return;
}

QCoro::Task<> PageBloc::onStopPlayback(const PageStopPlaybackEvent&, E& emitter) {
  const int generation = ++generation_;
  completionSignalled_ = false;
  segmentMode_ = false;
  stopPositionMs_.reset();
  timelineOffsetMs_ = 0;
  currentChapterIndex_ = 0;
  const QPointer<AudioPlayer> toStop = player_.get();  // a named local: no temporary inside co_await
  co_await stopPlayer(toStop);
  if (!emitter.isDone() && isCurrent(generation, emitter)) emitter(PageStoppedState{});
}

QCoro::Task<> PageBloc::onSetPlaybackSpeed(const PageSetPlaybackSpeedEvent& e, E&) {
  speed_ = e.speed;
  QPointer<AudioPlayer> player = player_.get();
  if (!player) co_return;
  try {
    co_await player->setSpeed(e.speed);
  } catch (const std::exception& error) {
    qCWarning(lcPageBloc) << "speed not set:" << error.what();
  }
}

void PageBloc::onPlayerPosition(qint64 positionMs) {
  if (!activeGeneration_ || *activeGeneration_ != generation_) return;
  Q_EMIT timelinePositionChanged(positionMs + timelineOffsetMs_);
  if (completionSignalled_ || !stopPositionMs_ || positionMs < *stopPositionMs_) return;
  // A position of the clip played before may still arrive after this one was
  // loaded and sought (the engine reports asynchronously): a position further
  // on than the clip can have played since its start is not this clip's end.
  const double playable = double(clipClock_.elapsed()) * std::max(1.0, speed_) + kPositionSlackMs;
  if (double(positionMs - clipStartMs_) > playable) return;
  if (QPointer<AudioPlayer> player = player_.get()) player->pause();  // not awaited
  signalEnd();
}

void PageBloc::markClipStart(qint64 positionMs) {
  clipStartMs_ = positionMs;
  clipClock_.start();
}

void PageBloc::onPlayerCompleted() {
  if (!activeGeneration_ || *activeGeneration_ != generation_) return;
  signalEnd();
}

void PageBloc::signalEnd() {
  if (completionSignalled_ || isClosed()) return;
  completionSignalled_ = true;
  if (segmentMode_)
    add(PageSegmentPlaybackCompletedEvent{generation_});
  else
    add(PageChapterCompletedEvent{generation_});
}

QCoro::Task<> PageBloc::stopPlayer(QPointer<AudioPlayer> player) {
  if (!player) co_return;
  try {
    co_await player->stop();
  } catch (const std::exception& error) {
    qCWarning(lcPageBloc) << "stop failed:" << error.what();
  }
}

QCoro::Task<> PageBloc::onChapterCompleted(const PageChapterCompletedEvent& e, E& emitter) {
  if (e.generation != generation_ || activeGeneration_ != generation_) co_return;
  activeGeneration_.reset();
  if (currentChapterIndex_ < static_cast<int>(page_.chapterDetails.size()) - 1) {
    ++currentChapterIndex_;
    add(PageStartPlaybackEvent{speed_});
    co_return;
  }
  const int generation = generation_;
  const QPointer<AudioPlayer> toStop = player_.get();  // a named local: no temporary inside co_await
  co_await stopPlayer(toStop);
  if (!emitter.isDone() && isCurrent(generation, emitter)) emitter(PagePlaybackCompletedState{});
}

QCoro::Task<> PageBloc::onSegmentPlaybackCompleted(const PageSegmentPlaybackCompletedEvent& e, E& emitter) {
  if (e.generation != generation_ || activeGeneration_ != generation_) co_return;
  activeGeneration_.reset();
  completionSignalled_ = false;
  segmentMode_ = false;
  stopPositionMs_.reset();
  const int generation = generation_;
  const QPointer<AudioPlayer> toStop = player_.get();  // a named local: no temporary inside co_await
  co_await stopPlayer(toStop);
  if (!emitter.isDone() && isCurrent(generation, emitter)) emitter(PageStoppedState{});
}

}  // namespace lk
