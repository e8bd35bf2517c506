#pragma once
// The scores of one evaluation, with the parsed word, syllable and phoneme
// detail when the result XML could be read.
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace lk {

struct PhonemeAssessment {
  QString symbol;                // "/" + phone + "/"
  std::optional<double> score;   // 0 to 97.0, from the goodness value
  std::optional<QString> label;  // "很完美", "不错", "需改进" or "未发音"
  bool operator==(const PhonemeAssessment&) const = default;
};

struct WordAssessment {
  QString content;                      // never empty
  double score = 0;                     // difficulty-mapped; 0 when absent
  std::optional<QString> syllableText;  // "/" + syllables joined + "/"
  std::vector<PhonemeAssessment> phonemes;
  bool operator==(const WordAssessment&) const = default;
};

struct AssessmentDetail {
  double totalScore = 0;  // difficulty-mapped; 0 when the XML has none
  std::optional<double> accuracyScore;
  std::optional<double> fluencyScore;
  std::optional<double> integrityScore;
  QString content;
  std::vector<WordAssessment> words;
  bool operator==(const AssessmentDetail&) const = default;
};

// Equal when the scores and XML are equal and `detail` is the same object.
// A result without detail is a history score restored from storage.
struct SpeechAssessmentResult {
  double totalScore = 0;
  std::optional<double> accuracyScore;
  std::optional<double> fluencyScore;
  std::optional<double> integrityScore;
  std::optional<QString> rawXml;
  std::shared_ptr<const AssessmentDetail> detail;

  bool operator==(const SpeechAssessmentResult&) const = default;
  QString toString() const;
};

}  // namespace lk
