#pragma once
// Recorded PCM (16-bit signed little-endian, mono, 16000 Hz) as a WAV file:
// the 44-byte RIFF header, then the samples unchanged. Nothing is appended
// after an odd byte count.
#include <QByteArray>

namespace lk {

class PcmToWavConverter {
 public:
  static constexpr int kSampleRate = 16000;
  static constexpr int kHeaderSize = 44;

  static QByteArray convertPcmToWav(const QByteArray& pcm);
};

}  // namespace lk
