#pragma once
// What an evaluation result panel shows of a result: the score bands, the
// phoneme table's rows and whole-number scores. The reusable result panel
// reads a result through `panelResult`; the reader's own panel shares the
// colours and the phoneme rows.
#include "features/speech_assessment/domain/entities/speech_assessment_result.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace lk {

namespace assessment_result_view {

inline const QColor kScoreGood{0xFF13EC83};
inline const QColor kScoreMiddle{0xFFFFBC44};
inline const QColor kScoreLow{0xFFED6E4E};
inline const QColor kNoScore{0xFF666666};
// The live audio buttons of the reusable panel: the brand's accent blue.
inline const QColor kLiveButton{0xFF3480FF};

// ≥ 80 green, ≥ 60 amber, otherwise red.
QColor scoreBandColor(double score);
// "未发音" red, no score grey, else the score's band.
QColor phonemeColor(const std::optional<QString>& label, std::optional<double> score);
// Rounded to the nearest integer, halves away from zero.
QString wholeScore(double score);
// One {symbol, label, score, color} per phoneme; "--" for a missing label or score.
QVariantList phonemeRows(const std::vector<PhonemeAssessment>& phonemes);

// The reusable panel's reading of a result: {total, fraction, words: [{content,
// syllable ("" when none), score, phonemes}]}. Without detail the raw XML is
// parsed with the parser's defaults; when that yields nothing `words` is empty.
QVariantMap panelResult(const SpeechAssessmentResult& result);
// The smaller of 560 and 0.82 × the window height.
double panelMaxHeight(double windowHeight);

}  // namespace assessment_result_view

// The QML face of the panel's rules.
class AssessmentResultView : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QColor liveButtonColor READ liveButtonColor CONSTANT)

 public:
  using QObject::QObject;
  static QColor liveButtonColor() { return assessment_result_view::kLiveButton; }
  Q_INVOKABLE static double panelMaxHeight(double windowHeight) {
    return assessment_result_view::panelMaxHeight(windowHeight);
  }
};

}  // namespace lk
