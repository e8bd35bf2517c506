#pragma once
// Everything the reader page (and the controller itself) can ask of
// ReadingBloc, as value types gathered in one variant.
#include "features/reading/presentation/blocs/reading_state.h"
#include "platform/json/json_reader.h"

#include <QByteArray>

#include <optional>
#include <variant>
#include <vector>

namespace lk {

#define LK_READING_EVENT(Name)                 \
  struct Name {                                \
    bool operator==(const Name&) const = default; \
  }

// Loading and moving between books.
struct ReadingLoadBookEvent {
  qint64 bookId = 0;
  std::optional<PlanTaskContext> planTaskContext;
  bool operator==(const ReadingLoadBookEvent&) const = default;
};
LK_READING_EVENT(ReadingPrevBookEvent);
LK_READING_EVENT(ReadingNextBookEvent);
LK_READING_EVENT(ReadingRereadEvent);
LK_READING_EVENT(ReadingResetStateEvent);
struct ReadingLoadPageAssessmentsEvent {
  qint64 bookId = 0;
  bool operator==(const ReadingLoadPageAssessmentsEvent&) const = default;
};
struct ReadingLoadPointerAssessmentsEvent {
  qint64 bookId = 0;
  bool operator==(const ReadingLoadPointerAssessmentsEvent&) const = default;
};

// Pages, narration and time.
struct ReadingPageChangedEvent {
  int pageIndex = 0;
  bool operator==(const ReadingPageChangedEvent&) const = default;
};
struct ReadingPagePlayedEvent {
  int pageIndex = 0;
  bool operator==(const ReadingPagePlayedEvent&) const = default;
};
LK_READING_EVENT(ReadingToggleAutoPlayEvent);
struct ReadingSetAutoPlayEvent {
  bool enabled = false;
  bool persist = false;
  bool operator==(const ReadingSetAutoPlayEvent&) const = default;
};
LK_READING_EVENT(ReadingToggleAutoPlayOnPageTurnEvent);
LK_READING_EVENT(ReadingTimerTickEvent);
LK_READING_EVENT(ReadingStopAllPageAudioEvent);

// Overlay, panels and display.
LK_READING_EVENT(ReadingToggleOverlayEvent);
LK_READING_EVENT(ReadingToggleDisplayModeEvent);
LK_READING_EVENT(ReadingToggleHintPanelEvent);
LK_READING_EVENT(ReadingToggleTranslationEvent);
LK_READING_EVENT(ReadingToggleSettingsSheetEvent);
LK_READING_EVENT(ReadingToggleToolPanelEvent);

// Settings.
struct ReadingSetPlaybackSpeedEvent {
  double speed = 1.0;
  bool operator==(const ReadingSetPlaybackSpeedEvent&) const = default;
};
struct ReadingSetSubtitleFontSizeEvent {
  double fontSize = 0;
  bool operator==(const ReadingSetSubtitleFontSizeEvent&) const = default;
};
struct ReadingSetSubtitlePanelHeightEvent {
  double height = 0;
  bool operator==(const ReadingSetSubtitlePanelHeightEvent&) const = default;
};
struct ReadingSetAutoTurnPageDelayEvent {
  int autoTurnPageDelay = 0;
  bool operator==(const ReadingSetAutoTurnPageDelayEvent&) const = default;
};
struct ReadingSetAssessmentDifficultyEvent {
  AssessmentDifficulty difficulty = AssessmentDifficulty::easy;
  bool operator==(const ReadingSetAssessmentDifficultyEvent&) const = default;
};
struct ReadingSetAssessmentFeedbackEvent {
  bool enabled = false;
  bool operator==(const ReadingSetAssessmentFeedbackEvent&) const = default;
};
LK_READING_EVENT(ReadingToggleAutoShowAssessmentEvent);

// Reading modes and tap areas (点读).
LK_READING_EVENT(ReadingSwitchToContinuousModeEvent);
LK_READING_EVENT(ReadingEnterPointerModeEvent);
LK_READING_EVENT(ReadingExitReadingModeEvent);
struct ReadingPointerItemTappedEvent {
  int pageIndex = 0;
  qint64 pointerItemIndex = 0;
  bool operator==(const ReadingPointerItemTappedEvent&) const = default;
};
struct ReadingPointerPlaybackStatusChangedEvent {
  std::optional<qint64> playingItemIndex;
  bool operator==(const ReadingPointerPlaybackStatusChangedEvent&) const = default;
};
struct ReadingPointerImageReadyChangedEvent {
  bool isReady = false;
  bool operator==(const ReadingPointerImageReadyChangedEvent&) const = default;
};
LK_READING_EVENT(ReadingTogglePointerTranslationEvent);
LK_READING_EVENT(ReadingTogglePointerListeningPracticeEvent);
LK_READING_EVENT(ReadingToolPlayEvent);

// Recording and evaluation. Session events carry the session id they belong to.
struct ReadingToolRecordTapEvent {
  std::optional<int> pageIndex;
  std::optional<qint64> pointerItemIndex;
  bool operator==(const ReadingToolRecordTapEvent&) const = default;
};
struct ReadingToolPlayRecordTapEvent {
  std::optional<int> pageIndex;
  std::optional<qint64> pointerItemIndex;
  bool operator==(const ReadingToolPlayRecordTapEvent&) const = default;
};
struct ReadingIseStartRequestedEvent {
  int sessionId = 0;
  QString text;
  bool operator==(const ReadingIseStartRequestedEvent&) const = default;
};
struct ReadingIseSocketConnectedEvent {
  int sessionId = 0;
  bool operator==(const ReadingIseSocketConnectedEvent&) const = default;
};
struct ReadingIseResultReceivedEvent {
  int sessionId = 0;
  Json message;
  bool operator==(const ReadingIseResultReceivedEvent&) const = default;
};
struct ReadingIseSocketClosedEvent {
  int sessionId = 0;
  std::optional<int> code;
  std::optional<QString> reason;
  bool operator==(const ReadingIseSocketClosedEvent&) const = default;
};
struct ReadingIseErrorEvent {
  int sessionId = 0;
  QString message;
  bool isAbnormalDisconnect = false;
  bool operator==(const ReadingIseErrorEvent&) const = default;
};
struct ReadingIseStopRequestedEvent {
  int sessionId = 0;
  bool operator==(const ReadingIseStopRequestedEvent&) const = default;
};
struct ReadingIseReconnectEvent {
  int sessionId = 0;
  bool operator==(const ReadingIseReconnectEvent&) const = default;
};
struct ReadingIseCleanupEvent {
  bool leavingPage = true;
  bool operator==(const ReadingIseCleanupEvent&) const = default;
};
struct ReadingSaveRecordingEvent {
  std::vector<QByteArray> pcmChunks;
  qint64 bookId = 0;
  ReadingMode readingMode = ReadingMode::normal;
  QString recordingKey;
  bool operator==(const ReadingSaveRecordingEvent&) const = default;
};
struct ReadingPlayRecordingEvent {
  std::optional<int> pageIndex;
  std::optional<qint64> pointerItemIndex;
  bool operator==(const ReadingPlayRecordingEvent&) const = default;
};
LK_READING_EVENT(ReadingStopRecordingPlaybackEvent);
LK_READING_EVENT(ReadingRecordingPlaybackCompletedEvent);
struct ReadingShowAssessmentResultPanelEvent {
  std::optional<SpeechAssessmentResult> result;
  bool operator==(const ReadingShowAssessmentResultPanelEvent&) const = default;
};
LK_READING_EVENT(ReadingHideAssessmentResultPanelEvent);

// Completion.
LK_READING_EVENT(ReadingMarkCompletionPendingEvent);
struct ReadingFinishEvent {
  bool silent = false;
  bool operator==(const ReadingFinishEvent&) const = default;
};
LK_READING_EVENT(ReadingCloseCompletionOverlayEvent);

#undef LK_READING_EVENT

using ReadingEvent = std::variant<
    ReadingLoadBookEvent, ReadingPrevBookEvent, ReadingNextBookEvent, ReadingRereadEvent, ReadingResetStateEvent,
    ReadingLoadPageAssessmentsEvent, ReadingLoadPointerAssessmentsEvent, ReadingPageChangedEvent,
    ReadingPagePlayedEvent, ReadingToggleAutoPlayEvent, ReadingSetAutoPlayEvent, ReadingToggleAutoPlayOnPageTurnEvent,
    ReadingTimerTickEvent, ReadingStopAllPageAudioEvent, ReadingToggleOverlayEvent, ReadingToggleDisplayModeEvent,
    ReadingToggleHintPanelEvent, ReadingToggleTranslationEvent, ReadingToggleSettingsSheetEvent,
    ReadingToggleToolPanelEvent, ReadingSetPlaybackSpeedEvent, ReadingSetSubtitleFontSizeEvent,
    ReadingSetSubtitlePanelHeightEvent, ReadingSetAutoTurnPageDelayEvent, ReadingSetAssessmentDifficultyEvent,
    ReadingSetAssessmentFeedbackEvent, ReadingToggleAutoShowAssessmentEvent, ReadingSwitchToContinuousModeEvent,
    ReadingEnterPointerModeEvent, ReadingExitReadingModeEvent, ReadingPointerItemTappedEvent,
    ReadingPointerPlaybackStatusChangedEvent, ReadingPointerImageReadyChangedEvent,
    ReadingTogglePointerTranslationEvent, ReadingTogglePointerListeningPracticeEvent, ReadingToolPlayEvent,
    ReadingToolRecordTapEvent, ReadingToolPlayRecordTapEvent, ReadingIseStartRequestedEvent,
    ReadingIseSocketConnectedEvent, ReadingIseResultReceivedEvent, ReadingIseSocketClosedEvent, ReadingIseErrorEvent,
    ReadingIseStopRequestedEvent, ReadingIseReconnectEvent, ReadingIseCleanupEvent, ReadingSaveRecordingEvent,
    ReadingPlayRecordingEvent, ReadingStopRecordingPlaybackEvent, ReadingRecordingPlaybackCompletedEvent,
    ReadingShowAssessmentResultPanelEvent, ReadingHideAssessmentResultPanelEvent, ReadingMarkCompletionPendingEvent,
    ReadingFinishEvent, ReadingCloseCompletionOverlayEvent>;

}  // namespace lk
