#include "features/reading/presentation/utils/reading_text_cues.h"

#include "features/reading/domain/entities/reading_time_range.h"

#include <QRegularExpression>

namespace lk {

namespace {

const QRegularExpression& readingCueWordPattern() {
  static const QRegularExpression pattern(QStringLiteral("[\\p{L}\\p{M}\\p{N}]+(?:['\u2019][\\p{L}\\p{M}\\p{N}]+)*"),
                                          QRegularExpression::UseUnicodePropertiesOption);
  return pattern;
}

const QRegularExpression& readingEnglishWordPattern() {
  static const QRegularExpression pattern(QStringLiteral("[A-Za-z]+(?:['\u2019-][A-Za-z]+)*"));
  return pattern;
}

struct ReadingCueLine {
  QString text;
  std::optional<QString> translation;
};

struct ReadingCueWord {
  int line = 0;
  int start = 0;
  int end = 0;
  QString key;
};

QString readingCueWordKey(const QString& word) {
  QString key = word.toLower();
  key.replace(QChar(0x2019), QLatin1Char('\''));
  return key;
}

QStringList readingCueKeysOf(const QString& text) {
  QStringList keys;
  auto it = readingCueWordPattern().globalMatch(text);
  while (it.hasNext()) keys << readingCueWordKey(it.next().captured());
  return keys;
}

// The length of the run of opening punctuation that ends `text`.
int readingTrailingOpeningPunctuation(const QString& text) {
  static const QString kOpening = QStringLiteral("\u201C\u2018\"'([{");
  int n = 0;
  while (n < text.size() && kOpening.contains(text.at(text.size() - 1 - n))) ++n;
  return n;
}

std::optional<QString> readingNonBlank(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  const QString trimmed = text->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

}  // namespace

bool ReadingTextCue::contains(qint64 positionMicroseconds) const {
  if (!start || !end || *start >= *end) return false;
  const double t = static_cast<double>(positionMicroseconds) / 1000000.0;
  return *start <= t && t < *end;
}

ReadingTextCue makeReadingTextCue(const QString& text, const std::optional<QString>& translation,
                                  std::optional<double> start, std::optional<double> end) {
  ReadingTextCue cue;
  cue.text = text.trimmed();
  cue.translation = readingNonBlank(translation);
  if (const auto range = readingTimeRange(start, end)) {
    cue.start = range->first;
    cue.end = range->second;
  }
  return cue;
}

QStringList splitReadingTextLines(const QString& text) {
  static const QRegularExpression kBreak(QStringLiteral("\r\n|[\r\n]"));
  return text.split(kBreak);
}

std::vector<ReadingTextCue> supplementReadingTextCues(const std::vector<ReadingTextCue>& primary,
                                                      const std::vector<ReadingTextCue>& secondary) {
  if (primary.empty()) return secondary;
  if (secondary.empty()) return primary;

  std::vector<ReadingCueLine> lines;
  for (const ReadingTextCue& cue : secondary) {
    const QStringList textLines = splitReadingTextLines(cue.text.trimmed());
    const QStringList translationLines = splitReadingTextLines(cue.translation.value_or(QString()).trimmed());
    const bool counted = textLines.size() == translationLines.size();
    if (!cue.translation || counted) {
      for (int i = 0; i < textLines.size(); ++i) {
        ReadingCueLine line{textLines[i], std::nullopt};
        if (counted) {
          const QString t = translationLines[i].trimmed();
          if (!t.isEmpty()) line.translation = t;
        }
        lines.push_back(line);
      }
    } else {
      lines.push_back({cue.text, cue.translation});
    }
  }

  std::vector<ReadingCueWord> words;
  for (int l = 0; l < static_cast<int>(lines.size()); ++l) {
    auto it = readingCueWordPattern().globalMatch(lines[static_cast<std::size_t>(l)].text);
    while (it.hasNext()) {
      const auto m = it.next();
      words.push_back({l, static_cast<int>(m.capturedStart()), static_cast<int>(m.capturedEnd()),
                       readingCueWordKey(m.captured())});
    }
  }
  const int n = static_cast<int>(words.size());

  // Gaps before each primary cue, then the trailing gap.
  std::vector<std::pair<int, int>> gaps;
  int cursor = 0;
  for (const ReadingTextCue& cue : primary) {
    const QStringList keys = readingCueKeysOf(cue.text);
    if (keys.isEmpty()) return primary;
    std::optional<int> found;
    for (int j = cursor; j + keys.size() <= n; ++j) {
      bool same = true;
      for (int k = 0; k < keys.size() && same; ++k) same = words[static_cast<std::size_t>(j + k)].key == keys[k];
      if (same) {
        found = j;
        break;
      }
    }
    if (!found) return primary;
    gaps.emplace_back(cursor, *found);
    cursor = *found + static_cast<int>(keys.size());
  }
  gaps.emplace_back(cursor, n);
  bool anyGap = false;
  for (const auto& [from, to] : gaps) anyGap = anyGap || from < to;
  if (!anyGap) return primary;

  const auto fillCues = [&](int from, int to) {
    std::vector<ReadingTextCue> out;
    int a = from;
    while (a < to) {
      const int lineIndex = words[static_cast<std::size_t>(a)].line;
      int b = a;
      while (b + 1 < to && words[static_cast<std::size_t>(b + 1)].line == lineIndex) ++b;
      const ReadingCueLine& line = lines[static_cast<std::size_t>(lineIndex)];
      const ReadingCueWord& first = words[static_cast<std::size_t>(a)];
      const ReadingCueWord& last = words[static_cast<std::size_t>(b)];
      const bool startsLine = a == 0 || words[static_cast<std::size_t>(a - 1)].line != lineIndex;
      const bool endsLine = b == n - 1 || words[static_cast<std::size_t>(b + 1)].line != lineIndex;
      int startOffset = 0;
      if (!startsLine) {
        const ReadingCueWord& previous = words[static_cast<std::size_t>(a - 1)];
        const QString between = line.text.mid(previous.end, first.start - previous.end);
        startOffset = first.start - readingTrailingOpeningPunctuation(between);
      }
      int endOffset = static_cast<int>(line.text.size());
      if (!endsLine) {
        const ReadingCueWord& next = words[static_cast<std::size_t>(b + 1)];
        const QString between = line.text.mid(last.end, next.start - last.end);
        endOffset = next.start - readingTrailingOpeningPunctuation(between);
      }
      ReadingTextCue cue;
      cue.text = line.text.mid(startOffset, endOffset - startOffset).trimmed();
      if (startsLine && endsLine) cue.translation = line.translation;
      out.push_back(cue);
      a = b + 1;
    }
    return out;
  };

  std::vector<ReadingTextCue> result;
  for (std::size_t i = 0; i < gaps.size(); ++i) {
    for (ReadingTextCue& cue : fillCues(gaps[i].first, gaps[i].second)) result.push_back(std::move(cue));
    if (i < primary.size()) result.push_back(primary[i]);
  }
  return result;
}

std::vector<ReadingTextCue> buildReadingTextCues(const PageInfo& page, const std::optional<PointerArea>& area) {
  std::vector<ReadingTextCue> pointerCues;
  if (area) {
    for (const PointerAreaItem& item : area->items) {
      const QString text = item.orgText.value_or(QString());
      if (item.showText && !text.trimmed().isEmpty())
        pointerCues.push_back(makeReadingTextCue(text, item.transText, item.start, item.end));
    }
  }
  std::vector<ReadingTextCue> chapterCues;
  for (const ChapterDetail& chapter : page.chapterDetails) {
    if (chapter.text && !chapter.text->trimmed().isEmpty())
      chapterCues.push_back(makeReadingTextCue(*chapter.text, chapter.translation, chapter.startTime, chapter.endTime));
  }
  std::vector<ReadingTextCue> pageCues;
  if (!page.text.value_or(QString()).trimmed().isEmpty() || !page.translation.value_or(QString()).trimmed().isEmpty())
    pageCues.push_back(makeReadingTextCue(page.text.value_or(QString()), page.translation, std::nullopt, std::nullopt));
  return supplementReadingTextCues(pointerCues, supplementReadingTextCues(chapterCues, pageCues));
}

int findActiveReadingTextCueIndex(const std::vector<ReadingTextCue>& cues, qint64 positionMicroseconds) {
  for (std::size_t i = 0; i < cues.size(); ++i)
    if (cues[i].contains(positionMicroseconds)) return static_cast<int>(i);
  return -1;
}

std::vector<ReadingWordPart> splitReadingTextWords(const QString& text) {
  std::vector<std::pair<qsizetype, QString>> matches;
  auto it = readingEnglishWordPattern().globalMatch(text);
  while (it.hasNext()) {
    const auto m = it.next();
    matches.emplace_back(m.capturedStart(), m.captured());
  }
  if (matches.empty()) return {ReadingWordPart{text, std::nullopt}};
  std::vector<ReadingWordPart> parts;
  if (matches.front().first > 0) parts.push_back({text.left(matches.front().first), std::nullopt});
  for (std::size_t i = 0; i < matches.size(); ++i) {
    const qsizetype from = matches[i].first;
    const qsizetype to = i + 1 < matches.size() ? matches[i + 1].first : text.size();
    parts.push_back({text.mid(from, to - from), matches[i].second});
  }
  return parts;
}

}  // namespace lk
