#pragma once
// A microphone for tests: replays the samples of a 16 kHz mono 16-bit WAV file
// in real time (a chunk every `chunkMs` of the clock), the way the platform
// recorder delivers them, or misbehaves as a test asks. spokenSentenceWav()
// makes a WAV of a sentence with espeak-ng (a tone where it is missing).
#include "platform/media/microphone_recorder.h"
#include "platform/time/clock.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace lk::test {

struct WavReplayScript {
  QByteArray pcm;                 // what the microphone hears
  int chunkMs = 20;
  bool noDevices = false;         // listInputDevices gives an empty list
  bool emptyChunksOnly = false;   // starts, then delivers only empty chunks
  bool alreadyRecording = false;  // isRecording answers true before any start
  int startDelayMs = 0;           // the platform start takes this long
  int pauseAtMs = -1;             // stops delivering after this much audio
};

// What one instance went through; outlives the instance.
struct WavReplayStats {
  int starts = 0;
  bool disposed = false;
};

class WavReplayMicrophone : public MicrophoneRecorder {
 public:
  WavReplayMicrophone(WavReplayScript script, Clock& clock = Clock::shared());
  ~WavReplayMicrophone() override;

  QCoro::Task<QStringList> listInputDevices() override;
  QCoro::Task<bool> isRecording() override;
  QCoro::Task<std::shared_ptr<PcmChunkStream>> startStream(MicrophoneSettings settings) override;
  QCoro::Task<void> stop() override;
  QCoro::Task<void> dispose() override;

  std::shared_ptr<WavReplayStats> stats() const { return stats_; }

 private:
  WavReplayScript script_;
  Clock* clock_;
  std::unique_ptr<Timer> timer_;
  std::shared_ptr<PcmChunkStream> stream_;
  qsizetype position_ = 0;
  bool recording_ = false;
  std::shared_ptr<WavReplayStats> stats_ = std::make_shared<WavReplayStats>();
};

// A recorder factory whose every microphone replays `pcm` on `clock`, for the services that make
// their platform recorder through a factory.
inline MicrophoneRecorderFactory replayingMicrophones(QByteArray pcm, Clock& clock) {
  return [pcm, &clock] {
    WavReplayScript script;
    script.pcm = pcm;
    return std::unique_ptr<MicrophoneRecorder>(std::make_unique<WavReplayMicrophone>(script, clock));
  };
}

// The PCM of a WAV file (its "data" chunk); empty when it is not one.
QByteArray pcmOfWav(const QByteArray& wav);
// 16 kHz mono 16-bit PCM of `sentence` spoken by espeak-ng (converted by sox);
// a tone of about the same length when either is missing.
QByteArray spokenSentencePcm(const QString& sentence);

}  // namespace lk::test
