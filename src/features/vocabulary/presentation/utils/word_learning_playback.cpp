#include "features/vocabulary/presentation/utils/word_learning_playback.h"

namespace lk {

std::vector<WordLearningAudioCue> buildWordDetailPlaybackCues(const StudyWord& word) {
  std::vector<WordLearningAudioCue> cues;
  cues.push_back({WordLearningAudioCueType::word, word.audioUrl, std::nullopt, false});
  for (int i = 0; i < int(word.phonicsSegments.size()); ++i)
    cues.push_back({WordLearningAudioCueType::phonics, word.phonicsSegments[std::size_t(i)].audioUrl, i, false});
  cues.push_back({WordLearningAudioCueType::word, word.audioUrl, std::nullopt, true});
  cues.push_back({WordLearningAudioCueType::sentence, word.sampleAudioUrl, std::nullopt, false});
  return cues;
}

std::vector<WordLearningAudioCue> buildWordQuestionPlaybackCues(const StudyWord& word) {
  return {{WordLearningAudioCueType::word, word.audioUrl, std::nullopt, false},
          {WordLearningAudioCueType::sentence, word.sampleAudioUrl, std::nullopt, false}};
}

// What a running sequence needs after the coordinator itself may be gone.
struct WordLearningPlaybackCoordinator::Shared {
  PlayAudio playAudio;
  StopAudio stopAudio;
  int generation = 0;
  bool disposed = false;
};

WordLearningPlaybackCoordinator::WordLearningPlaybackCoordinator(PlayAudio playAudio, StopAudio stopAudio)
    : shared_(std::make_shared<Shared>()) {
  shared_->playAudio = std::move(playAudio);
  shared_->stopAudio = std::move(stopAudio);
}

WordLearningPlaybackCoordinator::~WordLearningPlaybackCoordinator() {
  // A sequence still waiting ends at its next check.
  shared_->disposed = true;
  ++shared_->generation;
}

bool WordLearningPlaybackCoordinator::isDisposed() const { return shared_->disposed; }

QCoro::Task<void> WordLearningPlaybackCoordinator::stopSafely(std::shared_ptr<Shared> shared) {
  try {
    if (shared->stopAudio) {
      auto stopping = shared->stopAudio();
      co_await std::move(stopping);
    }
  } catch (...) {
    // A failing stop never ends the caller.
  }
}

QCoro::Task<void> WordLearningPlaybackCoordinator::playSequence(std::vector<WordLearningAudioCue> cues,
                                                                CueCallback onCueCompleted, CueCallback onCueStarted,
                                                                CueErrorCallback onCueError) {
  if (shared_->disposed) co_return;
  const int generation = ++shared_->generation;
  auto run = runSequence(shared_, generation, std::move(cues), std::move(onCueCompleted), std::move(onCueStarted),
                         std::move(onCueError));
  co_await std::move(run);
}

QCoro::Task<void> WordLearningPlaybackCoordinator::runSequence(std::shared_ptr<Shared> shared, int generation,
                                                               std::vector<WordLearningAudioCue> cues,
                                                               CueCallback onCueCompleted, CueCallback onCueStarted,
                                                               CueErrorCallback onCueError) {
  const auto stale = [&shared, generation] { return shared->disposed || shared->generation != generation; };
  co_await stopSafely(shared);
  if (stale()) co_return;
  for (std::size_t i = 0; i < cues.size(); ++i) {
    const WordLearningAudioCue cue = cues[i];
    if (i > 0) {
      co_await stopSafely(shared);
      if (stale()) co_return;
    }
    if (onCueStarted) onCueStarted(cue);
    if (stale()) co_return;
    if (!cue.url.trimmed().isEmpty()) {
      std::exception_ptr failure;
      try {
        auto playing = shared->playAudio(cue.url);
        co_await std::move(playing);
      } catch (...) {
        failure = std::current_exception();
      }
      if (stale()) co_return;
      if (failure && onCueError) onCueError(cue, failure);
      if (stale()) co_return;
    }
    if (onCueCompleted) onCueCompleted(cue);
  }
}

QCoro::Task<void> WordLearningPlaybackCoordinator::stop() {
  if (shared_->disposed) co_return;
  ++shared_->generation;
  co_await stopSafely(shared_);
}

QCoro::Task<void> WordLearningPlaybackCoordinator::dispose() {
  if (shared_->disposed) co_return;
  shared_->disposed = true;
  ++shared_->generation;
  co_await stopSafely(shared_);
}

}  // namespace lk
