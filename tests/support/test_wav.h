#pragma once
// Short WAV clips written by tests: 16-bit mono PCM sine tones.
#include <QByteArray>
#include <QString>

namespace lk::test {

// The bytes of a WAV file holding `durationMs` of a tone.
QByteArray makeWav(int durationMs, int frequencyHz = 440, int sampleRate = 16000);
// Writes makeWav(...) to `path` (folders created); false when it cannot.
bool writeWav(const QString& path, int durationMs, int frequencyHz = 440, int sampleRate = 16000);

}  // namespace lk::test
