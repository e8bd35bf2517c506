#include "features/video_player/presentation/widgets/video_lyrics.h"

#include "platform/time/clock.h"

#include <QRegularExpression>

#include <algorithm>

namespace lk {

namespace video_lyrics {

namespace {

qint64 lrcFraction(const QString& digits) { return digits.size() == 2 ? digits.toLongLong() * 10 : digits.toLongLong(); }

}  // namespace

std::vector<VideoLyricLine> parseLrc(const QString& text) {
  static const QRegularExpression minutesFraction(QStringLiteral("\\[(\\d{1,2}):(\\d{2})\\.(\\d{2,3})\\](.*)"));
  static const QRegularExpression minutes(QStringLiteral("\\[(\\d{1,2}):(\\d{2})\\](.*)"));
  static const QRegularExpression hoursFraction(QStringLiteral("\\[(\\d{1,2}):(\\d{2}):(\\d{2})\\.(\\d{2,3})\\](.*)"));
  static const QRegularExpression hours(QStringLiteral("\\[(\\d{1,2}):(\\d{2}):(\\d{2})\\](.*)"));
  std::vector<VideoLyricLine> lines;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    qint64 start = 0;
    QString rest;
    bool timed = true;
    if (const auto m = minutesFraction.match(line); m.hasMatch()) {
      start = m.captured(1).toLongLong() * 60000 + m.captured(2).toLongLong() * 1000 + lrcFraction(m.captured(3));
      rest = m.captured(4);
    } else if (const auto m2 = minutes.match(line); m2.hasMatch()) {
      start = m2.captured(1).toLongLong() * 60000 + m2.captured(2).toLongLong() * 1000;
      rest = m2.captured(3);
    } else if (const auto m3 = hoursFraction.match(line); m3.hasMatch()) {
      start = m3.captured(1).toLongLong() * 3600000 + m3.captured(2).toLongLong() * 60000 +
              m3.captured(3).toLongLong() * 1000 + lrcFraction(m3.captured(4));
      rest = m3.captured(5);
    } else if (const auto m4 = hours.match(line); m4.hasMatch()) {
      start = m4.captured(1).toLongLong() * 3600000 + m4.captured(2).toLongLong() * 60000 +
              m4.captured(3).toLongLong() * 1000;
      rest = m4.captured(4);
    } else {
      timed = false;
    }
    if (timed) {
      const QString body = rest.trimmed();
      if (!body.isEmpty()) lines.push_back({start, body, std::nullopt});
      continue;
    }
    // Header tags and malformed tags are dropped; other text is an untimed line.
    const QString body = line.trimmed();
    if (!body.isEmpty() && !line.startsWith(QLatin1Char('['))) lines.push_back({0, body, std::nullopt});
  }
  std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.startMs < b.startMs; });
  return lines;
}

std::vector<VideoLyricLine> parseSrt(const QString& text) {
  static const QRegularExpression cueNumber(QStringLiteral("^\\d+$"));
  static const QRegularExpression timing(
      QStringLiteral("(\\d{2}):(\\d{2}):(\\d{2}),(\\d{3})\\s*-->\\s*(\\d{2}):(\\d{2}):(\\d{2}),(\\d{3})"));
  const QStringList raw = text.split(QLatin1Char('\n'));
  QStringList rows;
  for (const QString& line : raw) rows << line.trimmed();
  const auto ends = [&](const QString& row) { return row.isEmpty() || cueNumber.match(row).hasMatch(); };
  std::vector<VideoLyricLine> lines;
  qsizetype i = 0;
  while (i < rows.size()) {
    const QString& row = rows.at(i);
    if (ends(row)) {
      ++i;
      continue;
    }
    const auto m = row.contains(QStringLiteral("-->")) ? timing.match(row) : QRegularExpressionMatch();
    if (!m.hasMatch()) {
      ++i;
      continue;
    }
    const qint64 start = m.captured(1).toLongLong() * 3600000 + m.captured(2).toLongLong() * 60000 +
                         m.captured(3).toLongLong() * 1000 + m.captured(4).toLongLong();
    QStringList collected;
    qsizetype j = i + 1;
    while (j < rows.size() && !ends(rows.at(j))) collected << rows.at(j++);
    if (!collected.isEmpty())
      lines.push_back({start, collected.at(0), collected.size() > 1 ? std::optional<QString>(collected.at(1)) : std::nullopt});
    i = j;
  }
  std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.startMs < b.startMs; });
  return lines;
}

std::vector<VideoLyricLine> parse(const QString& text) {
  return text.contains(QStringLiteral("-->")) ? parseSrt(text) : parseLrc(text);
}

int currentLineIndex(const std::vector<VideoLyricLine>& lines, qint64 positionMs) {
  int current = 0;
  for (int i = 0; i < int(lines.size()); ++i) {
    if (lines[std::size_t(i)].startMs > positionMs) break;
    current = i;
  }
  return current;
}

QStringList words(const QString& text) {
  static const QRegularExpression space(QStringLiteral("\\s+"));
  return text.split(space, Qt::SkipEmptyParts);
}

}  // namespace video_lyrics

VideoLyricsFollower::VideoLyricsFollower(QObject* parent) : QObject(parent) {}

VideoLyricsFollower::~VideoLyricsFollower() = default;

void VideoLyricsFollower::setLyrics(const QString& text) {
  if (hasParsed_ && text == lyrics_) return;
  lyrics_ = text;
  hasParsed_ = true;
  lines_ = video_lyrics::parse(text);
  // A new transcript starts over: no remembered line, no user scroll.
  currentIndex_ = -1;
  resume_.reset();
  setUserScrolled(false);
  Q_EMIT linesChanged();
  if (!lines_.empty()) {
    currentIndex_ = video_lyrics::currentLineIndex(lines_, std::max<qint64>(positionMs_, 0));
    Q_EMIT scrollRequested(currentIndex_, alignmentFor(currentIndex_, lineCount()), false);
  }
  Q_EMIT currentIndexChanged();
}

void VideoLyricsFollower::setPositionMs(qint64 positionMs) {
  if (positionMs == positionMs_) return;
  positionMs_ = positionMs;
  Q_EMIT positionMsChanged();
  follow();
}

void VideoLyricsFollower::follow() {
  if (userScrolled_ || lines_.empty()) return;
  const int index = video_lyrics::currentLineIndex(lines_, positionMs_);
  if (index == currentIndex_) return;
  currentIndex_ = index;
  Q_EMIT currentIndexChanged();
  Q_EMIT scrollRequested(index, alignmentFor(index, lineCount()), false);
}

QVariantList VideoLyricsFollower::lines() const {
  QVariantList out;
  for (const VideoLyricLine& line : lines_)
    out.append(QVariantMap{{QStringLiteral("startMs"), line.startMs},
                           {QStringLiteral("text"), line.text},
                           {QStringLiteral("second"), line.second.value_or(QString())},
                           {QStringLiteral("words"), video_lyrics::words(line.text)}});
  return out;
}

void VideoLyricsFollower::setUserScrolled(bool on) {
  if (userScrolled_ == on) return;
  userScrolled_ = on;
  Q_EMIT userScrolledChanged();
}

void VideoLyricsFollower::userScrollStarted() {
  setUserScrolled(true);
  resume_.reset();
}

void VideoLyricsFollower::scrollEnded() {
  if (!userScrolled_) return;
  resume_ = Clock::shared().createTimer();
  resume_->setCallback([this] {
    setUserScrolled(false);
    if (lines_.empty()) return;
    const int index = video_lyrics::currentLineIndex(lines_, std::max<qint64>(positionMs_, 0));
    if (index != currentIndex_) {
      currentIndex_ = index;
      Q_EMIT currentIndexChanged();
    }
    Q_EMIT scrollRequested(index, alignmentFor(index, lineCount()), true);
  });
  resume_->start(kResumeMs, false);
}

}  // namespace lk
