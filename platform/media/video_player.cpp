#include "platform/media/video_player.h"

#include "platform/media/mpv_render_context.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace lk {

namespace {

const QString kRenderOutput = QStringLiteral("libmpv");
// How long an engine the previous episode left may take to stop it.
constexpr int kSettleLimitMs = 2000;

// The engine's video output: the render API unless LK_MPV_VIDEO_OUTPUT names another.
QString videoOutput() {
  const QString output = qEnvironmentVariable("LK_MPV_VIDEO_OUTPUT");
  return output.isEmpty() ? kRenderOutput : output;
}

// Each frame-decoding thread gets its own copy of the decoder's state, made
// and zeroed as the decoder opens, and holds the first picture back by one
// more frame. The engine's default, one per core and one more, put the first
// picture about 35 ms later than four did; four decode 1080p at some 400
// frames a second.
QString decodingThreads() { return QString::number(std::clamp(QThread::idealThreadCount(), 1, 4)); }

MpvController::Options videoPlayerOptions() {
  const QString output = videoOutput();
  MpvController::Options options = {
      // The render API refuses to start before an item made its render context;
      // "null" then decodes without drawing, so the clip opens (one without sound
      // would fail) and keeps its track until reloadVideoOutput() switches over.
      {QStringLiteral("vo"), output == kRenderOutput ? kRenderOutput + QStringLiteral(",null") : output},
      {QStringLiteral("vid"), QStringLiteral("auto")},
      // Keep the last frame and pause at the end: the end is the position
      // reaching the duration, and nothing is unloaded under the picture.
      {QStringLiteral("keep-open"), QStringLiteral("yes")},
      {QStringLiteral("keep-open-pause"), QStringLiteral("yes")},
      {QStringLiteral("sub-auto"), QStringLiteral("no")},
      {QStringLiteral("audio-file-auto"), QStringLiteral("no")},
      {QStringLiteral("force-window"), QStringLiteral("no")},
      {QStringLiteral("vd-lavc-threads"), decodingThreads()},
  };
  return options;
}

// A local file is one video of a known container and nothing else: no
// playlist or reference inside it may name further files or addresses.
QVariantMap videoLocalFileOptions() {
  return {
      {QStringLiteral("access-references"), QStringLiteral("no")},
      {QStringLiteral("demuxer"), QStringLiteral("lavf")},
      {QStringLiteral("demuxer-lavf-o"),
       QStringLiteral("format_whitelist=[mov,matroska,avi,flv,mpegts,mpeg,mp3,wav,ogg,flac,aac],protocol_whitelist=file")},
  };
}

// Shuts an engine down on the pool, its render context freed first.
void destroyVideoEngine(std::unique_ptr<MpvController> engine) {
  if (!engine) return;
  MpvRenderContext::release(engine->handle());
  MpvController::destroyInBackground(std::move(engine));
}

// The engine the next opening takes: one prepareEngine() made, or the one an
// episode left (with its render context) for the next episode.
struct SpareVideoEngine {
  std::unique_ptr<MpvController> engine;
  QString output;
  // Idle: no file, and no video output left with the previous file's picture.
  bool settled = true;
  bool kept = false;  // left by an episode, its output already on the render context
};

SpareVideoEngine& spareVideoEngine() {
  static SpareVideoEngine spare;
  return spare;
}

void keepSpareVideoEngine(std::unique_ptr<MpvController> engine, bool kept) {
  SpareVideoEngine& spare = spareVideoEngine();
  destroyVideoEngine(std::move(spare.engine));
  spare.engine = std::move(engine);
  spare.output = videoOutput();
  spare.settled = !kept;
  spare.kept = kept;
  // Shut down with the application, not among the program's statics.
  static const bool cleanupAdded = [] {
    qAddPostRoutine([] {
      SpareVideoEngine& kept = spareVideoEngine();
      if (kept.engine) MpvRenderContext::release(kept.engine->handle());
      kept.engine.reset();
    });
    return true;
  }();
  Q_UNUSED(cleanupAdded);
}

// The spare engine when it suits the output asked for now, else a new one;
// `settled` says whether it may load at once or must first reach idle. An
// engine an episode left has no fallback output any more: it is reused only
// while its render context lives on.
std::unique_ptr<MpvController> takeVideoEngine(bool* settled) {
  SpareVideoEngine& spare = spareVideoEngine();
  std::unique_ptr<MpvController> engine = std::move(spare.engine);
  *settled = std::exchange(spare.settled, true);
  const bool kept = std::exchange(spare.kept, false);
  if (engine && spare.output == videoOutput() &&
      (!kept || spare.output != kRenderOutput || MpvRenderContext::prepare(engine->handle(), &engine->api())))
    return engine;
  destroyVideoEngine(std::move(engine));
  *settled = true;
  return std::make_unique<MpvController>(videoPlayerOptions());  // throws MediaEngineError
}

// Stops an engine whose episode is being replaced and keeps it, with its
// render context, for the next episode; false when it cannot be reused.
bool parkVideoEngine(std::unique_ptr<MpvController>& engine) {
  try {
    // Going idle also drops the video output, and with it the last picture.
    MpvRenderContext::unwatch(engine->handle());
    engine->command(QVariantList{QStringLiteral("stop")});
    // What a player may have changed goes back to a new engine's values
    // (queued, as the player's own changes were: they stay in order).
    engine->setPropertyQueued(QStringLiteral("speed"), 1.0);
    engine->setPropertyQueued(QStringLiteral("volume"), 100.0);
    engine->setPropertyQueued(QStringLiteral("vid"), QStringLiteral("auto"));
  } catch (const MpvError&) {
    return false;
  }
  MpvController* raw = engine.get();
  QObject::connect(
      raw, &MpvController::idle, raw,
      [raw] {
        SpareVideoEngine& spare = spareVideoEngine();
        if (spare.engine.get() == raw) spare.settled = true;
      },
      Qt::SingleShotConnection);
  keepSpareVideoEngine(std::move(engine), true);
  return true;
}

}  // namespace

void VideoOpen::finishLater() {
  if (std::exchange(done, true)) return;
  QMetaObject::invokeMethod(this, [this] { finish(); }, Qt::QueuedConnection);
}

VideoPlayer::VideoPlayer(VideoSource source, QObject* parent) : VideoPlayerController(std::move(source), parent) {}

void VideoPlayer::prepareEngine() {
  if (spareVideoEngine().engine || !QCoreApplication::instance()) return;
  std::unique_ptr<MpvController> engine;
  try {
    engine = std::make_unique<MpvController>(videoPlayerOptions());
  } catch (const MediaEngineError&) {
    return;  // the opening reports it
  }
  // Its picture's output too, while the address is fetched.
  if (videoOutput() == kRenderOutput) MpvRenderContext::prepare(engine->handle(), &engine->api());
  keepSpareVideoEngine(std::move(engine), false);
}

void VideoPlayer::setVideoWindow(QObject* window) {
  if (!window) return;
  MpvRenderContext::setVideoWindow(window);
  // An engine made at a tap before the page knew its window still loads nothing.
  SpareVideoEngine& spare = spareVideoEngine();
  if (spare.engine && !spare.kept && spare.output == kRenderOutput)
    MpvRenderContext::prepare(spare.engine->handle(), &spare.engine->api());
}

VideoPlayer::~VideoPlayer() {
  finishOpen();
  // Nobody is told: listeners must not run inside the destructor.
  if (engine_) {
    Q_EMIT engineAboutToClose();
    engine_->disconnect(this);
    destroyVideoEngine(std::move(engine_));
  }
}

QCoro::Task<void> VideoPlayer::initialize() {
  if (disposed_ || engine_) co_return;
  QString engineUrl;
  QVariantMap options;
  if (source().kind == VideoSource::Kind::File) {
    if (!QDir::isAbsolutePath(source().location)) {
      VideoPlayerValue failed = value();
      failed.errorDescription = QStringLiteral("not an absolute path");
      setValue(failed);
      co_return;
    }
    engineUrl = QUrl::fromLocalFile(QDir::cleanPath(source().location)).toString(QUrl::FullyEncoded);
    options = videoLocalFileOptions();
  } else {
    const QUrl url(source().location, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty()) {
      VideoPlayerValue failed = value();
      failed.errorDescription = QStringLiteral("not an http(s) address");
      setValue(failed);
      co_return;
    }
    engineUrl = url.toString(QUrl::FullyEncoded);
  }

  bool settled = true;
  engine_ = takeVideoEngine(&settled);  // throws MediaEngineError
  // The picture's output before the source, so that the engine starts on it
  // (a context made later means rebuilding the output and seeking again).
  if (videoOutput() == kRenderOutput) MpvRenderContext::prepare(engine_->handle(), &engine_->api());
  engineUrl_ = engineUrl;
  loadOptions_ = options;
  auto open = std::make_shared<VideoOpen>();
  open_ = open;
  // An engine the previous episode left loads once it stopped that one:
  // none of its events and none of its picture reach this player.
  if (settled) {
    startLoading();
  } else {
    settling_ = connect(engine_.get(), &MpvController::idle, this, &VideoPlayer::startLoading);
    // mpv always reports idle after a stop; should it not, the load goes ahead.
    QTimer::singleShot(kSettleLimitMs, this, [this] { if (settling_) startLoading(); });
  }
  // Nothing of `this` is touched after the wait unless the opening finished normally.
  if (open->done) co_return;
  VideoOpen::Outcome outcome = open->outcome();
  co_await outcome;
}

void VideoPlayer::startLoading() {
  disconnect(std::exchange(settling_, {}));
  if (!engine_ || !open_) return;
  MpvController* engine = engine_.get();
  connect(engine, &MpvController::propertyChanged, this, &VideoPlayer::onPropertyChanged);
  connect(engine, &MpvController::fileStarted, this, [this](qint64 id) { startedEntry_ = id; });
  connect(engine, &MpvController::fileLoaded, this, &VideoPlayer::onFileLoaded);
  connect(engine, &MpvController::endFile, this, &VideoPlayer::onEndFile);
  // An engine an episode left reports the values the new source shares with the old one too.
  engine->renewObservations();
  for (const char* name : {"time-pos", "duration", "pause", "eof-reached", "paused-for-cache", "width", "height"})
    engine->observeProperty(QString::fromLatin1(name));
  try {
    engine->setProperty(QStringLiteral("pause"), true);
    QVariantMap command{{QStringLiteral("name"), QStringLiteral("loadfile")},
                        {QStringLiteral("url"), engineUrl_},
                        {QStringLiteral("flags"), QStringLiteral("replace")}};
    if (!loadOptions_.isEmpty()) command.insert(QStringLiteral("options"), loadOptions_);
    const QVariant reply = engine->commandNamed(command);
    entry_ = reply.toMap().value(QStringLiteral("playlist_entry_id"), -1).toLongLong();
  } catch (const MpvError& error) {
    VideoPlayerValue failed = value();
    failed.errorDescription = error.message();
    setValue(failed);
    finishOpen();
  }
}

QCoro::Task<void> VideoPlayer::play() {
  if (!engine_ || !value().isInitialized) co_return;
  try {
    if (ended_) engine_->command(QVariantList{QStringLiteral("seek"), 0, QStringLiteral("absolute")});
    engine_->setPropertyQueued(QStringLiteral("pause"), false);
  } catch (const MpvError&) {
  }
  co_return;
}

QCoro::Task<void> VideoPlayer::pause() {
  if (!engine_) co_return;
  try {
    engine_->setPropertyQueued(QStringLiteral("pause"), true);
  } catch (const MpvError&) {
  }
  co_return;
}

QCoro::Task<void> VideoPlayer::seekTo(qint64 positionMs) {
  if (!engine_ || !value().isInitialized) co_return;
  const qint64 target = std::max<qint64>(0, positionMs);
  try {
    engine_->command(QVariantList{QStringLiteral("seek"), double(target) / 1000.0, QStringLiteral("absolute")});
  } catch (const MpvError&) {
    co_return;
  }
  VideoPlayerValue next = value();
  next.positionMs = next.durationMs > 0 ? std::min(target, next.durationMs) : target;
  setValue(next);
  co_return;
}

QCoro::Task<void> VideoPlayer::setPlaybackSpeed(double speed) {
  if (!engine_ || !(speed > 0.0)) co_return;
  try {
    engine_->setPropertyQueued(QStringLiteral("speed"), speed);
  } catch (const MpvError&) {
    co_return;
  }
  VideoPlayerValue next = value();
  next.playbackSpeed = speed;
  setValue(next);
  co_return;
}

QCoro::Task<void> VideoPlayer::setVolume(double volume) {
  if (!engine_) co_return;
  const double clamped = std::clamp(volume, 0.0, 1.0);
  try {
    engine_->setPropertyQueued(QStringLiteral("volume"), clamped * 100.0);
  } catch (const MpvError&) {
    co_return;
  }
  VideoPlayerValue next = value();
  next.volume = clamped;
  setValue(next);
  co_return;
}

QCoro::Task<void> VideoPlayer::dispose() {
  disposed_ = true;
  finishOpen();
  releaseEngine(false);
  co_return;
}

QCoro::Task<void> VideoPlayer::disposeForReplacement() {
  disposed_ = true;
  finishOpen();
  // Only an engine that opened its source is known to be worth keeping.
  releaseEngine(value().isInitialized);
  co_return;
}

void VideoPlayer::reloadVideoOutput() {
  if (!engine_ || !value().isInitialized || videoOutput() != kRenderOutput) return;
  try {
    // Setting the output again rebuilds it, now on the render context, with the current track.
    engine_->setProperty(QStringLiteral("vo"), kRenderOutput);
    // A track the engine dropped (no output could take it) is selected again by
    // its id: "auto" only chooses while a file loads.
    if (engine_->getProperty(QStringLiteral("vid")).toLongLong() <= 0) {
      const QVariantList tracks = engine_->getProperty(QStringLiteral("track-list")).toList();
      for (const QVariant& entry : tracks) {
        const QVariantMap track = entry.toMap();
        if (track.value(QStringLiteral("type")).toString() != QLatin1String("video") ||
            track.value(QStringLiteral("albumart")).toBool())
          continue;
        engine_->setProperty(QStringLiteral("vid"), track.value(QStringLiteral("id")).toLongLong());
        break;
      }
    }
    // The engine's own refresh after a new output seeks a little before the
    // position; right at the start that is before zero, and the picture then
    // never came (playback stalled waiting for it). A seek to where playback
    // is restarts both decoders cleanly.
    const QVariant position = engine_->getProperty(QStringLiteral("time-pos"));
    const double seconds = position.isValid() ? std::max(0.0, position.toDouble()) : 0.0;
    engine_->command(QVariantList{QStringLiteral("seek"), seconds, QStringLiteral("absolute+exact")});
  } catch (const MpvError&) {
  }
}

void VideoPlayer::releaseEngine(bool keepForNext) {
  if (!engine_) return;
  Q_EMIT engineAboutToClose();
  engine_->disconnect(this);
  // The next episode need not wait for the shutdown.
  if (!keepForNext || !parkVideoEngine(engine_)) destroyVideoEngine(std::move(engine_));
  engine_.reset();
  entry_ = -1;
  VideoPlayerValue next = value();
  next.isInitialized = false;
  next.isPlaying = false;
  next.isBuffering = false;
  setValue(next);
}

void VideoPlayer::finishOpen() {
  if (open_) open_->finishLater();
  open_.reset();
}

void VideoPlayer::onPropertyChanged(const QString& name, const QVariant& property) {
  VideoPlayerValue next = value();
  if (name == QLatin1String("time-pos")) {
    if (!property.isValid() || ended_) return;
    next.positionMs = std::llround(property.toDouble() * 1000.0);
  } else if (name == QLatin1String("duration")) {
    if (!property.isValid()) return;
    next.durationMs = std::llround(property.toDouble() * 1000.0);
  } else if (name == QLatin1String("pause")) {
    paused_ = property.toBool();
    next.isPlaying = next.isInitialized && !paused_ && !ended_;
  } else if (name == QLatin1String("eof-reached")) {
    ended_ = property.toBool();
    if (ended_ && next.durationMs > 0) next.positionMs = next.durationMs;
    next.isPlaying = next.isInitialized && !paused_ && !ended_;
  } else if (name == QLatin1String("paused-for-cache")) {
    next.isBuffering = property.toBool();
  } else if (name == QLatin1String("width")) {
    next.size.setWidth(property.isValid() ? property.toInt() : 0);
  } else if (name == QLatin1String("height")) {
    next.size.setHeight(property.isValid() ? property.toInt() : 0);
  } else {
    return;
  }
  setValue(next);
  if (name == QLatin1String("duration") && loadedEntry_ >= 0) completeLoad(QVariant());
}

void VideoPlayer::onFileLoaded() {
  if (!engine_ || startedEntry_ != entry_ || entry_ < 0) return;
  // Open once its length is known: the engine reports it among the observed
  // values right after the load (or already did).
  loadedEntry_ = entry_;
  if (value().durationMs > 0) {
    completeLoad(QVariant());
    return;
  }
  askDuration(entry_);
}

QCoro::Task<void> VideoPlayer::askDuration(qint64 entry) {
  QPointer<VideoPlayer> self(this);
  // For a source whose length the observation does not bring. Asked without
  // waiting: the engine brings the picture up now, and its first frame waits
  // for this thread to take it (MpvRenderContext).
  QVariant duration;
  try {
    duration = co_await engine_->getPropertyAsync(QStringLiteral("duration"));
  } catch (const MpvError&) {
  }
  // Ended, replaced or gone meanwhile: the end of the file reported it.
  if (!self || !engine_ || entry_ != entry) co_return;
  completeLoad(duration);
}

void VideoPlayer::completeLoad(const QVariant& duration) {
  if (loadedEntry_ < 0 || loadedEntry_ != entry_) return;
  loadedEntry_ = -1;
  VideoPlayerValue next = value();
  if (duration.isValid()) next.durationMs = std::llround(duration.toDouble() * 1000.0);
  next.isInitialized = true;
  next.errorDescription.reset();
  next.isPlaying = !paused_ && !ended_;
  const std::shared_ptr<VideoOpen> open = std::exchange(open_, nullptr);
  setValue(next);
  // Its waiter goes on now (this is the last thing done here), not a frame later.
  if (open) open->finishNow();
}

void VideoPlayer::onEndFile(qint64 entryId, MpvController::EndFileReason reason, int error) {
  if (entryId != entry_ || entry_ < 0) return;
  const bool failed = reason == MpvController::EndFileReason::Error || reason == MpvController::EndFileReason::Redirect;
  VideoPlayerValue next = value();
  next.isPlaying = false;
  next.isBuffering = false;
  if (failed) {
    const QString text = engine_ && error < 0 ? engine_->errorString(error) : QString();
    next.errorDescription = text.isEmpty() ? QStringLiteral("playback failed") : text;
  }
  if (open_) {
    // Ended before it opened: the source cannot be played.
    next.isInitialized = false;
    if (!next.errorDescription) next.errorDescription = QStringLiteral("the source could not be opened");
    finishOpen();
  }
  entry_ = -1;
  setValue(next);
}

}  // namespace lk
