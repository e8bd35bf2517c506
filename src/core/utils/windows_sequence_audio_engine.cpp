#include "core/utils/windows_sequence_audio_engine.h"

#include <QCoroSignal>
#include <QPointer>

namespace lk {

void SequencePlay::complete(std::exception_ptr failure) {
  if (done) return;
  done = true;
  error = std::move(failure);
  QMetaObject::invokeMethod(this, [this] { Q_EMIT finished(); }, Qt::QueuedConnection);
}

void SequencePlay::unsubscribe() {
  QObject::disconnect(completedConnection);
  QObject::disconnect(errorConnection);
}

WindowsSequenceAudioEngine::~WindowsSequenceAudioEngine() { completePending(); }

void WindowsSequenceAudioEngine::completePending() {
  if (!pending_) return;
  pending_->unsubscribe();
  pending_->complete();
}

QCoro::Task<void> WindowsSequenceAudioEngine::play() {
  completePending();
  auto current = std::make_shared<SequencePlay>();
  pending_ = current;
  AudioPlayer& audio = player();
  SequencePlay* raw = current.get();
  current->completedConnection = connect(&audio, &AudioPlayer::completed, raw, [raw] { raw->complete(); });
  current->errorConnection = connect(&audio, &AudioPlayer::errorOccurred, raw, [raw](const QString& message) {
    raw->complete(std::make_exception_ptr(AudioPlayerException(AudioPlayerException::Kind::Engine, message)));
  });

  QPointer<WindowsSequenceAudioEngine> self(this);
  std::exception_ptr startFailure;
  try {
    co_await audio.play();
  } catch (...) {
    startFailure = std::current_exception();
  }
  if (startFailure) current->complete(startFailure);
  if (!current->done) co_await qCoro(raw, &SequencePlay::finished);
  current->unsubscribe();
  if (self && self->pending_ == current) self->pending_.reset();
  if (current->error) std::rethrow_exception(current->error);
}

QCoro::Task<void> WindowsSequenceAudioEngine::stop() {
  completePending();
  co_await JustAudioPlaybackEngine::stop();
}

QCoro::Task<void> WindowsSequenceAudioEngine::dispose() {
  completePending();
  co_await JustAudioPlaybackEngine::dispose();
}

}  // namespace lk
