#include "features/speech_assessment/data/services/reading_audio_recorder_service.h"

#include "platform/storage/async_completer.h"

#include <QPointer>

#include <optional>
#include <vector>

namespace lk {

SpeechMicrophoneException SpeechMicrophoneException::unreadable() {
  return SpeechMicrophoneException(
      QStringLiteral("无法读取麦克风。请在 Windows 麦克风隐私设置中允许桌面应用访问，并检查默认输入设备后重试。"));
}

SpeechMicrophoneException SpeechMicrophoneException::noMicrophone() {
  return SpeechMicrophoneException(
      QStringLiteral("未检测到可用麦克风。请连接麦克风，并在 Windows 声音设置中选择输入设备。"));
}

// The listener on one recording's stream, with its silence watchdog.
struct RecorderListening {
  std::shared_ptr<PcmChunkStream> stream;
  std::vector<QMetaObject::Connection> connections;
  std::unique_ptr<Timer> watchdog;
  void cancel() {
    for (const auto& c : connections) QObject::disconnect(c);
    connections.clear();
    if (watchdog) watchdog->stop();
  }
};

struct ReadingAudioRecorderService::State {
  MicrophoneRecorderFactory factory;
  Clock* clock = nullptr;
  QPointer<PcmBroadcast> broadcast;
  std::shared_ptr<MicrophoneRecorder> recorder;
  std::shared_ptr<MicrophoneRecorder> startingRecorder;
  std::shared_ptr<RecorderListening> listening;
  std::optional<AsyncCompleter<>> startCompleter;
  int generation = 0;
  bool disposed = false;

  void replaceRecorder(const std::shared_ptr<MicrophoneRecorder>& r) {
    if (recorder == r && !disposed) recorder = std::shared_ptr<MicrophoneRecorder>(factory());
  }
  void cancelListening() {
    if (auto l = std::exchange(listening, nullptr)) l->cancel();
  }
};

namespace {

// Runs `call` and waits for it at most `ms`: nullopt on a time-out (the call
// goes on alone), its failure rethrown.
template <typename T>
QCoro::Task<std::optional<T>> boundedRecorderCall(QCoro::Task<T> call, int ms, Clock& clock) {
  AsyncCompleter<T> outcome;
  const auto run = [](QCoro::Task<T> task, AsyncCompleter<T> out) -> QCoro::Task<void> {
    try {
      out.complete(co_await std::move(task));
    } catch (...) {
      out.fail(std::current_exception());
    }
  };
  run(std::move(call), outcome);
  const bool inTime = co_await outcome.waitFor(ms, clock);
  if (!inTime) co_return std::nullopt;
  T value = co_await outcome.future();
  co_return value;
}

QCoro::Task<bool> boundedRecorderVoidCall(QCoro::Task<void> call, int ms, Clock& clock) {
  const auto wrap = [](QCoro::Task<void> task) -> QCoro::Task<bool> {
    co_await std::move(task);
    co_return true;
  };
  const auto done = co_await boundedRecorderCall<bool>(wrap(std::move(call)), ms, clock);
  co_return done.has_value();
}

// Disposes a recorder in the background; failures and time-outs are ignored.
QCoro::Task<void> disposeRecorderQuietly(std::shared_ptr<MicrophoneRecorder> r, Clock* clock) {
  try {
    co_await boundedRecorderVoidCall(r->dispose(), ReadingAudioRecorderService::kCallTimeoutMs, *clock);
  } catch (...) {
  }
}

}  // namespace

ReadingAudioRecorderService::ReadingAudioRecorderService(MicrophoneRecorderFactory factory, Clock& clock)
    : state_(std::make_shared<State>()), broadcast_(std::make_unique<PcmBroadcast>()) {
  state_->factory = std::move(factory);
  state_->clock = &clock;
  state_->broadcast = broadcast_.get();
  state_->recorder = std::shared_ptr<MicrophoneRecorder>(state_->factory());
}

ReadingAudioRecorderService::~ReadingAudioRecorderService() {
  ++state_->generation;
  state_->disposed = true;
  state_->cancelListening();
}

namespace {
MicrophoneRecorderFactory& readingRecorderTestFactory() {
  static MicrophoneRecorderFactory factory;
  return factory;
}
}  // namespace

void ReadingAudioRecorderService::setPlatformFactoryForTesting(MicrophoneRecorderFactory factory) {
  readingRecorderTestFactory() = std::move(factory);
}

std::unique_ptr<ReadingAudioRecorderService> ReadingAudioRecorderService::create() {
  if (const MicrophoneRecorderFactory& replaced = readingRecorderTestFactory())
    return std::make_unique<ReadingAudioRecorderService>(replaced);
  return std::make_unique<ReadingAudioRecorderService>(
      [] { return std::unique_ptr<MicrophoneRecorder>(new QtMicrophoneRecorder()); });
}

QCoro::Task<bool> ReadingAudioRecorderService::requestMicrophonePermission() {
  const std::shared_ptr<State> s = state_;
  if (s->disposed) co_return false;
  std::optional<QStringList> devices;
  try {
    devices = co_await boundedRecorderCall<QStringList>(s->recorder->listInputDevices(), kCallTimeoutMs, *s->clock);
  } catch (...) {
    throw SpeechMicrophoneException::unreadable();
  }
  if (!devices) throw SpeechMicrophoneException::unreadable();
  if (devices->isEmpty()) throw SpeechMicrophoneException::noMicrophone();
  co_return true;
}

QCoro::Task<void> ReadingAudioRecorderService::start() {
  const std::shared_ptr<State> s = state_;
  if (s->disposed) throw std::logic_error("录音服务已释放");
  const int g = ++s->generation;
  const std::shared_ptr<MicrophoneRecorder> r = s->recorder;
  s->startingRecorder = r;
  const auto isCurrent = [s, g, r] { return !s->disposed && s->generation == g && s->recorder == r; };
  const auto clearStarting = [s, r] {
    if (s->startingRecorder == r) s->startingRecorder = nullptr;
  };

  std::optional<std::shared_ptr<PcmChunkStream>> started;
  try {
    const auto startStream = [](std::shared_ptr<MicrophoneRecorder> rec) -> QCoro::Task<std::shared_ptr<PcmChunkStream>> {
      const bool already = co_await rec->isRecording();
      if (already) co_return std::shared_ptr<PcmChunkStream>();
      const MicrophoneSettings settings;
      auto starting = rec->startStream(settings);
      co_return co_await starting;
    };
    started = co_await boundedRecorderCall<std::shared_ptr<PcmChunkStream>>(startStream(r), kCallTimeoutMs, *s->clock);
  } catch (const SpeechMicrophoneException&) {
    clearStarting();
    if (!isCurrent()) throw;
    s->cancelListening();
    s->replaceRecorder(r);
    disposeRecorderQuietly(r, s->clock);
    throw;
  } catch (...) {
    clearStarting();
    if (!isCurrent()) throw;
    s->cancelListening();
    s->replaceRecorder(r);
    disposeRecorderQuietly(r, s->clock);
    throw SpeechMicrophoneException::unreadable();
  }
  if (!started) {  // the platform start took too long
    clearStarting();
    if (isCurrent()) {
      s->replaceRecorder(r);
      disposeRecorderQuietly(r, s->clock);
    }
    throw SpeechMicrophoneException::unreadable();
  }
  const std::shared_ptr<PcmChunkStream> stream = *started;
  if (!isCurrent() || !stream) {
    clearStarting();
    // A start that arrives after a stop took its instance away only leads to its disposal.
    if (stream && !isCurrent()) disposeRecorderQuietly(r, s->clock);
    co_return;
  }
  s->cancelListening();

  // Listen: chunks go out; the first completes this start.
  AsyncCompleter<> firstChunk;
  s->startCompleter = firstChunk;
  auto listening = std::make_shared<RecorderListening>();
  listening->stream = stream;
  listening->watchdog = s->clock->createTimer();
  s->listening = listening;
  const std::weak_ptr<State> weak = s;
  const std::weak_ptr<RecorderListening> weakListening = listening;
  const auto live = [weak, g, r]() -> std::shared_ptr<State> {
    auto st = weak.lock();
    return st && !st->disposed && st->generation == g && st->recorder == r ? st : nullptr;
  };
  auto failNow = [live, weakListening, firstChunk]() mutable {
    auto st = live();
    if (!st) return;
    if (auto l = weakListening.lock()) l->cancel();
    if (!firstChunk.isCompleted()) {
      firstChunk.fail(std::make_exception_ptr(SpeechMicrophoneException::unreadable()));
    } else if (st->broadcast) {
      Q_EMIT st->broadcast->failed(SpeechMicrophoneException::unreadable().message());
    }
  };
  listening->watchdog->setCallback(failNow);
  PcmChunkStream* raw = stream.get();
  listening->connections.push_back(QObject::connect(raw, &PcmChunkStream::chunk, raw,
                                                    [live, weakListening, firstChunk](const QByteArray& pcm) mutable {
                                                      if (pcm.isEmpty()) return;
                                                      auto st = live();
                                                      if (!st) return;
                                                      if (auto l = weakListening.lock())
                                                        l->watchdog->start(kSilenceTimeoutMs, false);
                                                      if (st->broadcast) Q_EMIT st->broadcast->chunk(pcm);
                                                      firstChunk.complete();
                                                    }));
  listening->connections.push_back(
      QObject::connect(raw, &PcmChunkStream::failed, raw, [failNow](const QString&) mutable { failNow(); }));
  listening->connections.push_back(QObject::connect(raw, &PcmChunkStream::ended, raw, [failNow]() mutable { failNow(); }));
  listening->watchdog->start(kSilenceTimeoutMs, false);

  try {
    co_await firstChunk.future();
  } catch (...) {
    if (s->startCompleter && s->startCompleter->isCompleted()) s->startCompleter.reset();
    clearStarting();
    if (isCurrent()) {
      s->cancelListening();
      s->replaceRecorder(r);
      disposeRecorderQuietly(r, s->clock);
    }
    throw;
  }
  s->startCompleter.reset();
  clearStarting();
}

QCoro::Task<void> ReadingAudioRecorderService::stop() {
  const std::shared_ptr<State> s = state_;
  ++s->generation;
  if (s->startCompleter) {
    s->startCompleter->complete();
    s->startCompleter.reset();
  }
  if (s->startingRecorder && s->recorder == s->startingRecorder) {
    const std::shared_ptr<MicrophoneRecorder> old = std::exchange(s->startingRecorder, nullptr);
    s->replaceRecorder(old);
    s->cancelListening();
    disposeRecorderQuietly(old, s->clock);
    co_return;
  }
  const std::shared_ptr<MicrophoneRecorder> r = s->recorder;
  try {
    const auto recording = co_await boundedRecorderCall<bool>(r->isRecording(), kCallTimeoutMs, *s->clock);
    bool stopped = true;
    if (recording && *recording) stopped = co_await boundedRecorderVoidCall(r->stop(), kCallTimeoutMs, *s->clock);
    if (!recording || !stopped) {
      s->replaceRecorder(r);
      disposeRecorderQuietly(r, s->clock);
    }
  } catch (...) {
    s->cancelListening();
    throw;
  }
  s->cancelListening();
}

QCoro::Task<void> ReadingAudioRecorderService::dispose() {
  const std::shared_ptr<State> s = state_;
  if (s->disposed) co_return;
  try {
    co_await stop();
  } catch (...) {
  }
  s->disposed = true;
  const std::shared_ptr<MicrophoneRecorder> r = s->recorder;
  try {
    co_await boundedRecorderVoidCall(r->dispose(), kCallTimeoutMs, *s->clock);
  } catch (...) {
  }
  if (s->broadcast) Q_EMIT s->broadcast->closed();
}

}  // namespace lk
