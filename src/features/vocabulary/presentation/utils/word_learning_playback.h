#pragma once
// Plays the learning page's audio cues one after another, one list at a time:
// a new list, stop() or dispose() ends the running list at once, without
// further callbacks. It owns no player: the page hands it a play function
// (completes when the clip has ended or was stopped, fails when it cannot be
// played) and a stop function, and disposes its player after the coordinator.
#include "features/vocabulary/domain/entities/daily_word.h"

#include <QCoroTask>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lk {

enum class WordLearningAudioCueType { word, phonics, sentence };

struct WordLearningAudioCue {
  WordLearningAudioCueType type = WordLearningAudioCueType::word;
  // Address or local path; may be empty (then nothing plays).
  QString url;
  // Phonics cues only: the 0-based segment.
  std::optional<int> segmentIndex;
  // The word cue that follows the phonics segments in a detail list.
  bool isClosingWord = false;

  bool operator==(const WordLearningAudioCue&) const = default;
};

// Word, each phonics segment, the word again (closing), the sentence: n + 3 cues.
std::vector<WordLearningAudioCue> buildWordDetailPlaybackCues(const StudyWord& word);
// Word, then sentence.
std::vector<WordLearningAudioCue> buildWordQuestionPlaybackCues(const StudyWord& word);

class WordLearningPlaybackCoordinator {
 public:
  using PlayAudio = std::function<QCoro::Task<void>(QString url)>;
  using StopAudio = std::function<QCoro::Task<void>()>;
  using CueCallback = std::function<void(const WordLearningAudioCue&)>;
  using CueErrorCallback = std::function<void(const WordLearningAudioCue&, std::exception_ptr)>;

  WordLearningPlaybackCoordinator(PlayAudio playAudio, StopAudio stopAudio);
  ~WordLearningPlaybackCoordinator();
  WordLearningPlaybackCoordinator(const WordLearningPlaybackCoordinator&) = delete;
  WordLearningPlaybackCoordinator& operator=(const WordLearningPlaybackCoordinator&) = delete;

  // Ends any running list, stops the clip, then plays `cues` in order:
  // onCueStarted before and onCueCompleted after each (an empty address plays
  // nothing), onCueError when a cue fails (then it goes on). Completes when
  // the list has ended for whatever reason; callers need not wait.
  QCoro::Task<void> playSequence(std::vector<WordLearningAudioCue> cues, CueCallback onCueCompleted,
                                 CueCallback onCueStarted, CueErrorCallback onCueError = {});
  QCoro::Task<void> stop();
  // Like stop(), and every later call does nothing.
  QCoro::Task<void> dispose();
  bool isDisposed() const;

 private:
  struct Shared;
  static QCoro::Task<void> stopSafely(std::shared_ptr<Shared> shared);
  static QCoro::Task<void> runSequence(std::shared_ptr<Shared> shared, int generation,
                                       std::vector<WordLearningAudioCue> cues, CueCallback onCueCompleted,
                                       CueCallback onCueStarted, CueErrorCallback onCueError);

  std::shared_ptr<Shared> shared_;
};

}  // namespace lk
