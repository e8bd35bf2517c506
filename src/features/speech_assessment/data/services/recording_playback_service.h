#pragma once
// Playing the child's recordings back. RecordingPlaybackService is the
// reader's (one player per reader page); SpeechRecordingPlayer the practice
// modes', whose play() tells whether the file played to its end.
#include "platform/media/audio_player.h"

#include <QCoroTask>
#include <QString>

#include <memory>

namespace lk {

class RecordingPlaybackService {
 public:
  // Takes the player (made with the service by the reader's route); null when
  // the media engine could not start: play() then fails, pause() and stop() do nothing.
  explicit RecordingPlaybackService(std::unique_ptr<AudioPlayer> player);
  ~RecordingPlaybackService();

  // Fails with "录音文件路径为空", "录音文件不存在: <path>", "播放录音失败: 音频引擎不可用"
  // (no player) or "播放录音失败: <error>".
  QCoro::Task<void> play(QString path);
  QCoro::Task<void> pause();
  QCoro::Task<void> stop();
  bool isPlaying() const;
  // processingStateChanged / playingChanged: the reader watches for Completed.
  AudioPlayer* player() const { return player_.get(); }
  void dispose();

 private:
  std::unique_ptr<AudioPlayer> player_;
};

class SpeechRecordingPlayer {
 public:
  explicit SpeechRecordingPlayer(std::unique_ptr<AudioPlayer> player);
  ~SpeechRecordingPlayer();

  // True when the file played to its end; false when it was stopped, replaced
  // by another play() or the player disposed first. Fails when the player
  // reports an error.
  QCoro::Task<bool> play(QString path);
  QCoro::Task<void> stop();
  QCoro::Task<void> dispose();

  struct Pending;

 private:
  void complete(bool value);

  std::unique_ptr<AudioPlayer> player_;
  std::shared_ptr<Pending> pending_;
  bool disposed_ = false;
};

}  // namespace lk
