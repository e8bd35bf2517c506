#pragma once
// The reader's texts and colour rules: the download indicator, the error
// view's kind and line, the completion card's time, the settings' speed
// labels, the star feedback's grade, and words coloured by their evaluation
// scores (the result panel's paragraph and the reader's tappable text).
#include "features/speech_assessment/domain/entities/assessment_difficulty.h"
#include "features/speech_assessment/domain/entities/speech_assessment_result.h"
#include "features/speech_assessment/presentation/widgets/assessment_result_panel/assessment_result_view.h"
#include "shared/widgets/error_types.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace lk {

enum class ReadingFeedbackGrade { bad, great, excellent };

// A piece of a coloured paragraph: `wordIndex` is the matched word's position
// in the word list (-1: plain, not tappable).
struct AssessmentTextSpan {
  QString text;
  int wordIndex = -1;
  QColor color;
  bool operator==(const AssessmentTextSpan&) const = default;
};

// A piece of the reader's tappable text: `word` empty for a piece without a word.
struct ReadingTappableSpan {
  QString text;
  QString word;
  std::optional<QColor> color;  // the score band; none: the base style
  bool operator==(const ReadingTappableSpan&) const = default;
};

namespace reading_view_format {

inline const QColor kPlainText{0xFF333333};

// The whole part of downloaded / total × 100; 0 while the total is 0.
int resourceProgressPercent(int downloaded, int total);
ErrorType errorTypeFor(const QString& message);
// The message without the reader's own prefixes, trimmed.
QString extractServerMessage(const QString& message);
// Whole minutes and the remaining seconds, each at least two digits.
QString completionMinutes(int elapsedSeconds);
QString completionSeconds(int elapsedSeconds);

inline constexpr double kSpeeds[] = {0.5, 0.75, 1.0, 1.25, 1.5, 2.0};
// 1.0 and 2.0 with one decimal; 0.5, 0.75, 1.25 with two, one trailing "0" dropped.
QString speedLabel(double speed);
// The position in the speed list; 2 (1.0) for a speed not in it.
int speedIndex(double speed);

std::optional<ReadingFeedbackGrade> feedbackGradeFromScore(double score);
QString gradeName(ReadingFeedbackGrade grade);

// The evaluation panels' score bands.
using assessment_result_view::kNoScore;
using assessment_result_view::kScoreGood;
using assessment_result_view::kScoreLow;
using assessment_result_view::kScoreMiddle;
using assessment_result_view::phonemeColor;
using assessment_result_view::scoreBandColor;

// The result panel's paragraph: tokens of words, single punctuation marks and
// white space; each word token matched forward against the evaluated words.
std::vector<AssessmentTextSpan> coloredAssessmentText(const QString& text, const std::vector<WordAssessment>& words,
                                                      AssessmentDifficulty difficulty);
// The reader's tappable text of one line, coloured by the evaluated words.
std::vector<ReadingTappableSpan> tappableSpans(const QString& text, const std::vector<WordAssessment>& words,
                                               AssessmentDifficulty difficulty);

}  // namespace reading_view_format

// The QML face of the rules above.
class ReadingViewFormat : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  Q_INVOKABLE static int resourceProgressPercent(int downloaded, int total) {
    return reading_view_format::resourceProgressPercent(downloaded, total);
  }
  Q_INVOKABLE static QString completionMinutes(int s) { return reading_view_format::completionMinutes(s); }
  Q_INVOKABLE static QString completionSeconds(int s) { return reading_view_format::completionSeconds(s); }
  Q_INVOKABLE static QString speedLabel(double speed) { return reading_view_format::speedLabel(speed); }
  Q_INVOKABLE static int speedIndex(double speed) { return reading_view_format::speedIndex(speed); }
  Q_INVOKABLE static double speedAt(int index);
  Q_INVOKABLE static QColor phonemeColor(const QVariant& label, const QVariant& score);
  Q_INVOKABLE static QColor scoreBandColor(double score) { return reading_view_format::scoreBandColor(score); }
  // [{text, word, color (or undefined)}] for a line without evaluation.
  Q_INVOKABLE static QVariantList plainTappableSpans(const QString& text);
  Q_INVOKABLE static QStringList lines(const QString& text);
};

}  // namespace lk
