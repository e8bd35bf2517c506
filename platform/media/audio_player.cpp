#include "platform/media/audio_player.h"

#include "platform/time/clock.h"

#include <QCoroSignal>
#include <QDir>
#include <QPointer>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace lk {

namespace {

const MpvController::Options& audioOptions() {
  static const MpvController::Options options = {
      {QStringLiteral("vid"), QStringLiteral("no")},
      {QStringLiteral("audio-display"), QStringLiteral("no")},
      // The file stays loaded at its end and the engine pauses there by itself:
      // that pause is the completion. (Without it, a clip shorter than the
      // output buffer that is loaded paused "ends" before it is ever heard.)
      {QStringLiteral("keep-open"), QStringLiteral("yes")},
      {QStringLiteral("keep-open-pause"), QStringLiteral("yes")},
      {QStringLiteral("sub-auto"), QStringLiteral("no")},
      // No sound device at all: play on silently with the clock running, so
      // tracks still end and lists move on (the engine otherwise gives up
      // every source as "nothing to play").
      {QStringLiteral("audio-fallback-to-null"), QStringLiteral("yes")},
  };
  return options;
}

// Per-file options of local sources: a local file is opened as one audio
// stream of a known format and nothing else. No playlist, cue sheet, HLS or
// concat list inside it may name further files or addresses (mpv trusts local
// playlists), so lavf is the only demuxer, its formats are the audio ones,
// and it may open local files only.
const QVariantMap& localFileOptions() {
  static const QVariantMap options = {
      {QStringLiteral("access-references"), QStringLiteral("no")},
      {QStringLiteral("demuxer"), QStringLiteral("lavf")},
      {QStringLiteral("demuxer-lavf-o"),
       QStringLiteral("format_whitelist=[mp3,mov,wav,ogg,flac,aac,matroska],protocol_whitelist=file")},
  };
  return options;
}

// Keeps the last few measurements, oldest first.
void keepLast(std::vector<qint64>& values, qint64 value) {
  values.push_back(value);
  if (values.size() > 9) values.erase(values.begin());
}

std::optional<qint64> medianOf(std::vector<qint64> values) {
  if (values.empty()) return std::nullopt;
  std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(values.size() / 2), values.end());
  return values[values.size() / 2];
}

AudioPlayerException disposedError() {
  return AudioPlayerException(AudioPlayerException::Kind::Disposed, QStringLiteral("播放器已释放"));
}

// Finishes a load on a later event-loop turn, so that the awaiting coroutine
// never runs inside the handler (or destructor) that ended it.
void finishLater(const std::shared_ptr<AudioLoad>& load, std::optional<AudioPlayerException> error) {
  if (!load || load->done) return;
  load->done = true;
  load->failure = std::move(error);
  AudioLoad* raw = load.get();
  QMetaObject::invokeMethod(raw, [raw] { Q_EMIT raw->finished(); }, Qt::QueuedConnection);
}

}  // namespace

AudioPlayer::AudioPlayer(QObject* parent) : QObject(parent) {
  controller_ = std::make_unique<MpvController>(audioOptions());
  MpvController* engine = controller_.get();
  connect(engine, &MpvController::propertyChanged, this, &AudioPlayer::onPropertyChanged);
  connect(engine, &MpvController::fileStarted, this, [this](qint64 id) { startedEntry_ = id; });
  connect(engine, &MpvController::fileLoaded, this, &AudioPlayer::onFileLoaded);
  connect(engine, &MpvController::endFile, this, &AudioPlayer::onEndFile);
  connect(engine, &MpvController::playbackRestarted, this, [this] {
    // The engine restarts playback (after a seek or a load) as the output starts.
    if (playing_ && startAsked_ && !restartedAt_) restartedAt_ = Clock::shared().elapsed();
    readSoundClock();
  });
  engine->observeProperty(QStringLiteral("time-pos"));
  engine->observeProperty(QStringLiteral("duration"));
  engine->observeProperty(QStringLiteral("pause"));
  engine->observeProperty(QStringLiteral("paused-for-cache"));
  engine->observeProperty(QStringLiteral("eof-reached"));
  registerStreamAudioProtocol(*engine);
}

AudioPlayer::~AudioPlayer() { interruptLoad(AudioPlayerException::Kind::Disposed, disposedError().message()); }

MpvController& AudioPlayer::engine() {
  if (!controller_) throw disposedError();
  return *controller_;
}

QCoro::Task<void> AudioPlayer::setUrl(QString url) {
  const QUrl parsed(url.trimmed(), QUrl::StrictMode);
  const QString scheme = parsed.scheme().toLower();
  if (!parsed.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
      parsed.host().isEmpty())
    throw AudioPlayerException(AudioPlayerException::Kind::InvalidSource, QStringLiteral("不是有效的远程音频地址"));
  const QVariantMap noOptions;  // a named local: no braced temporary inside co_await (g++ 12)
  co_await load(parsed.toString(QUrl::FullyEncoded), noOptions);
}

QCoro::Task<void> AudioPlayer::setFilePath(QString path) {
  if (path.isEmpty() || !QDir::isAbsolutePath(path))
    throw AudioPlayerException(AudioPlayerException::Kind::InvalidSource, QStringLiteral("不是有效的本地音频路径"));
  const QVariantMap options = localFileOptions();
  co_await load(QUrl::fromLocalFile(QDir::cleanPath(path)).toString(QUrl::FullyEncoded), options);
}

QCoro::Task<void> AudioPlayer::setSource(std::shared_ptr<const StreamAudioSource> source) {
  if (!source) throw AudioPlayerException(AudioPlayerException::Kind::InvalidSource, QStringLiteral("没有音频来源"));
  streamSource_ = source;
  // The app's own bytes: nothing from outside to guard against.
  const QVariantMap noOptions;
  co_await load(streamAudioSourceUrl(source), noOptions);
}

QCoro::Task<void> AudioPlayer::load(QString engineUrl, QVariantMap options) {
  MpvController& mpv = engine();
  interruptLoad(AudioPlayerException::Kind::Interrupted, QStringLiteral("音频加载被中断"));
  auto pending = std::make_shared<AudioLoad>();
  load_ = pending;
  durationMs_.reset();
  resetEnd();
  heardMs_ = 0;
  lastReading_.reset();
  startFromMs_ = 0;
  startAsked_.reset();
  if (positionMs_ != 0) {
    positionMs_ = 0;
    Q_EMIT positionChanged(0);
  }
  setPlaying(false);
  soundFrom(0);
  setState(ProcessingState::Loading);
  try {
    mpv.setProperty(QStringLiteral("pause"), true);
    // Named arguments: the position of "options" differs between libmpv versions.
    QVariantMap command{{QStringLiteral("name"), QStringLiteral("loadfile")},
                        {QStringLiteral("url"), engineUrl},
                        {QStringLiteral("flags"), QStringLiteral("replace")}};
    if (!options.isEmpty()) command.insert(QStringLiteral("options"), options);
    const QVariant reply = mpv.commandNamed(command);
    pending->entryId = reply.toMap().value(QStringLiteral("playlist_entry_id"), -1).toLongLong();
  } catch (const MpvError& error) {
    load_.reset();
    setState(ProcessingState::Idle);
    throw AudioPlayerException(AudioPlayerException::Kind::Engine, error.message());
  }
  currentEntry_ = pending->entryId;
  // Nothing of `this` is touched after this wait: the player may be gone.
  if (!pending->done) co_await qCoro(pending.get(), &AudioLoad::finished);
  if (pending->failure) throw *pending->failure;
}

QCoro::Task<void> AudioPlayer::play() {
  MpvController& mpv = engine();
  try {
    if (state_ == ProcessingState::Completed) {
      mpv.command(QVariantList{QString::fromLatin1("seek"), 0, QString::fromLatin1("absolute")});
      // Reports of the old end may still be queued: none counts until the
      // engine shows a position before the end again.
      resetEnd();
      leavingEnd_ = true;
      heardMs_ = 0;
      lastReading_.reset();
      startFromMs_ = 0;
      soundFrom(0);
      setState(ProcessingState::Ready);
    }
    mpv.setProperty(QStringLiteral("pause"), false);
  } catch (const MpvError& error) {
    throw AudioPlayerException(AudioPlayerException::Kind::Engine, error.message());
  }
  startAsked_.reset();
  restartedAt_.reset();
  if (startFromMs_) startAsked_ = std::make_pair(Clock::shared().elapsed(), *std::exchange(startFromMs_, std::nullopt));
  if (!playingSince_) playingSince_ = Clock::shared().elapsed();
  setPlaying(true);
  armPlayout();
  pollSoundClock();
  co_return;
}

QCoro::Task<void> AudioPlayer::pause() {
  engine().setProperty(QStringLiteral("pause"), true);
  foldPlayedSpan();
  setPlaying(false);
  holdPlayout();
  // Readings from before the pause no longer tell when the rest sounds.
  lastReading_.reset();
  startAsked_.reset();
  co_return;
}

QCoro::Task<void> AudioPlayer::stop() {
  MpvController& mpv = engine();
  interruptLoad(AudioPlayerException::Kind::Interrupted, QStringLiteral("音频加载被中断"));
  currentEntry_ = -1;
  resetEnd();
  try {
    mpv.command(QVariantList{QString::fromLatin1("stop")});
  } catch (const MpvError& error) {
    throw AudioPlayerException(AudioPlayerException::Kind::Engine, error.message());
  }
  setPlaying(false);
  setState(ProcessingState::Idle);
  co_return;
}

QCoro::Task<void> AudioPlayer::seek(qint64 positionMs) {
  MpvController& mpv = engine();
  if (state_ != ProcessingState::Ready && state_ != ProcessingState::Buffering &&
      state_ != ProcessingState::Completed)
    co_return;
  setState(ProcessingState::Ready);
  resetEnd();
  heardMs_ = std::max<qint64>(0, positionMs);
  lastReading_.reset();
  // Sound comes from the target after a start: the next play(), or now when playing.
  const qint64 from = durationMs_ ? std::clamp<qint64>(positionMs, 0, *durationMs_) : std::max<qint64>(0, positionMs);
  if (playing_) {
    startAsked_ = std::make_pair(Clock::shared().elapsed(), from);
    restartedAt_.reset();
  } else {
    startFromMs_ = from;
  }
  soundFrom(from);
  QVariantList command;
  command << QString::fromLatin1("seek") << double(std::max<qint64>(0, positionMs)) / 1000.0
          << QString::fromLatin1("absolute");
  QPointer<AudioPlayer> self(this);
  try {
    co_await mpv.commandAsync(std::move(command));
  } catch (const MpvError& error) {
    throw AudioPlayerException(AudioPlayerException::Kind::Engine, error.message());
  }
  // The engine answered, but the player may have gone meanwhile (its page closed).
  if (!self) co_return;
  // The engine reports its new position a moment later; listeners hear the
  // target now, and later reports carry on from it.
  qint64 target = std::max<qint64>(0, positionMs);
  if (durationMs_) target = std::min(target, *durationMs_);
  if (target != positionMs_) {
    positionMs_ = target;
    Q_EMIT positionChanged(target);
  }
}

QCoro::Task<void> AudioPlayer::setSpeed(double speed) {
  MpvController& mpv = engine();
  if (!(speed > 0.0)) throw AudioPlayerException(AudioPlayerException::Kind::Engine, QStringLiteral("无效的播放速度"));
  try {
    mpv.setProperty(QStringLiteral("speed"), speed);
  } catch (const MpvError& error) {
    throw AudioPlayerException(AudioPlayerException::Kind::Engine, error.message());
  }
  // What played so far played at the old speed.
  if (playingSince_) {
    foldPlayedSpan();
    playingSince_ = Clock::shared().elapsed();
  }
  if (speed_ != speed) {
    speed_ = speed;
    Q_EMIT speedChanged(speed);
  }
  co_return;
}

void AudioPlayer::dispose() {
  if (!controller_) return;
  interruptLoad(AudioPlayerException::Kind::Disposed, disposedError().message());
  controller_.reset();
  currentEntry_ = -1;
  resetEnd();
  setPlaying(false);
  setState(ProcessingState::Idle);
}

void AudioPlayer::interruptLoad(AudioPlayerException::Kind kind, const QString& message) {
  if (!load_) return;
  finishLater(load_, AudioPlayerException(kind, message));
  load_.reset();
}

void AudioPlayer::setState(ProcessingState state) {
  if (state_ == state) return;
  state_ = state;
  Q_EMIT processingStateChanged(state);
}

void AudioPlayer::setPlaying(bool playing) {
  if (!playing) playingSince_.reset();  // a pause folds its span first
  if (playing_ == playing) return;
  playing_ = playing;
  Q_EMIT playingChanged(playing);
}

void AudioPlayer::onPropertyChanged(const QString& name, const QVariant& value) {
  if (name == QLatin1String("time-pos")) {
    if (!value.isValid()) return;
    const qint64 ms = std::llround(value.toDouble() * 1000.0);
    if (ms != positionMs_) {
      positionMs_ = ms;
      Q_EMIT positionChanged(ms);
    }
    if (durationMs_ && ms < *durationMs_) {
      leavingEnd_ = false;
      if (!endSeen_) heardMs_ = ms;
      readSoundClock();
    }
    if (durationMs_ && *durationMs_ > 0 && ms >= *durationMs_) endSeen();
  } else if (name == QLatin1String("eof-reached")) {
    if (value.toBool()) endSeen();
  } else if (name == QLatin1String("pause")) {
    // A pause seen while playing was requested is the engine's own pause at
    // the end of the source, unless the event is older than our last "play":
    // a value fetched before it can arrive after it (under load), so the
    // engine is asked again before the source counts as finished.
    if (value.toBool() && playing_ && state_ == ProcessingState::Ready && engineStillPaused() && !waitUntilSounded()) complete();
  } else if (name == QLatin1String("paused-for-cache")) {
    // The engine holds playback until more of a network source has arrived.
    const bool waiting = value.toBool();
    if (waiting && state_ == ProcessingState::Ready) setState(ProcessingState::Buffering);
    else if (!waiting && state_ == ProcessingState::Buffering) setState(ProcessingState::Ready);
  } else if (name == QLatin1String("duration")) {
    if (!value.isValid()) return;
    const qint64 ms = std::llround(value.toDouble() * 1000.0);
    if (durationMs_ != ms) {
      durationMs_ = ms;
      Q_EMIT durationChanged(ms);
    }
  }
}

bool AudioPlayer::engineStillPaused() const {
  if (!controller_) return false;
  try {
    return controller_->getProperty(QStringLiteral("pause")).toBool();
  } catch (const MpvError&) {
    return false;
  }
}

bool AudioPlayer::endCounts() const {
  return playing_ && !leavingEnd_ && (state_ == ProcessingState::Ready || state_ == ProcessingState::Buffering);
}

void AudioPlayer::endSeen() {
  // The engine has decoded the whole source (it reports the end, and the
  // position jumps there) while the output still holds the last part. It
  // completes when the engine's clock of what is heard says that part has
  // sounded. Without that clock the engine's own pause once the output
  // drained completes it; an output that never reports its drain gets the
  // time that part takes.
  if (endSeen_ || !endCounts()) return;
  endSeen_ = true;
  const qint64 left = durationMs_ ? std::max<qint64>(0, *durationMs_ - heardMs_) : 0;
  playoutLeftMs_ = qint64(double(left) / (speed_ > 0 ? speed_ : 1.0)) + kPlayoutMarginMs;
  armHeardEnd();
  armPlayout();
}

void AudioPlayer::armHeardEnd() {
  if (!endSeen_ || !durationMs_) return;
  const std::optional<std::pair<qint64, qint64>> clock = soundReading();
  if (!clock) return;
  const auto [readAt, position] = *clock;
  const double speed = speed_ > 0 ? speed_ : 1.0;
  const qint64 end = readAt + qint64(double(*durationMs_ - position) / speed);
  playoutLeftMs_ = std::max<qint64>(0, end - Clock::shared().elapsed());
  // armPlayout() holds it to when the rest can have sounded.
}

void AudioPlayer::readSoundClock() {
  if (!controller_ || !playing_ || !durationMs_ ||
      (state_ != ProcessingState::Ready && state_ != ProcessingState::Buffering))
    return;
  QVariant value;
  try {
    value = controller_->getProperty(QStringLiteral("audio-pts"));
  } catch (const MpvError&) {
    return;  // not known now (before the output started, or once all is decoded)
  }
  if (!value.isValid()) return;
  const qint64 ms = std::llround(value.toDouble() * 1000.0);
  // Until sound comes out the clock stands where play() started it.
  const qint64 from = startAsked_ ? startAsked_->second : 0;
  if (ms <= from || ms >= *durationMs_) return;
  const qint64 now = Clock::shared().elapsed();
  lastReading_ = std::make_pair(now, ms);
  leavingEnd_ = false;  // sounding inside the source again
  if (soundClockPoll_) soundClockPoll_->stop();
  if (startAsked_) {
    const double speed = speed_ > 0 ? speed_ : 1.0;
    const qint64 soundedAt = now - qint64(double(ms - from) / speed);
    keepLast(startLatencies_, std::max<qint64>(0, soundedAt - startAsked_->first));
    if (restartedAt_) keepLast(restartToSound_, soundedAt - *restartedAt_);
    startAsked_.reset();
  }
  if (!endSeen_) {
    // A short clip is decoded whole at once: its end is known now, not when
    // the engine's report of it arrives.
    try {
      const QVariant position = controller_->getProperty(QStringLiteral("time-pos"));
      if (position.isValid() && std::llround(position.toDouble() * 1000.0) >= *durationMs_) endSeen();
    } catch (const MpvError&) {
    }
  } else if (playoutTimer_ && playoutTimer_->isActive()) {
    // A reading that came after the end was seen sets when it sounds.
    armHeardEnd();
    armPlayout();
  }
}

void AudioPlayer::pollSoundClock() {
  if (!durationMs_ || lastReading_) return;
  if (!soundClockPoll_) {
    soundClockPoll_ = std::make_unique<QTimer>();
    soundClockPoll_->setTimerType(Qt::PreciseTimer);
    connect(soundClockPoll_.get(), &QTimer::timeout, this, [this] {
      readSoundClock();
      if (lastReading_ || !playing_ || --soundClockPollsLeft_ <= 0) soundClockPoll_->stop();
    });
  }
  // The clock is there from the output's start until all is decoded: a few ms for a short clip.
  soundClockPollsLeft_ = 200;
  soundClockPoll_->start(1);
  readSoundClock();
}

std::optional<qint64> AudioPlayer::startLatencyMs() const { return medianOf(startLatencies_); }

void AudioPlayer::armPlayout() {
  if (!endSeen_ || !playing_) return;
  const qint64 now = Clock::shared().elapsed();
  if (const std::optional<qint64> earliest = earliestEndAt())
    playoutLeftMs_ = std::max(playoutLeftMs_, *earliest - now);
  // Made anew on the clock of the moment (tests replace it).
  playoutTimer_ = Clock::shared().createTimer();
  playoutTimer_->setCallback([this] { playoutEnded(); });
  playoutArmedAt_ = now;
  playoutTimer_->start(int(std::max<qint64>(0, playoutLeftMs_)), false);
}

void AudioPlayer::holdPlayout() {
  if (!playoutTimer_ || !playoutTimer_->isActive()) return;
  playoutTimer_->stop();
  playoutLeftMs_ = std::max<qint64>(0, playoutLeftMs_ - (Clock::shared().elapsed() - playoutArmedAt_));
}

void AudioPlayer::resetEnd() {
  endSeen_ = false;
  playoutLeftMs_ = 0;
  if (playoutTimer_) playoutTimer_->stop();
}

void AudioPlayer::playoutEnded() {
  if (!endCounts() || waitUntilSounded()) return;
  if (controller_) {
    // Held at the end, whether or not the output ever drains.
    try {
      controller_->setProperty(QStringLiteral("pause"), true);
    } catch (const MpvError&) {
    }
  }
  complete();
}

bool AudioPlayer::waitUntilSounded() {
  const std::optional<qint64> earliest = earliestEndAt();
  if (!earliest || *earliest <= Clock::shared().elapsed()) return false;
  endSeen_ = true;
  playoutLeftMs_ = 0;
  armPlayout();  // lifted to that moment
  return true;
}

void AudioPlayer::complete() {
  noteHeardEnd();
  resetEnd();
  leavingEnd_ = false;
  setPlaying(false);
  if (durationMs_ && positionMs_ != *durationMs_) {
    positionMs_ = *durationMs_;
    Q_EMIT positionChanged(positionMs_);
  }
  setState(ProcessingState::Completed);
  Q_EMIT completed();
}

void AudioPlayer::noteHeardEnd() {
  const qint64 now = Clock::shared().elapsed();
  heardEndAt_ = now;
  const std::optional<std::pair<qint64, qint64>> clock = soundReading();
  if (!clock || !durationMs_) return;
  const auto [readAt, position] = *clock;
  const double speed = speed_ > 0 ? speed_ : 1.0;
  qint64 end = readAt + qint64(double(std::max<qint64>(0, *durationMs_ - position)) / speed);
  if (const std::optional<qint64> earliest = earliestEndAt()) end = std::max(end, *earliest);
  heardEndAt_ = std::min(now, end);
}

void AudioPlayer::soundFrom(qint64 positionMs) {
  soundFromMs_ = positionMs;
  playedSpanMs_ = 0;
  playingSince_ = playing_ ? std::optional<qint64>(Clock::shared().elapsed()) : std::nullopt;
}

void AudioPlayer::foldPlayedSpan() {
  if (!playingSince_) return;
  const double speed = speed_ > 0 ? speed_ : 1.0;
  playedSpanMs_ += qint64(double(Clock::shared().elapsed() - *std::exchange(playingSince_, std::nullopt)) * speed);
}

std::optional<qint64> AudioPlayer::earliestEndAt() const {
  if (!durationMs_ || !playingSince_) return std::nullopt;
  const double speed = speed_ > 0 ? speed_ : 1.0;
  const qint64 rest = std::max<qint64>(0, *durationMs_ - soundFromMs_ - playedSpanMs_);
  return *playingSince_ + qint64(std::ceil(double(rest) / speed));
}

std::optional<std::pair<qint64, qint64>> AudioPlayer::soundReading() const {
  if (lastReading_) return lastReading_;
  // A short clip can be all decoded before the output starts, and then the
  // clock is never there. The sound started as long after the engine's
  // report that it restarted playback as it does on this engine (the
  // output's own delay), or else as long after play() as its starts take.
  if (!startAsked_) return std::nullopt;
  // Sound never comes before play() asked for it: a restart report handled
  // late leaves a measured offset below zero.
  if (const std::optional<qint64> offset = medianOf(restartToSound_); restartedAt_ && offset)
    return std::make_pair(std::max(startAsked_->first, *restartedAt_ + *offset), startAsked_->second);
  if (const std::optional<qint64> latency = startLatencyMs())
    return std::make_pair(startAsked_->first + *latency, startAsked_->second);
  return std::nullopt;
}

void AudioPlayer::onFileLoaded() {
  if (startedEntry_ != currentEntry_ || currentEntry_ < 0) return;
  // Known once loaded; read now rather than waiting for its change event.
  try {
    onPropertyChanged(QStringLiteral("duration"), controller_->getProperty(QStringLiteral("duration")));
  } catch (const MpvError&) {
  }
  setState(ProcessingState::Ready);
  if (load_ && load_->entryId == currentEntry_) {
    finishLater(load_, std::nullopt);
    load_.reset();
  }
}

void AudioPlayer::onEndFile(qint64 entryId, MpvController::EndFileReason reason, int error) {
  if (entryId != currentEntry_ || currentEntry_ < 0) return;
  currentEntry_ = -1;
  setPlaying(false);
  if (reason == MpvController::EndFileReason::Redirect && controller_) {
    // A playlist: its entries are not played (sources are single files).
    try {
      controller_->command({QStringLiteral("stop")});
    } catch (const MpvError&) {
    }
  }
  const QString errorText = controller_ && error < 0 ? controller_->errorString(error) : QString();
  if (load_ && load_->entryId == entryId) {
    // The source ended before it was ready to play.
    const QString message = errorText.isEmpty() ? QStringLiteral("音频无法播放") : QStringLiteral("音频无法播放: %1").arg(errorText);
    interruptLoad(reason == MpvController::EndFileReason::Stop || reason == MpvController::EndFileReason::Quit
                      ? AudioPlayerException::Kind::Interrupted
                      : AudioPlayerException::Kind::LoadFailed,
                  message);
    setState(ProcessingState::Idle);
    return;
  }
  switch (reason) {
    case MpvController::EndFileReason::Eof:
      if (state_ != ProcessingState::Completed) complete();
      return;
    case MpvController::EndFileReason::Error:
    case MpvController::EndFileReason::Redirect:
      setState(ProcessingState::Idle);
      Q_EMIT errorOccurred(errorText.isEmpty() ? QStringLiteral("音频播放失败")
                                               : QStringLiteral("音频播放失败: %1").arg(errorText));
      return;
    default:
      setState(ProcessingState::Idle);
      return;
  }
}

}  // namespace lk
