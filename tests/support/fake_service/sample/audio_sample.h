#pragma once
// Playable sample audio of the fake service, made on request: every song,
// picture book and video of the sample catalogue has a little tune of 15 to
// 40 seconds, one short phrase per line of its text, each line 3 s long after
// a 1 s lead-in. Songs carry lyrics timed to their phrases (LRC), except
// song 4009, which has none, and song 4007, whose LRC file holds only its
// metadata tags.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace lk::test {

class AudioSample {
 public:
  static constexpr int kLeadInMs = 1000;
  static constexpr int kLineMs = 3000;
  static constexpr int kSampleRate = 16000;

  // The lines a track's tune is made of (its lyrics for songs).
  static QStringList lines(const QString& trackType, qint64 id, const QString& title);
  // The track's audio: 16-bit mono PCM WAV.
  static QByteArray wav(const QString& trackType, qint64 id, const QString& title);
  static int durationMs(const QString& trackType, qint64 id, const QString& title);
  // Whether the track has a lyrics file at all, and its text.
  static bool hasLyrics(const QString& trackType, qint64 id);
  static std::optional<QString> lyrics(const QString& trackType, qint64 id, const QString& title,
                                       const QString& albumName);
};

}  // namespace lk::test
