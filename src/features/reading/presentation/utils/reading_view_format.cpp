#include "features/reading/presentation/utils/reading_view_format.h"

#include "features/reading/presentation/utils/reading_text_cues.h"

#include <QRegularExpression>

#include <cmath>

namespace lk::reading_view_format {

namespace {

QString readingFormatKey(const QString& text) {
  static const QRegularExpression kNonWord(QStringLiteral("[^\\w]"), QRegularExpression::UseUnicodePropertiesOption);
  return text.toLower().remove(kNonWord);
}

QString readingLettersOnly(const QString& text) {
  QString out;
  for (QChar c : text.toLower())
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) out.append(c);
  return out;
}

QString readingTwoDigits(long long value) { return QString::number(value).rightJustified(2, QLatin1Char('0')); }

}  // namespace

int resourceProgressPercent(int downloaded, int total) {
  if (total <= 0) return 0;
  return static_cast<int>(std::floor(static_cast<double>(downloaded) / total * 100.0));
}

ErrorType errorTypeFor(const QString& message) {
  const auto any = [&message](std::initializer_list<const char*> parts) {
    for (const char* part : parts)
      if (message.contains(QString::fromUtf8(part))) return true;
    return false;
  };
  if (any({"网络", "连接"})) return ErrorType::networkError;
  if (any({"超时", "timeout"})) return ErrorType::timeout;
  if (any({"风控", "限制", "服务器", "500"})) return ErrorType::serverError;
  if (any({"不存在", "404"})) return ErrorType::notFound;
  return ErrorType::unknown;
}

QString extractServerMessage(const QString& message) {
  QString text = message;
  text.remove(QStringLiteral("加载绘本失败: "));
  text.remove(QStringLiteral("Exception: "));
  text.remove(QStringLiteral("获取绘本详情失败: "));
  return text.trimmed();
}

QString completionMinutes(int elapsedSeconds) { return readingTwoDigits(std::max(0, elapsedSeconds) / 60); }
QString completionSeconds(int elapsedSeconds) { return readingTwoDigits(std::max(0, elapsedSeconds) % 60); }

QString speedLabel(double speed) {
  if (speed == std::floor(speed)) return QString::number(speed, 'f', 1);
  QString text = QString::number(speed, 'f', 2);
  if (text.endsWith(QLatin1Char('0'))) text.chop(1);
  return text;
}

int speedIndex(double speed) {
  for (int i = 0; i < static_cast<int>(std::size(kSpeeds)); ++i)
    if (kSpeeds[i] == speed) return i;
  return 2;
}

std::optional<ReadingFeedbackGrade> feedbackGradeFromScore(double score) {
  if (!std::isfinite(score) || score <= 0) return std::nullopt;
  const double r = std::round(score);  // halves away from zero
  if (r == 0) return std::nullopt;
  if (r <= 60) return ReadingFeedbackGrade::bad;
  if (r > 90) return ReadingFeedbackGrade::excellent;
  return ReadingFeedbackGrade::great;
}

QString gradeName(ReadingFeedbackGrade grade) {
  switch (grade) {
    case ReadingFeedbackGrade::bad: return QStringLiteral("bad");
    case ReadingFeedbackGrade::great: return QStringLiteral("great");
    case ReadingFeedbackGrade::excellent: return QStringLiteral("excellent");
  }
  return {};
}


std::vector<AssessmentTextSpan> coloredAssessmentText(const QString& text, const std::vector<WordAssessment>& words,
                                                      AssessmentDifficulty difficulty) {
  if (words.empty()) return {AssessmentTextSpan{text, -1, kPlainText}};
  static const QRegularExpression kToken(QStringLiteral("[\\w']+|[^\\w\\s]|\\s+"),
                                         QRegularExpression::UseUnicodePropertiesOption);
  static const QRegularExpression kPunctuation(QStringLiteral("^[^\\w\\s]+$"),
                                               QRegularExpression::UseUnicodePropertiesOption);
  std::vector<AssessmentTextSpan> spans;
  std::size_t cursor = 0;
  auto it = kToken.globalMatch(text);
  while (it.hasNext()) {
    const QString token = it.next().captured();
    if (token.trimmed().isEmpty() || kPunctuation.match(token).hasMatch()) {
      spans.push_back({token, -1, kPlainText});
      continue;
    }
    const QString key = readingFormatKey(token);
    std::optional<std::size_t> found;
    for (std::size_t p = cursor; p < words.size(); ++p) {
      if (readingFormatKey(words[p].content) == key) {
        found = p;
        break;
      }
    }
    if (!found) {
      spans.push_back({token, -1, kPlainText});
      continue;
    }
    cursor = *found + 1;
    spans.push_back({token, static_cast<int>(*found),
                     scoreBandColor(assessment_difficulty::score(difficulty, words[*found].score))});
  }
  return spans;
}

std::vector<ReadingTappableSpan> tappableSpans(const QString& text, const std::vector<WordAssessment>& words,
                                               AssessmentDifficulty difficulty) {
  std::vector<ReadingTappableSpan> spans;
  std::size_t cursor = 0;
  for (const ReadingWordPart& part : splitReadingTextWords(text)) {
    ReadingTappableSpan span{part.text, part.word.value_or(QString()), std::nullopt};
    if (part.word) {
      const QString key = readingLettersOnly(*part.word);
      if (!key.isEmpty()) {
        for (std::size_t p = cursor; p < words.size(); ++p) {
          if (readingLettersOnly(words[p].content) == key) {
            span.color = scoreBandColor(assessment_difficulty::score(difficulty, words[p].score));
            cursor = p + 1;
            break;
          }
        }
      }
    }
    spans.push_back(span);
  }
  return spans;
}

}  // namespace lk::reading_view_format

namespace lk {

double ReadingViewFormat::speedAt(int index) {
  const int last = static_cast<int>(std::size(reading_view_format::kSpeeds)) - 1;
  return reading_view_format::kSpeeds[std::clamp(index, 0, last)];
}

QColor ReadingViewFormat::phonemeColor(const QVariant& label, const QVariant& score) {
  const std::optional<QString> l = label.isValid() && !label.isNull() ? std::optional(label.toString()) : std::nullopt;
  const std::optional<double> s = score.isValid() && !score.isNull() ? std::optional(score.toDouble()) : std::nullopt;
  return reading_view_format::phonemeColor(l, s);
}

QVariantList ReadingViewFormat::plainTappableSpans(const QString& text) {
  QVariantList out;
  for (const ReadingTappableSpan& span : reading_view_format::tappableSpans(text, {}, AssessmentDifficulty::hard))
    out.push_back(QVariantMap{{QStringLiteral("text"), span.text}, {QStringLiteral("word"), span.word}});
  return out;
}

QStringList ReadingViewFormat::lines(const QString& text) { return splitReadingTextLines(text); }

}  // namespace lk
