#include "features/speech_assessment/data/services/recording_playback_service.h"

#include "core/error/exceptions.h"
#include "platform/storage/async_completer.h"

#include <QFileInfo>

namespace lk {

RecordingPlaybackService::RecordingPlaybackService(std::unique_ptr<AudioPlayer> player) : player_(std::move(player)) {}

RecordingPlaybackService::~RecordingPlaybackService() = default;

QCoro::Task<void> RecordingPlaybackService::play(QString path) {
  if (path.isEmpty()) throw AppException(QStringLiteral("录音文件路径为空"));
  if (!QFileInfo(path).isFile()) throw AppException(QStringLiteral("录音文件不存在: ") + path);
  if (!player_) throw AppException(QStringLiteral("播放录音失败: 音频引擎不可用"));
  QPointer<AudioPlayer> player = player_.get();
  try {
    co_await player->setFilePath(QFileInfo(path).absoluteFilePath());
    if (!player) throw AudioPlayerException(AudioPlayerException::Kind::Disposed, QStringLiteral("disposed"));
    co_await player->play();
  } catch (const std::exception& e) {
    throw AppException(QStringLiteral("播放录音失败: ") + QString::fromUtf8(e.what()));
  }
}

QCoro::Task<void> RecordingPlaybackService::pause() {
  QPointer<AudioPlayer> player = player_.get();
  if (player) co_await player->pause();  // without an engine nothing plays
}

QCoro::Task<void> RecordingPlaybackService::stop() {
  QPointer<AudioPlayer> player = player_.get();
  if (player) co_await player->stop();
}

bool RecordingPlaybackService::isPlaying() const { return player_ && player_->playing(); }

void RecordingPlaybackService::dispose() {
  if (player_) player_->dispose();
}

struct SpeechRecordingPlayer::Pending {
  AsyncCompleter<bool> outcome;
  std::vector<QMetaObject::Connection> subscription;
  void unsubscribe() {
    for (const auto& c : subscription) QObject::disconnect(c);
    subscription.clear();
  }
};

SpeechRecordingPlayer::SpeechRecordingPlayer(std::unique_ptr<AudioPlayer> player) : player_(std::move(player)) {}

SpeechRecordingPlayer::~SpeechRecordingPlayer() { complete(false); }

void SpeechRecordingPlayer::complete(bool value) {
  if (auto pending = std::exchange(pending_, nullptr)) {
    pending->unsubscribe();
    pending->outcome.complete(value);
  }
}

QCoro::Task<bool> SpeechRecordingPlayer::play(QString path) {
  if (disposed_) co_return false;
  co_await stop();
  if (disposed_) co_return false;
  QPointer<AudioPlayer> player = player_.get();
  try {
    co_await player->setFilePath(path);
  } catch (const AudioPlayerException& error) {
    // A newer play, a stop or disposing replaced this one while it loaded:
    // it ended without being heard, like one replaced while playing.
    if (error.kind() == AudioPlayerException::Kind::Interrupted ||
        error.kind() == AudioPlayerException::Kind::Disposed)
      co_return false;
    throw;
  }
  auto pending = std::make_shared<Pending>();
  pending_ = pending;
  const std::weak_ptr<Pending> weak = pending;
  const auto finish = [weak](std::optional<QString> error) {
    auto p = weak.lock();
    if (!p) return;
    p->unsubscribe();
    if (error) p->outcome.fail(std::make_exception_ptr(AppException(*error)));
    else p->outcome.complete(true);
  };
  pending->subscription.push_back(
      QObject::connect(player.data(), &AudioPlayer::completed, player.data(), [finish] { finish(std::nullopt); }));
  pending->subscription.push_back(QObject::connect(player.data(), &AudioPlayer::errorOccurred, player.data(),
                                                   [finish](const QString& message) { finish(message); }));
  const auto start = [](QPointer<AudioPlayer> p, std::weak_ptr<Pending> w) -> QCoro::Task<void> {
    try {
      if (p) co_await p->play();
    } catch (const std::exception& e) {
      if (auto pend = w.lock()) {
        pend->unsubscribe();
        pend->outcome.fail(std::make_exception_ptr(AppException(QString::fromUtf8(e.what()))));
      }
    }
  };
  start(player, weak);
  const bool played = co_await pending->outcome.future();
  co_return played;
}

QCoro::Task<void> SpeechRecordingPlayer::stop() {
  if (disposed_) co_return;
  complete(false);
  QPointer<AudioPlayer> player = player_.get();
  co_await player->stop();
}

QCoro::Task<void> SpeechRecordingPlayer::dispose() {
  if (disposed_) co_return;
  complete(false);
  disposed_ = true;
  QPointer<AudioPlayer> player = player_.get();
  try {
    co_await player->stop();
  } catch (...) {
  }
  if (player_) player_->dispose();
}

}  // namespace lk
