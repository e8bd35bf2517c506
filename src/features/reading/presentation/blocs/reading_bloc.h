#pragma once
// The picture-book reader's controller, one per visit of "/reading": loads the
// book (showing it at once and swapping in local copies once its files are
// downloaded), keeps every reader setting and mode in one ReadingLoadedState,
// ticks the reading time, finishes a reading pass once (learning report and
// study-plan task), moves to the next or previous book, runs the speech
// evaluation session with its reconnects, and keeps the child's recordings
// and stored evaluations.
//
// Guards: every book load takes a new load generation; whatever a load
// produces after a wait (progress, the local swap, stored evaluations) lands
// only while that generation is current and the state shows that book. An
// evaluation session is one id; its events, callbacks and timers act only
// while the id is current. After every wait a handler re-reads the state.
#include "features/reading/presentation/blocs/reading_event.h"
#include "features/reading/presentation/blocs/reading_state.h"
#include "platform/bloc/bloc.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <exception>
#include <memory>
#include <optional>
#include <vector>

namespace lk {

class AssessmentStorageService;
class GetBookDetailUseCase;
class GetIseAuthorizationUseCase;
class IseAssessmentRepository;
class LearningReportService;
class ReadingPreferenceStorageService;
class ReadingSettingsStorageService;
class RecordingPlaybackService;
class ResourceCacheService;
class StudyPlanRepository;
class Timer;
struct IseSocketCallbacks;

class ReadingBloc : public QObject, public Bloc<ReadingEvent, ReadingState> {
  Q_OBJECT

 public:
  // Made fresh by the route for each visit. studyPlanRepository is null when
  // the reader was opened without a plan task context.
  struct Dependencies {
    std::shared_ptr<AssessmentStorageService> assessmentStorage;
    std::shared_ptr<GetBookDetailUseCase> getBookDetail;
    std::shared_ptr<GetIseAuthorizationUseCase> getIseAuthorization;
    std::shared_ptr<IseAssessmentRepository> iseRepository;
    std::shared_ptr<LearningReportService> learningReport;
    std::shared_ptr<ReadingPreferenceStorageService> preferenceStorage;
    std::shared_ptr<ReadingSettingsStorageService> settingsStorage;
    std::shared_ptr<RecordingPlaybackService> recordingPlayback;
    std::shared_ptr<ResourceCacheService> resourceCache;
    std::shared_ptr<StudyPlanRepository> studyPlanRepository;
  };

  static constexpr int kReadingTickMs = 1000;
  static constexpr int kFirstReconnectDelayMs = 400;
  static constexpr int kSecondReconnectDelayMs = 1200;
  static constexpr int kMaxReconnectAttempts = 2;

  explicit ReadingBloc(Dependencies dependencies, QObject* parent = nullptr);
  ~ReadingBloc() override;

  // Ends the session, the timers and the recording player, then the
  // controller; completes when the evaluation resources are released. Safe to
  // call more than once, and the controller may be destroyed meanwhile.
  QCoro::Task<void> close();

  // The loaded state, or null in any other state.
  const ReadingLoadedState* loadedState() const { return std::get_if<ReadingLoadedState>(&state()); }

 Q_SIGNALS:
  void stateChanged();
  // The page stream: every page change, and 0 on reread. Each page view
  // listens and stops its narration when the index is not its own.
  void currentPageChanged(int pageIndex);

 protected:
  void onStateChanged(const ReadingState& previous, const ReadingState& next) override;

 private:
  // What an evaluation session evaluates, taken from the state when it starts.
  struct SessionTarget {
    qint64 bookId = 0;
    qint64 itemIndex = 0;
    ReadingMode mode = ReadingMode::normal;
    std::optional<qint64> pageId;
    int pageIndex = 0;
    bool operator==(const SessionTarget&) const = default;
  };
  struct PcmSubscription;
  using E = Emitter<ReadingState>;

  // Emits a changed copy of the loaded state; nothing in any other state.
  template <typename Change>
  bool updateLoaded(E& emitter, Change&& change) {
    const ReadingLoadedState* current = loadedState();
    if (!current || emitter.isDone()) return false;
    ReadingLoadedState next = *current;
    change(next);
    emitter(ReadingState{std::move(next)});
    return true;
  }

  // Loading (reading_bloc.cpp).
  QCoro::Task<> onLoadBook(const ReadingLoadBookEvent& e, E& emitter);
  bool loadIsCurrent(int generation, qint64 bookId) const;
  ReadingLoadedState firstLoadedState(const BookDetail& local, const std::optional<ReadingLoadedState>& previous,
                                      const std::optional<PlanTaskContext>& context) const;
  static bool allResourcesLocal(const BookDetail& book);
  static void evictBookImages(const BookDetail& book);
  void startReadingTimer();
  void stopReadingTimer();

  // Page flow, modes, settings, completion (reading_bloc_flow.cpp).
  QCoro::Task<> onPageChanged(const ReadingPageChangedEvent& e, E& emitter);
  QCoro::Task<> onPagePlayed(const ReadingPagePlayedEvent& e, E& emitter);
  QCoro::Task<> onToggleOverlay(const ReadingToggleOverlayEvent& e, E& emitter);
  QCoro::Task<> onToggleHintPanel(const ReadingToggleHintPanelEvent& e, E& emitter);
  QCoro::Task<> onToggleDisplayMode(const ReadingToggleDisplayModeEvent& e, E& emitter);
  QCoro::Task<> onToggleAutoPlay(const ReadingToggleAutoPlayEvent& e, E& emitter);
  QCoro::Task<> onSetAutoPlay(const ReadingSetAutoPlayEvent& e, E& emitter);
  QCoro::Task<> onToggleSettingsSheet(const ReadingToggleSettingsSheetEvent& e, E& emitter);
  QCoro::Task<> onToggleTranslation(const ReadingToggleTranslationEvent& e, E& emitter);
  QCoro::Task<> onToggleAutoPlayOnPageTurn(const ReadingToggleAutoPlayOnPageTurnEvent& e, E& emitter);
  QCoro::Task<> onSetPlaybackSpeed(const ReadingSetPlaybackSpeedEvent& e, E& emitter);
  QCoro::Task<> onSetSubtitleFontSize(const ReadingSetSubtitleFontSizeEvent& e, E& emitter);
  QCoro::Task<> onSetSubtitlePanelHeight(const ReadingSetSubtitlePanelHeightEvent& e, E& emitter);
  QCoro::Task<> onSetAutoTurnPageDelay(const ReadingSetAutoTurnPageDelayEvent& e, E& emitter);
  QCoro::Task<> onSetAssessmentDifficulty(const ReadingSetAssessmentDifficultyEvent& e, E& emitter);
  QCoro::Task<> onSetAssessmentFeedback(const ReadingSetAssessmentFeedbackEvent& e, E& emitter);
  QCoro::Task<> onToggleAutoShowAssessment(const ReadingToggleAutoShowAssessmentEvent& e, E& emitter);
  QCoro::Task<> onTimerTick(const ReadingTimerTickEvent& e, E& emitter);
  QCoro::Task<> onStopAllPageAudio(const ReadingStopAllPageAudioEvent& e, E& emitter);
  QCoro::Task<> onMarkCompletionPending(const ReadingMarkCompletionPendingEvent& e, E& emitter);
  QCoro::Task<> onCloseCompletionOverlay(const ReadingCloseCompletionOverlayEvent& e, E& emitter);
  QCoro::Task<> onFinish(const ReadingFinishEvent& e, E& emitter);
  QCoro::Task<> onReread(const ReadingRereadEvent& e, E& emitter);
  QCoro::Task<> onNextBook(const ReadingNextBookEvent& e, E& emitter);
  QCoro::Task<> onPrevBook(const ReadingPrevBookEvent& e, E& emitter);
  QCoro::Task<> moveToBook(bool next);
  QCoro::Task<> onEnterPointerMode(const ReadingEnterPointerModeEvent& e, E& emitter);
  QCoro::Task<> onSwitchToContinuousMode(const ReadingSwitchToContinuousModeEvent& e, E& emitter);
  QCoro::Task<> onExitReadingMode(const ReadingExitReadingModeEvent& e, E& emitter);
  QCoro::Task<> switchMode(ReadingMode mode, E& emitter);
  QCoro::Task<> onToggleToolPanel(const ReadingToggleToolPanelEvent& e, E& emitter);
  QCoro::Task<> onTogglePointerTranslation(const ReadingTogglePointerTranslationEvent& e, E& emitter);
  QCoro::Task<> onTogglePointerListeningPractice(const ReadingTogglePointerListeningPracticeEvent& e, E& emitter);
  QCoro::Task<> onPointerItemTapped(const ReadingPointerItemTappedEvent& e, E& emitter);
  QCoro::Task<> onPointerImageReadyChanged(const ReadingPointerImageReadyChangedEvent& e, E& emitter);
  QCoro::Task<> onPointerPlaybackStatusChanged(const ReadingPointerPlaybackStatusChangedEvent& e, E& emitter);
  QCoro::Task<> onToolPlay(const ReadingToolPlayEvent& e, E& emitter);
  void sendLearningReport(const ReadingLoadedState& state) const;

  // The evaluation session (reading_bloc_session.cpp).
  QCoro::Task<> onToolRecordTap(const ReadingToolRecordTapEvent& e, E& emitter);
  QCoro::Task<> onIseStartRequested(const ReadingIseStartRequestedEvent& e, E& emitter);
  QCoro::Task<> onIseSocketConnected(const ReadingIseSocketConnectedEvent& e, E& emitter);
  QCoro::Task<> onIseStopRequested(const ReadingIseStopRequestedEvent& e, E& emitter);
  QCoro::Task<> onIseResultReceived(const ReadingIseResultReceivedEvent& e, E& emitter);
  QCoro::Task<> onIseSocketClosed(const ReadingIseSocketClosedEvent& e, E& emitter);
  QCoro::Task<> onIseError(const ReadingIseErrorEvent& e, E& emitter);
  QCoro::Task<> onIseReconnect(const ReadingIseReconnectEvent& e, E& emitter);
  QCoro::Task<> onIseCleanup(const ReadingIseCleanupEvent& e, E& emitter);
  QCoro::Task<> onShowAssessmentResultPanel(const ReadingShowAssessmentResultPanelEvent& e, E& emitter);
  QCoro::Task<> onHideAssessmentResultPanel(const ReadingHideAssessmentResultPanelEvent& e, E& emitter);
  QCoro::Task<> onResetState(const ReadingResetStateEvent& e, E& emitter);
  bool isCurrentSession(int sessionId) const { return currentSessionId_ == sessionId; }
  bool isLiveSession(int sessionId) const { return isCurrentSession(sessionId) && finishedSessionId_ != sessionId; }
  IseSocketCallbacks sessionCallbacks(int sessionId);
  void forgetSession();
  // Cancels the reconnect timer and the PCM subscription; the caller awaits
  // the repository's cleanup (releaseSessionResources does both).
  void cancelSessionListeners();
  QCoro::Task<> releaseSessionResources();
  void cancelPcmSubscription();
  static SessionTarget targetOf(const ReadingLoadedState& state);
  static QString recordingKeyOf(const SessionTarget& target);
  static QString evaluationTextOf(const ReadingLoadedState& state);
  std::optional<ReadingAssessmentEntry> saveAssessment(const SessionTarget& target, const SpeechAssessmentResult& result,
                                                       const QString& text) const;

  // Recordings and stored evaluations (reading_bloc_recordings.cpp).
  QCoro::Task<> onSaveRecording(const ReadingSaveRecordingEvent& e, E& emitter);
  QCoro::Task<> onLoadPageAssessments(const ReadingLoadPageAssessmentsEvent& e, E& emitter);
  QCoro::Task<> onLoadPointerAssessments(const ReadingLoadPointerAssessmentsEvent& e, E& emitter);
  QCoro::Task<> onToolPlayRecordTap(const ReadingToolPlayRecordTapEvent& e, E& emitter);
  QCoro::Task<> onPlayRecording(const ReadingPlayRecordingEvent& e, E& emitter);
  QCoro::Task<> onStopRecordingPlayback(const ReadingStopRecordingPlaybackEvent& e, E& emitter);
  QCoro::Task<> onRecordingPlaybackCompleted(const ReadingRecordingPlaybackCompletedEvent& e, E& emitter);
  void cancelPlaybackSubscription();

 public:
  // What a failure tells the child: `prefix` and the error's text. Our own
  // messages (a plain exception, the microphone's) come without "Exception: ",
  // a microphone message or one that already starts with the prefix stands alone.
  static QString failureMessage(const QString& prefix, const std::exception_ptr& error);
  // The message of a plain exception (our own text for the child), none for any other error.
  static std::optional<QString> plainMessage(const std::exception_ptr& error);

  // The recording file of a page (by page id) or of a tap area ("<page>_<area>").
  static QString recordingPath(qint64 bookId, ReadingMode mode, const QString& recordingKey);

 private:
  Dependencies deps_;

  // Book loads and reading passes.
  int loadGeneration_ = 0;
  int passId_ = 0;
  std::optional<int> finishingPass_;
  std::unique_ptr<Timer> readingTimer_;

  // The evaluation session.
  std::shared_ptr<PcmSubscription> pcmSubscription_;
  std::unique_ptr<Timer> reconnectTimer_;
  std::optional<int> currentSessionId_;
  std::optional<int> finishedSessionId_;
  std::optional<SessionTarget> sessionTarget_;
  int sessionCounter_ = 0;
  std::optional<QString> sessionText_;
  bool stopFlag_ = false;
  std::vector<QByteArray> chunkBuffer_;
  std::optional<QDateTime> recordingStartTime_;

  // Recording playback.
  QMetaObject::Connection playbackSubscription_;
  bool closing_ = false;
};

}  // namespace lk
