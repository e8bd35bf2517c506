#pragma once
// The transcript tab: SRT or LRC text turned into timed lines, the line being
// spoken, and the list following playback except for 3 s after the user
// scrolled it (on Clock::shared()).
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

namespace lk {

class Timer;

struct VideoLyricLine {
  qint64 startMs = 0;
  QString text;                  // trimmed, never empty
  std::optional<QString> second;  // an SRT cue's second text line
  bool operator==(const VideoLyricLine&) const = default;
};

namespace video_lyrics {
// SRT when the text holds "-->" anywhere, else LRC; sorted by start (stable).
std::vector<VideoLyricLine> parse(const QString& text);
std::vector<VideoLyricLine> parseLrc(const QString& text);
std::vector<VideoLyricLine> parseSrt(const QString& text);
// The last line starting at or before the position; 0 when there is none.
int currentLineIndex(const std::vector<VideoLyricLine>& lines, qint64 positionMs);
// A line's words: the pieces between runs of white space.
QStringList words(const QString& text);
}  // namespace video_lyrics

class VideoLyricsFollower : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString lyrics READ lyrics WRITE setLyrics NOTIFY linesChanged)
  Q_PROPERTY(qint64 positionMs READ positionMs WRITE setPositionMs NOTIFY positionMsChanged)
  // Maps {startMs, text, second, words}.
  Q_PROPERTY(QVariantList lines READ lines NOTIFY linesChanged)
  Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
  Q_PROPERTY(bool userScrolled READ userScrolled NOTIFY userScrolledChanged)

 public:
  static constexpr int kResumeMs = 3000;

  explicit VideoLyricsFollower(QObject* parent = nullptr);
  ~VideoLyricsFollower() override;

  QString lyrics() const { return lyrics_; }
  void setLyrics(const QString& text);
  qint64 positionMs() const { return positionMs_; }
  void setPositionMs(qint64 positionMs);
  QVariantList lines() const;
  int currentIndex() const { return currentIndex_; }
  bool userScrolled() const { return userScrolled_; }
  int lineCount() const { return int(lines_.size()); }

  // The list's alignment for a line: centred from the second line on.
  static double alignmentFor(int index, int lineCount) { return lineCount >= 2 && index >= 1 ? 0.5 : 0.0; }

  // A drag of the user started / the list came to rest after one.
  Q_INVOKABLE void userScrollStarted();
  Q_INVOKABLE void scrollEnded();

 Q_SIGNALS:
  void positionMsChanged();
  void linesChanged();
  void currentIndexChanged();
  void userScrolledChanged();
  // Move the list to `index` at `alignment` over 300 ms; `afterResume` picks the ease-out curve.
  void scrollRequested(int index, double alignment, bool afterResume);

 private:
  void follow();
  void setUserScrolled(bool on);

  QString lyrics_;
  bool hasParsed_ = false;
  std::vector<VideoLyricLine> lines_;
  qint64 positionMs_ = -1;
  int currentIndex_ = -1;
  bool userScrolled_ = false;
  std::unique_ptr<Timer> resume_;
};

}  // namespace lk
