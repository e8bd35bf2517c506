#pragma once
// What the reader shows: one state of the family ReadingState. Everything the
// page and its pieces render lives in ReadingLoadedState, a value compared
// field by field; handlers change it by emitting a changed copy (collections
// inside are replaced, never changed in place).
#include "features/reading/domain/entities/book_detail.h"
#include "features/reading/domain/entities/reading_display_mode.h"
#include "features/speech_assessment/domain/entities/assessment_difficulty.h"
#include "features/speech_assessment/domain/entities/speech_assessment_result.h"
#include "features/study_plan/domain/entities/plan_task_context.h"

#include <QString>

#include <map>
#include <optional>
#include <set>
#include <variant>
#include <vector>

namespace lk {

enum class ReadingMode { normal, continuousRead, pointerRead };
enum class IseSessionPhase { idle, authorizing, connecting, recording, stopping, completed, failed };

namespace reading_mode {
QString name(ReadingMode mode);
QString toString(ReadingMode mode);  // "ReadingMode.<name>"
}  // namespace reading_mode

namespace ise_session_phase {
QString name(IseSessionPhase phase);
QString toString(IseSessionPhase phase);  // "IseSessionPhase.<name>"
// True in the phases of an evaluation under way.
bool isBusy(IseSessionPhase phase);
}  // namespace ise_session_phase

// One evaluation as the reader keeps it: the recording (absolute path, may be
// unknown) and its result.
struct ReadingAssessmentEntry {
  std::optional<QString> audioFilePath;
  SpeechAssessmentResult result;
  bool operator==(const ReadingAssessmentEntry&) const = default;
};

// "<page position>_<tap-area index>": the key of a tap area's recording and evaluation.
QString readingPointerKey(qint64 pageIndex, qint64 itemIndex);

struct ReadingLoadedState;

// The arguments of ReadingLoadedState::copyWith: a field left empty keeps its
// value; a clear flag empties its field whatever value is given for it.
// Members are in alphabetical order, so designated initialisers follow it.
struct ReadingLoadedStateChanges {
  std::optional<qint64> activePointerItemIndex{};
  std::optional<AssessmentDifficulty> assessmentDifficulty{};
  std::optional<bool> assessmentFeedbackEnabled{};
  std::optional<bool> autoPlayEnabled{};
  std::optional<bool> autoPlayOnPageTurn{};
  std::optional<bool> autoShowAssessmentResult{};
  std::optional<int> autoTurnPageDelay{};
  std::optional<BookDetail> bookDetail{};
  std::optional<std::set<qint64>> completedTaskIds{};
  std::optional<int> currentPageIndex{};
  std::optional<ReadingDisplayMode> displayMode{};
  std::optional<int> downloadedCount{};
  std::optional<int> elapsedSeconds{};
  std::optional<QString> errorMessage{};
  std::optional<int> feedbackSessionId{};
  std::optional<bool> hasPendingCompletionConfirmation{};
  std::optional<bool> hasShownCompletionOverlay{};
  std::optional<bool> isIseAbnormalDisconnected{};
  std::optional<bool> isIseResultReady{};
  std::optional<bool> isLoadingResources{};
  std::optional<bool> isPlayingRecording{};
  std::optional<bool> iseBusy{};
  std::optional<QString> iseErrorMessage{};
  std::optional<bool> iseMembershipRequired{};
  std::optional<bool> isePermissionDeniedShown{};
  std::optional<IseSessionPhase> isePhase{};
  std::optional<int> iseReconnectAttempt{};
  std::optional<SpeechAssessmentResult> iseResult{};
  std::optional<std::map<qint64, ReadingAssessmentEntry>> pageAssessments{};
  std::optional<double> playbackSpeed{};
  std::optional<std::set<int>> playedPageIndices{};
  std::optional<QString> playingRecordingKey{};
  std::optional<std::map<QString, ReadingAssessmentEntry>> pointerAssessments{};
  std::optional<bool> pointerImageReady{};
  std::optional<bool> pointerListeningPracticeEnabled{};
  std::optional<qint64> pointerPlayingItemIndex{};
  std::optional<bool> pointerShowTranslation{};
  std::optional<ReadingMode> readingMode{};
  std::optional<int> recordingCount{};
  std::optional<int> recordingDuration{};
  std::optional<bool> showAssessmentResultPanel{};
  std::optional<bool> showCompletionOverlay{};
  std::optional<bool> showHintPanel{};
  std::optional<bool> showOverlay{};
  std::optional<bool> showSettingsSheet{};
  std::optional<bool> showTranslation{};
  std::optional<double> subtitleFontSize{};
  std::optional<double> subtitlePanelHeight{};
  std::optional<bool> toolPanelExpanded{};
  std::optional<int> totalResourceCount{};
  bool clearActivePointerItemIndex = false;
  bool clearErrorMessage = false;
  bool clearIseErrorMessage = false;
  bool clearIseResult = false;
  bool clearPlayingRecordingKey = false;
  bool clearPointerPlayingItemIndex = false;
};

// The book on screen and everything about this visit of the reader.
struct ReadingLoadedState {
  BookDetail bookDetail;
  int currentPageIndex = 0;
  bool autoPlayEnabled = true;
  ReadingDisplayMode displayMode = ReadingDisplayMode::imageText;
  bool showOverlay = true;
  bool showHintPanel = false;
  bool showTranslation = true;
  bool showCompletionOverlay = false;
  bool showSettingsSheet = false;
  double playbackSpeed = 1.0;
  int elapsedSeconds = 0;
  std::optional<QString> errorMessage;
  bool isLoadingResources = false;
  int downloadedCount = 0;
  int totalResourceCount = 0;
  ReadingMode readingMode = ReadingMode::normal;
  bool toolPanelExpanded = false;
  std::optional<qint64> activePointerItemIndex;
  std::optional<qint64> pointerPlayingItemIndex;
  bool pointerImageReady = false;
  bool pointerShowTranslation = false;
  bool pointerListeningPracticeEnabled = false;
  IseSessionPhase isePhase = IseSessionPhase::idle;
  bool iseBusy = false;
  std::optional<QString> iseErrorMessage;
  int iseReconnectAttempt = 0;
  bool isIseAbnormalDisconnected = false;
  std::optional<SpeechAssessmentResult> iseResult;
  bool isIseResultReady = false;
  bool isePermissionDeniedShown = false;
  std::map<QString, ReadingAssessmentEntry> pointerAssessments;
  std::map<qint64, ReadingAssessmentEntry> pageAssessments;
  bool isPlayingRecording = false;
  std::optional<QString> playingRecordingKey;
  bool showAssessmentResultPanel = false;
  bool autoShowAssessmentResult = true;
  AssessmentDifficulty assessmentDifficulty = AssessmentDifficulty::easy;
  bool assessmentFeedbackEnabled = true;
  std::optional<int> feedbackSessionId;
  bool hasPendingCompletionConfirmation = false;
  bool hasShownCompletionOverlay = false;
  int recordingCount = 0;
  int recordingDuration = 0;
  bool hasVideo = false;
  std::optional<PlanTaskContext> planTaskContext;
  std::set<qint64> completedTaskIds;
  bool iseMembershipRequired = false;
  bool autoPlayOnPageTurn = true;
  std::set<int> playedPageIndices;
  int autoTurnPageDelay = 0;
  std::optional<double> subtitleFontSize;
  std::optional<double> subtitlePanelHeight;

  bool operator==(const ReadingLoadedState&) const = default;

  // Every field but hasVideo and planTaskContext can change; see the changes record.
  ReadingLoadedState copyWith(const ReadingLoadedStateChanges& changes) const;

  // The page at currentPageIndex, when that lies inside the page list.
  const PageInfo* currentPage() const;
  std::vector<ChapterDetail> currentChapters() const;
  // Page position → its tap areas; a later area of the same page wins.
  std::map<qint64, PointerArea> pointerAreaMap() const;
  // The tap areas of the page at `pageIndex` (none: no area or no items).
  std::optional<PointerArea> pointerAreaOf(int pageIndex) const;
  bool hasPointerData() const { return !bookDetail.pointerAreas.empty(); }
  // The stored or new evaluation of what is on screen (page, or tap area in pointer mode).
  std::optional<ReadingAssessmentEntry> currentAssessment() const;
  bool hasPreBook() const;
  bool hasNextBook() const;
  // Every page but the last one has been narrated to its end.
  bool allPagesPlayed() const;
};

struct ReadingInitialState {
  bool operator==(const ReadingInitialState&) const = default;
};
struct ReadingLoadingState {
  int downloadedCount = 0;
  int totalCount = 0;
  bool operator==(const ReadingLoadingState&) const = default;
};
struct ReadingErrorState {
  QString message;
  bool operator==(const ReadingErrorState&) const = default;
};
struct ReadingVideoRedirectState {
  QString videoUrl;
  QString title;
  std::optional<QString> cover;
  qint64 bookId = 0;  // the book asked for: the video player tells books' videos apart by it
  bool operator==(const ReadingVideoRedirectState&) const = default;
};
struct ReadingMembershipRequiredState {
  bool operator==(const ReadingMembershipRequiredState&) const = default;
};

using ReadingState = std::variant<ReadingInitialState, ReadingLoadingState, ReadingLoadedState, ReadingErrorState,
                                  ReadingVideoRedirectState, ReadingMembershipRequiredState>;

}  // namespace lk
