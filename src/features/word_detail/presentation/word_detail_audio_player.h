#pragma once
// Plays the clips of the word sheet (word, phonics segment, sentence). The
// sheet makes its own when its opener gives none; the reader and the video
// player make one per opened sheet and stop and dispose it once the sheet
// has closed.
#include "core/utils/resilient_audio_player.h"

#include <QCoroTask>
#include <QString>

#include <memory>

namespace lk {

class WordDetailAudioPlayer {
 public:
  virtual ~WordDetailAudioPlayer() = default;
  virtual QCoro::Task<void> play(QString url) = 0;
  virtual QCoro::Task<void> stop() = 0;
  virtual QCoro::Task<void> dispose() = 0;
};

// Forwards each operation to one ResilientAudioPlayer (a new one unless given):
// each play supersedes the one before it.
class WordDetailAudioPlayerImpl : public WordDetailAudioPlayer {
 public:
  explicit WordDetailAudioPlayerImpl(std::shared_ptr<ResilientAudioPlayer> player = nullptr);

  QCoro::Task<void> play(QString url) override;
  QCoro::Task<void> stop() override;
  QCoro::Task<void> dispose() override;

  ResilientAudioPlayer& player() { return *player_; }

 private:
  std::shared_ptr<ResilientAudioPlayer> player_;
};

using JustAudioWordDetailAudioPlayer = WordDetailAudioPlayerImpl;

}  // namespace lk
