#include "features/video_player/data/repositories/native_dlna_repository.h"

#include <QDebug>
#include <QPointer>
#include <QUrl>

#include <algorithm>
#include <cstdlib>

namespace lk {

namespace {

// A reply's number as whole milliseconds; -1 when absent or not a number.
qint64 castReplyMs(const QVariantMap& reply, const QString& key) {
  const QVariant value = reply.value(key);
  if (!value.isValid() || value.isNull()) return -1;
  bool ok = false;
  const double number = value.toDouble(&ok);
  if (!ok || value.typeId() == QMetaType::QString) return -1;
  return qint64(number);
}

bool castUrlIsPlayable(const QString& address) {
  const QUrl url(address, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
         !url.host().isEmpty();
}

QVariantMap castDeviceDescription(const DlnaDevice& device) {
  return {{QStringLiteral("name"), device.name},
          {QStringLiteral("url"), device.url},
          {QStringLiteral("deviceId"), device.deviceId},
          {QStringLiteral("usn"), device.usn},
          {QStringLiteral("serviceType"), device.serviceType},
          {QStringLiteral("controlURL"), device.controlURL},
          {QStringLiteral("scpdURL"), device.scpdURL},
          {QStringLiteral("location"), device.url}};
}

// Runs one channel call to its end by itself and hands over the outcome.
QCoro::Task<void> castInvokeInto(LkCasting channel, QString method, QVariantMap arguments, AsyncCompleter<> done) {
  try {
    co_await channel.invoke(method, arguments);
  } catch (...) {
  }
  done.complete();
}

}  // namespace

NativeDlnaRepository::NativeDlnaRepository(LkCasting channel, QObject* parent)
    : DlnaRepository(parent), channel_(channel) {
  prepared_.complete();
  lastDiscoveryCommand_.complete();
}

NativeDlnaRepository::~NativeDlnaRepository() { cancelPoll(); }

QVariantMap NativeDlnaRepository::args(int generation) const {
  return {{QStringLiteral("sessionId"), session_.sessionId}, {QStringLiteral("generation"), generation}};
}

void NativeDlnaRepository::set(const CastSession& session) {
  session_ = session;
  Q_EMIT sessionChanged(session_);
}

void NativeDlnaRepository::found(const CastDiscovery& discovery) {
  discovery_ = discovery;
  Q_EMIT discoveryChanged(discovery_);
}

void NativeDlnaRepository::publishError(const QString& error, bool endLoading) {
  CastSession next = session_;
  next.error = error;
  if (endLoading) next.loading = false;
  set(next);
}

void NativeDlnaRepository::cancelPoll() {
  if (pollTimer_) pollTimer_->stop();
  pollTimer_.reset();
}

void NativeDlnaRepository::schedulePoll(int generation, int delayMs) {
  cancelPoll();
  if (!liveAt(generation)) return;
  pollTimer_ = Clock::shared().createTimer();
  QPointer<NativeDlnaRepository> self(this);
  pollTimer_->setCallback([self, generation] {
    if (self) self->poll(generation);
  });
  pollTimer_->start(delayMs, false);
}

int NativeDlnaRepository::prepareMedia(QString mediaId, std::optional<DlnaDevice> device) {
  cancelPoll();
  const std::optional<DlnaDevice> target = device ? device : session_.device;
  const auto deviceIdOf = [](const std::optional<DlnaDevice>& d) {
    return d ? std::optional<QString>(d->deviceId) : std::nullopt;
  };
  QString id = session_.sessionId;
  if (id.isEmpty() || deviceIdOf(target) != deviceIdOf(session_.device)) {
    ++sessionCounter_;
    const qint64 micros = Clock::shared().now().toMSecsSinceEpoch() * 1000;
    id = QStringLiteral("%1-%2").arg(micros).arg(sessionCounter_);
  }
  const int generation = session_.generation + 1;
  CastSession next;
  next.device = target;
  next.sessionId = id;
  next.generation = generation;
  next.mediaId = mediaId;
  next.loading = target.has_value();
  set(next);

  expectedUri_.clear();
  urlChanged_ = false;
  progressCount_ = stoppedCount_ = foreignCount_ = 0;
  hasPlayed_ = seenBeforeTail_ = baselineSet_ = baselineAdvanced_ = prepareFailed_ = false;
  lastPositionMs_.reset();
  baselinePositionMs_.reset();
  baselineAt_.reset();
  seekTargetMs_.reset();
  seekAt_.reset();
  controlsInFlight_ = 0;
  ++commandEpoch_;

  prepared_ = AsyncCompleter<>();
  runPreparation(generation, prepared_);
  return generation;
}

QCoro::Task<void> NativeDlnaRepository::runPreparation(int generation, AsyncCompleter<> prepared) {
  QPointer<NativeDlnaRepository> self(this);
  const LkCasting channel = channel_;
  bool failed = false;
  try {
    co_await channel.invoke(QStringLiteral("invalidate"), args(generation));
  } catch (...) {
    failed = true;
  }
  if (failed && self && self->liveAt(generation)) {
    self->prepareFailed_ = true;
    self->publishError(QStringLiteral("投屏连接暂不可用，请重试"), true);
  }
  prepared.complete();
}

QCoro::Task<void> NativeDlnaRepository::loadPrepared(int generation, QString url, qint64 startPositionMs) {
  if (!liveAt(generation) || loadedGeneration_ == generation) co_return;
  if (!castUrlIsPlayable(url)) {
    publishError(QStringLiteral("视频地址未准备好，请重试"), true);
    co_return;
  }
  QPointer<NativeDlnaRepository> self(this);
  const AsyncCompleter<> prepared = prepared_;
  co_await prepared.future();
  if (!self || !liveAt(generation) || prepareFailed_ || loadedGeneration_ == generation) co_return;

  loadedGeneration_ = generation;
  urlChanged_ = QUrl(url) != QUrl(lastLoadedUrl_);
  lastLoadedUrl_ = url;
  expectedUri_ = url;
  startPositionMs_ = startPositionMs;
  loadSentAt_ = Clock::shared().elapsed();
  const LkCasting channel = channel_;
  bool failed = false;
  try {
    QVariantMap load = args(generation);
    load.insert(QStringLiteral("url"), url);
    load.insert(QStringLiteral("device"), castDeviceDescription(*session_.device));
    co_await channel.invoke(QStringLiteral("loadMedia"), load);
    if (!self || !self->liveAt(generation)) co_return;
    if (startPositionMs > 0) {
      QVariantMap seekArgs = args(generation);
      seekArgs.insert(QStringLiteral("positionMs"), startPositionMs);
      co_await channel.invoke(QStringLiteral("seek"), seekArgs);
      if (!self || !self->liveAt(generation)) co_return;
    }
  } catch (...) {
    failed = true;
  }
  if (!self || !self->liveAt(generation)) co_return;
  if (failed) {
    self->publishError(QStringLiteral("电视未确认播放，请重试当前集"), true);
    self->schedulePoll(generation, 1000);
    co_return;
  }
  self->loadSentAt_ = Clock::shared().elapsed();
  self->schedulePoll(generation, 0);
}

QCoro::Task<void> NativeDlnaRepository::poll(int generation) {
  if (!liveAt(generation)) co_return;
  if (pollInFlight_) {
    schedulePoll(generation, 1000);
    co_return;
  }
  QPointer<NativeDlnaRepository> self(this);
  pollInFlight_ = true;
  const int epoch = commandEpoch_;
  const LkCasting channel = channel_;
  std::optional<QVariantMap> reply;
  try {
    reply = co_await channel.invoke(QStringLiteral("snapshot"), args(generation));
  } catch (...) {
  }
  if (!self) co_return;
  if (!reply) {
    if (liveAt(generation)) publishError(QStringLiteral("电视暂未响应，正在恢复连接"), false);
  } else if (epoch == commandEpoch_ && controlsInFlight_ == 0 && liveAt(generation) &&
             reply->value(QStringLiteral("sessionId")).toString() == session_.sessionId &&
             castReplyMs(*reply, QStringLiteral("generation")) == generation) {
    accept(*reply);
  }
  pollInFlight_ = false;
  if (liveAt(generation) && !session_.completed && !session_.externalStopped) schedulePoll(generation, 1000);
}

void NativeDlnaRepository::accept(const QVariantMap& reply) {
  const qint64 position = castReplyMs(reply, QStringLiteral("positionMs"));
  const qint64 duration = castReplyMs(reply, QStringLiteral("durationMs"));
  const QString uri = reply.value(QStringLiteral("uri")).toString();
  const QString transport = reply.value(QStringLiteral("transport")).toString();
  const qint64 now = Clock::shared().elapsed();
  const qint64 elapsed = now - loadSentAt_;
  const bool playing = transport == QLatin1String("PLAYING");
  const bool paused = transport == QLatin1String("PAUSED_PLAYBACK");
  const bool stopped = transport == QLatin1String("STOPPED") || transport == QLatin1String("NO_MEDIA_PRESENT");
  const bool matches = !uri.isEmpty() && QUrl(uri) == QUrl(expectedUri_);
  const bool confirmed = session_.confirmed;

  // Another medium on the renderer.
  if (!uri.isEmpty() && !matches) {
    progressCount_ = 0;
    if (confirmed && ++foreignCount_ >= 3) {
      CastSession next = session_;
      next.paused = true;
      next.externalStopped = true;
      next.error = QStringLiteral("电视已切换到其他内容");
      set(next);
      return;
    }
    if (elapsed > 20000) publishError(QStringLiteral("电视尚未切换到当前集，请重试"), true);
    return;
  }
  foreignCount_ = 0;
  stoppedCount_ = stopped && confirmed ? stoppedCount_ + 1 : 0;
  if (confirmed && stoppedCount_ >= 3 && elapsed > 5000) {
    CastSession next = session_;
    next.loading = false;
    next.paused = true;
    next.externalStopped = true;
    next.error = QStringLiteral("电视已停止播放，点击重试当前集");
    set(next);
    return;
  }
  if (position < 0 || duration <= 0 || position > duration + 2000) {
    if (!confirmed && elapsed > 20000) publishError(QStringLiteral("电视暂未返回有效进度，请重试当前集"), true);
    return;
  }
  if (seekTargetMs_) {
    if (std::llabs(position - *seekTargetMs_) > 5000) {
      if (now - seekAt_.value_or(now) > 20000) publishError(QStringLiteral("电视尚未确认拖动位置，请重试"), false);
      return;
    }
    seekTargetMs_.reset();
    seekAt_.reset();
  }
  if (!confirmed) {
    if (!baselineSet_) {
      const qint64 allowance = matches && urlChanged_ ? std::clamp<qint64>(elapsed, 0, 10000) : 0;
      if (std::llabs(position - startPositionMs_) > allowance + 5000 || !(playing || paused)) {
        if (elapsed > 20000) publishError(QStringLiteral("电视尚未切换到当前集，请重试"), true);
        return;
      }
      baselineSet_ = true;
      baselinePositionMs_ = position;
      baselineAt_ = now;
    }
    if (!(playing || paused)) {
      progressCount_ = 0;
      return;
    }
    if (baselinePositionMs_ && std::llabs(position - *baselinePositionMs_) > 2 * (now - baselineAt_.value_or(now)) + 5000) {
      progressCount_ = 0;
      baselineSet_ = false;
      baselineAdvanced_ = false;
      return;
    }
    if (!lastPositionMs_ || position >= *lastPositionMs_ - 1000) {
      ++progressCount_;
    } else {
      progressCount_ = 0;
      baselineSet_ = false;
      baselinePositionMs_.reset();
      baselineAdvanced_ = false;
    }
    if (baselinePositionMs_ && position >= *baselinePositionMs_ + 500) baselineAdvanced_ = true;
    lastPositionMs_ = position;
    const bool confirmNow = (matches && progressCount_ >= 2) || (uri.isEmpty() && progressCount_ >= 3 && baselineAdvanced_);
    if (!confirmNow) return;
  }
  if (playing) hasPlayed_ = true;
  const qint64 window = std::clamp<qint64>(duration / 20, 100, 1500);
  if (position < duration - window) seenBeforeTail_ = true;
  CastSession next = session_;
  next.loading = false;
  next.confirmed = true;
  next.paused = paused;
  next.completed = hasPlayed_ && seenBeforeTail_ && position >= duration - window && (playing || stopped);
  next.externalStopped = false;
  next.positionMs = position;
  next.durationMs = duration;
  next.error.reset();
  set(next);
}

QCoro::Task<void> NativeDlnaRepository::seek(qint64 positionMs) { co_await control(QStringLiteral("seek"), positionMs); }

QCoro::Task<void> NativeDlnaRepository::pause() { co_await control(QStringLiteral("pause"), 0); }

QCoro::Task<void> NativeDlnaRepository::resume() { co_await control(QStringLiteral("resume"), 0); }

QCoro::Task<void> NativeDlnaRepository::control(QString method, qint64 seekPositionMs) {
  if (!session_.device || session_.loading || !session_.confirmed || session_.externalStopped || session_.completed)
    co_return;
  QPointer<NativeDlnaRepository> self(this);
  ++controlsInFlight_;
  const int epoch = ++commandEpoch_;
  const int generation = session_.generation;
  const bool isSeek = method == QLatin1String("seek");
  QVariantMap arguments = args(generation);
  qint64 target = 0;
  if (isSeek) {
    target = std::clamp<qint64>(seekPositionMs, 0, std::max<qint64>(0, session_.durationMs.value_or(0)));
    seekTargetMs_ = target;
    seekAt_ = Clock::shared().elapsed();
    seenBeforeTail_ = false;
    stoppedCount_ = 0;
    arguments.insert(QStringLiteral("positionMs"), target);
  }
  const LkCasting channel = channel_;
  bool failed = false;
  try {
    co_await channel.invoke(method, arguments);
  } catch (...) {
    failed = true;
  }
  if (!self) co_return;
  if (liveAt(generation) && epoch == commandEpoch_) {
    if (failed) {
      publishError(QStringLiteral("电视暂未响应，请重试"), false);
    } else if (isSeek) {
      seenBeforeTail_ = false;
      stoppedCount_ = 0;
      CastSession next = session_;
      next.completed = false;
      next.positionMs = target;
      next.error.reset();
      set(next);
      schedulePoll(generation, 0);
    } else {
      CastSession next = session_;
      next.paused = method == QLatin1String("pause");
      next.externalStopped = false;
      next.error.reset();
      stoppedCount_ = 0;
      set(next);
      schedulePoll(generation, 1000);
    }
  }
  if (liveAt(generation)) --controlsInFlight_;
}

QCoro::Task<void> NativeDlnaRepository::stop(bool resumeLocal) {
  if (pendingStop_ && pendingStopGeneration_ == session_.generation) {
    const AsyncCompleter<> running = *pendingStop_;
    co_await running.future();
    co_return;
  }
  if (!session_.device) co_return;
  cancelPoll();
  const int generation = session_.generation + 1;
  CastSession stopping = session_;
  stopping.generation = generation;
  stopping.loading = true;
  stopping.completed = false;
  set(stopping);
  ++commandEpoch_;
  AsyncCompleter<> done;
  pendingStop_ = done;
  pendingStopGeneration_ = generation;
  const int stopId = ++pendingStopId_;
  runStop(generation, resumeLocal, done, stopId);
  co_await done.future();
}

QCoro::Task<void> NativeDlnaRepository::runStop(int generation, bool resumeLocal, AsyncCompleter<> done, int stopId) {
  QPointer<NativeDlnaRepository> self(this);
  AsyncCompleter<> call;
  castInvokeInto(channel_, QStringLiteral("stop"), args(generation), call);
  co_await call.waitFor(kStopLimitMs, Clock::shared());
  if (self) {
    if (self->session_.generation == generation) {
      const CastSession& last = self->session_;
      CastSession stopped;
      stopped.sessionId = last.sessionId;
      stopped.generation = generation;
      stopped.mediaId = last.mediaId;
      stopped.resumeLocal = resumeLocal;
      stopped.positionMs = last.positionMs;
      stopped.durationMs = last.durationMs;
      self->set(stopped);
    }
    if (self->pendingStopId_ == stopId) self->pendingStop_.reset();
  }
  done.complete();
}

QCoro::Task<void> NativeDlnaRepository::stopDiscovery() {
  ++discoveryEpoch_;
  CastDiscovery next = discovery_;
  next.searching = false;
  found(next);
  const AsyncCompleter<> previous = lastDiscoveryCommand_;
  AsyncCompleter<> mine;
  lastDiscoveryCommand_ = mine;
  const LkCasting channel = channel_;
  co_await previous.future();
  try {
    co_await channel.invoke(QStringLiteral("stopDiscovery"));
  } catch (...) {
  }
  mine.complete();
}

QCoro::Task<void> NativeDlnaRepository::release() {
  QCoro::Task<void> stopping = stop(false);
  QCoro::Task<void> ending = stopDiscovery();
  co_await std::move(stopping);
  co_await std::move(ending);
}

}  // namespace lk
