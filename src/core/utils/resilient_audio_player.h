#pragma once
// Plays short clips (word pronunciations, sample sentences, phonics) from an
// address or a local path. A new play stops the previous clip first, and a
// request that a newer one (or stop / dispose) has overtaken ends without
// effect and without error. A clip the engine cannot play from its address
// is retried once from a downloaded copy (MislabeledAudioFallbackFileCache);
// phonics clips are played from such a copy first. Local paths are played
// only inside the app's own folders; any other local path is unavailable.
//
// Each user (a word sheet, a learning page) owns its player; the download
// cache behind all of them is one per process.
#include "core/utils/audio_playback_engine.h"
#include "core/utils/mislabeled_audio_fallback_file_cache.h"

#include <QObject>

#include <memory>

namespace lk {

class ResilientAudioPlayer : public QObject {
  Q_OBJECT

 public:
  // Without an engine: a JustAudioPlaybackEngine. Without a cache: the process's.
  explicit ResilientAudioPlayer(std::shared_ptr<AudioPlaybackEngine> engine = nullptr,
                                MislabeledAudioFallbackFileCache* fallbackCache = nullptr, QObject* parent = nullptr);
  ~ResilientAudioPlayer() override;

  // Completes when the request was handled or overtaken; fails with the
  // engine's error (for an address: the error of the attempt by address).
  QCoro::Task<void> play(QString source);
  QCoro::Task<void> stop();
  QCoro::Task<void> dispose();

  AudioPlaybackEngine& engine() { return *engine_; }

 private:
  bool isCurrent(int generation) const { return requestCounter_ == generation; }
  static QCoro::Task<void> playFile(QPointer<ResilientAudioPlayer> self, std::shared_ptr<AudioPlaybackEngine> engine,
                                    QString path, int generation);
  static QCoro::Task<void> stopQuietly(std::shared_ptr<AudioPlaybackEngine> engine);

  int requestCounter_ = 0;
  std::shared_ptr<AudioPlaybackEngine> engine_;
  MislabeledAudioFallbackFileCache* fallbackCache_;
};

}  // namespace lk
