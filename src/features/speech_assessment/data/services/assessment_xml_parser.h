#pragma once
// Reads the evaluation service's result XML: the four overall scores, the
// evaluated text and, per word, its score, a transcription built from its
// syllables, and a score and verdict for each phoneme.
//
// The assessment node is the first "read_word", then "read_chapter", then
// "read_sentence" element that carries "total_score" (else the first of them).
// Whole-text and word scores pass through the difficulty mapping; phoneme
// scores come from the per-phone goodness value ("gwpp") through a fixed curve
// topping out at 97.0. A document that arrives escaped as a whole (starting
// with "&lt;") is unescaped once first; any other document is parsed as it
// is, so quotation marks written as entities in its text stay intact.
//
// Only the five predefined entities and character references are decoded: a
// document with a type declaration (which could declare entities of its own)
// is refused, and so is a reference to any other entity.
//
// The document is read in one pass and its words in one more, so the time
// grows with its length whatever its shape. A document longer than
// kMaxDocumentChars, with more decoded text than that, or with more than
// kMaxElements elements is refused: a real result travels base64 in one
// socket message (about 1 MiB at most), and a chapter of two hundred words
// with their syllables and phones has under three thousand elements.
//
// Never throws: anything unreadable gives nullptr.
#include "features/speech_assessment/domain/entities/assessment_difficulty.h"
#include "features/speech_assessment/domain/entities/speech_assessment_result.h"
#include "platform/json/json_reader.h"

#include <QString>

#include <memory>

namespace lk {

class AssessmentXmlParser {
 public:
  static constexpr qsizetype kMaxDocumentChars = 1024 * 1024;
  static constexpr std::size_t kMaxElements = 20000;

  // With `requireAcceptedScore`, a result without a total, with "is_rejected"
  // true or 1, or with a total outside 0..100 gives nullptr.
  static std::shared_ptr<const AssessmentDetail> parse(const QString& xml,
                                                       AssessmentDifficulty difficulty = AssessmentDifficulty::easy,
                                                       bool requireAcceptedScore = false);

  // One message of the evaluation socket: its data.data, base64 of the UTF-8
  // XML (or the XML itself when it is not base64), parsed with the defaults.
  static std::shared_ptr<const AssessmentDetail> parseFromPayload(const Json& message);

  // The phoneme score of a goodness value: 0 at or below -18, 97.0 at 0 and
  // above; absent without a value or when the phone was not pronounced.
  static std::optional<double> gwppToScore(std::optional<double> gwpp, const std::optional<QString>& dpMessage);
  static std::optional<QString> judgment(std::optional<double> score, const std::optional<QString>& dpMessage);
};

}  // namespace lk
