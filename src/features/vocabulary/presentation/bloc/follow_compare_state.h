#pragma once
// The state of a follow-compare run: the word on screen, the phase of its
// evaluation attempt, the latest score and recording per word, the playback
// flags, and the one-shot effects as revisions (errorRevision with
// errorMessage, membershipRevision, resultRevision, completionRevision with
// completion).
#include "features/speech_assessment/domain/entities/speech_assessment_result.h"
#include "features/vocabulary/domain/entities/free_practice_result.h"
#include "features/vocabulary/domain/entities/free_practice_session.h"

#include <QMap>
#include <QString>

#include <optional>

namespace lk {

enum class FollowComparePhase { idle, authorizing, connecting, recording, stopping, scoring, scored, failed, completed };

// authorizing, connecting, stopping and scoring.
bool isFollowCompareBusy(FollowComparePhase phase);

struct FollowCompareState {
  FreePracticeSessionParams session;
  int currentIndex = 0;
  FollowComparePhase phase = FollowComparePhase::idle;
  QMap<int, SpeechAssessmentResult> assessments;
  QMap<int, QString> recordingPaths;
  bool autoShowAssessmentResult = true;
  bool showAssessmentResultPanel = false;
  bool isReferenceAudioPlaying = false;
  bool isRecordingAudioPlaying = false;
  std::optional<QString> errorMessage;
  int errorRevision = 0;
  int membershipRevision = 0;
  int resultRevision = 0;
  std::optional<FreePracticeCompletionParams> completion;
  int completionRevision = 0;

  bool operator==(const FollowCompareState&) const = default;
};

}  // namespace lk
