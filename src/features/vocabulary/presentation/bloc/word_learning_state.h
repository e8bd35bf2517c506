#pragma once
// Events and states of one daily learning session (WordLearningBloc).
#include "features/vocabulary/domain/entities/daily_word.h"
#include "features/word_detail/domain/entities/word_detail.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <variant>
#include <vector>

namespace lk {

enum class WordLearningPhase { detail, question, summary };
// What the summary returns to the page: spell the day's words now, or leave.
enum class WordLearningSummaryAction { spelling, complete };

struct WordLearningStartedEvent {
  bool operator==(const WordLearningStartedEvent&) const = default;
};
struct WordLearningShowQuestionEvent {
  bool operator==(const WordLearningShowQuestionEvent&) const = default;
};
struct WordLearningSelectAnswerEvent {
  std::int64_t wordInfoId = 0;
  bool operator==(const WordLearningSelectAnswerEvent&) const = default;
};
struct WordLearningAdvanceEvent {
  bool operator==(const WordLearningAdvanceEvent&) const = default;
};
struct WordLearningDetailPreloadedEvent {
  WordDetail detail;
  bool operator==(const WordLearningDetailPreloadedEvent&) const = default;
};
struct WordLearningRetryCompletionEvent {
  bool operator==(const WordLearningRetryCompletionEvent&) const = default;
};
using WordLearningEvent =
    std::variant<WordLearningStartedEvent, WordLearningShowQuestionEvent, WordLearningSelectAnswerEvent,
                 WordLearningAdvanceEvent, WordLearningDetailPreloadedEvent, WordLearningRetryCompletionEvent>;

struct WordLearningInitialState {
  bool operator==(const WordLearningInitialState&) const = default;
};
// The params held no usable word.
struct WordLearningEmptyState {
  bool operator==(const WordLearningEmptyState&) const = default;
};
struct WordLearningLoadFailureState {
  QString message;
  bool operator==(const WordLearningLoadFailureState&) const = default;
};
// A running or finished session.
struct WordLearningActiveState {
  WordLearningPhase phase = WordLearningPhase::detail;
  WordStudyType studyType = WordStudyType::newWords;
  // Every session word in the order of the params, with its detail once known.
  std::vector<StudyWord> originalWords;
  StudyWord currentWord;
  // 1-based, within the current pass.
  int currentPosition = 1;
  int roundTotal = 0;
  // 0 in the first pass, then 1, 2, … per review pass.
  int wrongWordRound = 0;
  std::vector<StudyWord> answerOptions;
  std::optional<std::int64_t> selectedAnswerWordId;
  std::optional<bool> wasAnswerCorrect;
  // Wrong answers per wordInfoId of the word asked.
  std::map<std::int64_t, int> errorCounts;
  bool isSubmitting = false;
  bool isCompletionSaved = false;
  std::optional<QString> submissionError;
  std::optional<QString> detailLoadError;
  // +1 per failed detail load on the current word; the page shows each once.
  int detailLoadRevision = 0;

  bool operator==(const WordLearningActiveState&) const = default;
};
using WordLearningState =
    std::variant<WordLearningInitialState, WordLearningEmptyState, WordLearningLoadFailureState, WordLearningActiveState>;

}  // namespace lk
