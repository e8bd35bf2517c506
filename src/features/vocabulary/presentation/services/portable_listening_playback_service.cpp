#include "features/vocabulary/presentation/services/portable_listening_playback_service.h"

#include "platform/time/clock.h"

#include <QtEndian>

#include <algorithm>

namespace lk {

namespace {

constexpr int kPortableListeningSampleRate = 8000;
constexpr int kPortableListeningWavHeaderBytes = 44;
constexpr char kPortableListeningSilenceByte = char(0x80);

void portableListeningWriteAscii(QByteArray& out, const char* tag) { out.append(tag, 4); }

void portableListeningWriteU32(QByteArray& out, quint32 value) {
  char bytes[4];
  qToLittleEndian(value, bytes);
  out.append(bytes, 4);
}

void portableListeningWriteU16(QByteArray& out, quint16 value) {
  char bytes[2];
  qToLittleEndian(value, bytes);
  out.append(bytes, 2);
}

}  // namespace

QString portableListeningCueName(PortableListeningAudioCue cue) {
  return cue == PortableListeningAudioCue::word ? QStringLiteral("word") : QStringLiteral("sentence");
}

QByteArray SilentWavAudioSource::buildWav(std::chrono::microseconds duration) {
  const qint64 micros = std::max<qint64>(0, duration.count());
  const qint64 samples = micros * kPortableListeningSampleRate / 1'000'000;
  const quint32 dataBytes = quint32(samples * 1 * 8 / 8);
  QByteArray out;
  out.reserve(kPortableListeningWavHeaderBytes + int(dataBytes));
  portableListeningWriteAscii(out, "RIFF");
  portableListeningWriteU32(out, dataBytes + 36);
  portableListeningWriteAscii(out, "WAVE");
  portableListeningWriteAscii(out, "fmt ");
  portableListeningWriteU32(out, 16);
  portableListeningWriteU16(out, 1);
  portableListeningWriteU16(out, 1);
  portableListeningWriteU32(out, kPortableListeningSampleRate);
  portableListeningWriteU32(out, kPortableListeningSampleRate);
  portableListeningWriteU16(out, 1);
  portableListeningWriteU16(out, 8);
  portableListeningWriteAscii(out, "data");
  portableListeningWriteU32(out, dataBytes);
  out.append(qsizetype(dataBytes), kPortableListeningSilenceByte);
  return out;
}

StreamAudioSourceResponse SilentWavAudioSource::request(std::optional<qint64> start, std::optional<qint64> end) const {
  const QByteArray wav = buildWav(duration_);
  const qint64 length = wav.size();
  const qint64 from = std::clamp<qint64>(start.value_or(0), 0, length);
  const qint64 to = std::clamp<qint64>(end.value_or(length), from, length);
  StreamAudioSourceResponse answer;
  answer.sourceLength = length;
  answer.contentLength = to - from;
  answer.offset = from;
  answer.contentType = QStringLiteral("audio/wav");
  answer.bytes = wav.mid(from, to - from);
  return answer;
}

MediaItem portableListeningMediaItem(const WordDetail& detail, PortableListeningAudioCue cue) {
  const QString cueName = portableListeningCueName(cue);
  const QString key = detail.wordInfoId != 0 ? QString::number(detail.wordInfoId) : detail.word;
  MediaItem item;
  item.id = QStringLiteral("portable-listening:%1:%2").arg(key, cueName);
  item.title = detail.word.isEmpty() ? QStringLiteral("暂无单词") : detail.word;
  item.album = QStringLiteral("随身听");
  item.artist = detail.displayMeaning();
  const QUrl art(detail.photoUrl);
  if (!detail.photoUrl.isEmpty() && art.isValid() && !art.scheme().isEmpty()) item.artUri = art;
  item.playable = true;
  item.extras = QVariantMap{{QStringLiteral("wordInfoId"), QVariant::fromValue<qint64>(detail.wordInfoId)},
                            {QStringLiteral("cue"), cueName}};
  return item;
}

PortableListeningPlaybackServiceImpl::PortableListeningPlaybackServiceImpl(AudioPlayerHandler& engine, QObject* parent)
    : PortableListeningPlaybackService(parent), engine_(&engine) {}

PortableListeningPlaybackServiceImpl::~PortableListeningPlaybackServiceImpl() {
  // The base's destructor lets go of the engine; a waiting cycle learns it ended.
  disposed_ = true;
  settle(false);
}

QCoro::Task<> PortableListeningPlaybackServiceImpl::claim() {
  if (disposed_ || claimed_ || !engine_) co_return;
  QPointer<PortableListeningPlaybackServiceImpl> self(this);
  QPointer<AudioPlayerHandler> engine = engine_;
  co_await engine->stop();
  if (!self || disposed_ || !engine_) co_return;
  // Words play at their own pace, whatever speed the music had.
  co_await engine->setSpeed(1.0);
  if (!self || disposed_ || !engine_) co_return;
  engine_->setControlDelegate(this);
  claimed_ = true;
}

bool PortableListeningPlaybackServiceImpl::holdsHeardCue(const QString& url, const MediaItem& item) const {
  return !heldCueUrl_.isEmpty() && heldCueUrl_ == url && engine_ &&
         engine_->processingState() == AudioProcessingState::completed && engine_->mediaItem() &&
         engine_->mediaItem()->id == item.id;
}

QCoro::Task<bool> PortableListeningPlaybackServiceImpl::playCue(QString url, PortableListeningAudioCue cue,
                                                                WordDetail detail) {
  if (disposed_ || !claimed_ || url.isEmpty() || !engine_) co_return false;
  MediaItem item = portableListeningMediaItem(detail, cue);
  // Asked right after it was heard: the engine plays the clip it holds again from its start.
  const bool again = holdsHeardCue(url, item);
  const int generation = ++generation_;
  settle(false);
  if (again) {
    const bool played = co_await playPrepared(generation, true);
    co_return played;
  }
  heldCueUrl_.clear();
  QPointer<PortableListeningPlaybackServiceImpl> self(this);
  QPointer<AudioPlayerHandler> engine = engine_;
  co_await engine->stopDirect();
  if (!self || !engine || superseded(generation)) co_return false;
  co_await engine->setMediaItem(std::move(item), url);
  if (!self || !engine || superseded(generation)) co_return false;
  heldCueUrl_ = url;
  const bool played = co_await playPrepared(generation, true);
  co_return played;
}

QCoro::Task<bool> PortableListeningPlaybackServiceImpl::playInterval(std::chrono::microseconds duration) {
  if (disposed_ || !claimed_ || !engine_) co_return false;
  if (duration < std::chrono::microseconds(1)) co_return true;
  // Right after a cue heard to its end, the gap began when that cue stopped sounding.
  const qint64 now = Clock::shared().elapsed();
  const qint64 askedAt = heardCue_ && heardCue_->first == generation_ ? std::min(heardCue_->second, now) : now;
  const int generation = ++generation_;
  settle(false);
  heldCueUrl_.clear();
  QPointer<PortableListeningPlaybackServiceImpl> self(this);
  QPointer<AudioPlayerHandler> engine = engine_;
  co_await engine->stopDirect();
  if (!self || !engine || superseded(generation)) co_return false;
  std::shared_ptr<const StreamAudioSource> source = std::make_shared<SilentWavAudioSource>(duration);
  co_await engine->setAudioSource(source);
  if (!self || !engine || superseded(generation)) co_return false;
  if (pausedGeneration_ != generation) {
    // Loading took part of the gap, and the engine's start (as measured on
    // it) will take a little more: the silence starts that far in, so the
    // gap ends when it was due, however long the load and start took.
    const qint64 startCost = engine->startLatencyMs().value_or(0);
    const std::chrono::microseconds late =
        std::chrono::milliseconds(Clock::shared().elapsed() - askedAt + startCost);
    if (late >= duration) co_return true;
    if (late.count() > 0) {
      // Not awaited: the engine takes the seek before the start that follows.
      const auto skip = [](QPointer<AudioPlayerHandler> handler, std::chrono::microseconds to) -> QCoro::Task<> {
        try {
          if (handler) co_await handler->seek(to);
        } catch (...) {
          // The gap then plays whole.
        }
      };
      skip(engine, late);
    }
  }
  const bool played = co_await playPrepared(generation, false);
  co_return played;
}

QCoro::Task<bool> PortableListeningPlaybackServiceImpl::playPrepared(int generation, bool cue) {
  AsyncCompleter<bool> pending;
  pending_ = pending;
  QPointer<PortableListeningPlaybackServiceImpl> self(this);
  // The state is replayed at once: a clip held at its end (played again) is
  // completed until it starts, and only an end after that counts.
  auto started = std::make_shared<bool>(false);
  stateSubscription_ =
      engine_->subscribePlayerState(this, [this, generation, cue, started](const AudioPlayerState& state) {
        if (superseded(generation)) return;
        if (state.processingState != AudioProcessingState::completed) {
          *started = true;
          return;
        }
        if (!*started) return;
        if (cue) heardCue_ = std::make_pair(generation, engine_->heardEndAt().value_or(Clock::shared().elapsed()));
        settle(true);
      });
  errorSubscription_ = connect(engine_, &AudioPlayerHandler::playbackErrorOccurred, this,
                               [this, generation](const QString& message) {
                                 if (superseded(generation)) return;
                                 settle(std::nullopt, std::make_exception_ptr(std::runtime_error(message.toStdString())));
                               });
  // Not awaited: the start's failure alone matters, and goes to this cue.
  auto start = [](QPointer<PortableListeningPlaybackServiceImpl> service, QPointer<AudioPlayerHandler> engine,
                  int g) -> QCoro::Task<> {
    if (service && service->pausedGeneration_ == g) co_return;
    try {
      co_await engine->playDirect();
    } catch (...) {
      if (service && !service->superseded(g)) service->settle(std::nullopt, std::current_exception());
    }
  };
  if (!pending_) {
    // The replayed state already ended it (subscribe calls back at once).
    disconnect(std::exchange(stateSubscription_, {}));
    disconnect(std::exchange(errorSubscription_, {}));
  } else {
    start(self, engine_, generation);
  }
  const bool played = co_await pending.future();
  co_return played;
}

void PortableListeningPlaybackServiceImpl::settle(std::optional<bool> value, std::exception_ptr error) {
  std::optional<AsyncCompleter<bool>> pending = std::exchange(pending_, std::nullopt);
  disconnect(std::exchange(stateSubscription_, {}));
  disconnect(std::exchange(errorSubscription_, {}));
  if (!pending || pending->isCompleted()) return;
  if (error) {
    pending->fail(error);
  } else {
    pending->complete(value.value_or(false));
  }
}

QCoro::Task<> PortableListeningPlaybackServiceImpl::pause() {
  if (!engine_) co_return;
  pausedGeneration_ = generation_;
  heardCue_.reset();  // a gap after a pause runs whole from its start
  QPointer<AudioPlayerHandler> engine = engine_;
  co_await engine->pauseDirect();
}

QCoro::Task<> PortableListeningPlaybackServiceImpl::resume() {
  if (!engine_) co_return;
  const int generation = generation_;
  pausedGeneration_ = -1;
  auto start = [](QPointer<PortableListeningPlaybackServiceImpl> service, QPointer<AudioPlayerHandler> engine,
                  int g) -> QCoro::Task<> {
    try {
      co_await engine->playDirect();
    } catch (...) {
      if (service && !service->superseded(g)) service->settle(std::nullopt, std::current_exception());
    }
  };
  start(QPointer<PortableListeningPlaybackServiceImpl>(this), engine_, generation);
  co_return;
}

QCoro::Task<> PortableListeningPlaybackServiceImpl::stop() {
  ++generation_;
  settle(false);
  heldCueUrl_.clear();
  if (!engine_) co_return;
  QPointer<AudioPlayerHandler> engine = engine_;
  co_await engine->stopDirect();
}

QCoro::Task<> PortableListeningPlaybackServiceImpl::dispose() {
  if (disposed_) co_return;
  disposed_ = true;
  ++generation_;
  settle(false);
  heldCueUrl_.clear();
  if (claimed_ && engine_) {
    engine_->clearControlDelegate(this);
    claimed_ = false;
    QPointer<AudioPlayerHandler> engine = engine_;
    co_await engine->stop();
  }
  claimed_ = false;
}

QCoro::Task<> PortableListeningPlaybackServiceImpl::onPlayRequested() {
  raiseAction(PortableListeningControlAction::play);
  co_return;
}

QCoro::Task<> PortableListeningPlaybackServiceImpl::onPauseRequested() {
  raiseAction(PortableListeningControlAction::pause);
  co_return;
}

QCoro::Task<> PortableListeningPlaybackServiceImpl::onStopRequested() {
  raiseAction(PortableListeningControlAction::stop);
  co_return;
}

void PortableListeningPlaybackServiceImpl::raiseAction(PortableListeningControlAction action) {
  if (disposed_) return;
  Q_EMIT controlAction(action);
}

}  // namespace lk
