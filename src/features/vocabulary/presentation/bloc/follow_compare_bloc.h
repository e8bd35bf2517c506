#pragma once
// The controller of follow-compare: the child hears a word, reads it aloud,
// has it scored by the evaluation service and compares the standard
// pronunciation with its own recording. One evaluation attempt at a time;
// every attempt has an id, and each step after a wait and every callback of
// the connection or the microphone first checks that its attempt is still the
// active one, so answers of an abandoned attempt never touch the state.
//
// Recordings are temporary files; the ones of a finished or abandoned attempt
// are deleted, and all of them when the run completes or the page closes. A
// recording stops by itself after 30 s, as if the child had pressed stop, so
// the kept audio stays small.
#include "features/speech_assessment/data/repositories/ise_assessment_repository_impl.h"
#include "features/speech_assessment/data/services/recording_playback_service.h"
#include "features/speech_assessment/data/services/temporary_speech_recording_file_store.h"
#include "features/vocabulary/domain/repositories/practice_settings_repositories.h"
#include "features/vocabulary/presentation/bloc/follow_compare_event.h"
#include "features/vocabulary/presentation/bloc/follow_compare_state.h"
#include "features/vocabulary/presentation/services/free_practice_audio_player.h"
#include "features/vocabulary/presentation/utils/word_detail_preloader.h"
#include "platform/bloc/bloc.h"
#include "platform/time/clock.h"

#include <QObject>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace lk {

class FollowCompareBloc : public QObject, public Bloc<FollowCompareEvent, FollowCompareState> {
  Q_OBJECT
  Q_PROPERTY(QString phase READ phaseName NOTIFY stateUpdated)
  Q_PROPERTY(int currentIndex READ currentIndex NOTIFY stateUpdated)
  Q_PROPERTY(int wordCount READ wordCount NOTIFY stateUpdated)
  Q_PROPERTY(QVariantMap currentWord READ currentWord NOTIFY stateUpdated)
  Q_PROPERTY(QString statusText READ statusText NOTIFY stateUpdated)
  Q_PROPERTY(QString recordLabel READ recordLabel NOTIFY stateUpdated)
  Q_PROPERTY(bool busy READ busy NOTIFY stateUpdated)
  Q_PROPERTY(bool canPlayReference READ canPlayReference NOTIFY stateUpdated)
  Q_PROPERTY(bool canRecord READ canRecord NOTIFY stateUpdated)
  Q_PROPERTY(bool canPlayRecording READ canPlayRecording NOTIFY stateUpdated)
  Q_PROPERTY(bool canShowScore READ canShowScore NOTIFY stateUpdated)
  Q_PROPERTY(QString scoreText READ scoreText NOTIFY stateUpdated)
  Q_PROPERTY(QString nextLabel READ nextLabel NOTIFY stateUpdated)
  Q_PROPERTY(bool canGoNext READ canGoNext NOTIFY stateUpdated)
  Q_PROPERTY(bool referencePlaying READ referencePlaying NOTIFY stateUpdated)
  Q_PROPERTY(bool recordingPlaying READ recordingPlaying NOTIFY stateUpdated)
  Q_PROPERTY(bool showResultPanel READ showResultPanel NOTIFY stateUpdated)
  Q_PROPERTY(bool autoShow READ autoShow NOTIFY stateUpdated)
  Q_PROPERTY(QVariant panelResult READ panelResult NOTIFY stateUpdated)

 public:
  static constexpr int kStartLimitMs = 10000;
  static constexpr int kScoringLimitMs = 15000;
  static constexpr int kRecordingLimitMs = 30000;

  // Players and the file store default to the real ones (each player on an
  // audio player of its own); tests may pass others.
  struct Collaborators {
    std::shared_ptr<FreePracticeAudioPlayer> referencePlayer;
    std::shared_ptr<SpeechRecordingPlayer> recordingPlayer;
    std::shared_ptr<SpeechRecordingFileStore> fileStore;
  };

  FollowCompareBloc(FreePracticeSessionParams session, std::shared_ptr<IseAssessmentRepositoryImpl> repository,
                    std::shared_ptr<FollowCompareSettingsRepository> settingsRepository,
                    std::shared_ptr<WordDetailRepository> detailRepository, Collaborators collaborators = {},
                    QObject* parent = nullptr);
  ~FollowCompareBloc() override;

  // Ends any attempt, deletes every recording of the run and disposes of the
  // players and the evaluation repository.
  void close();

  QString phaseName() const;
  int currentIndex() const { return state().currentIndex; }
  int wordCount() const { return int(state().session.words.size()); }
  QVariantMap currentWord() const;
  QString statusText() const;
  QString recordLabel() const;
  bool busy() const { return isFollowCompareBusy(state().phase); }
  bool canPlayReference() const;
  bool canRecord() const;
  bool canPlayRecording() const;
  bool canShowScore() const;
  QString scoreText() const;
  QString nextLabel() const;
  bool canGoNext() const;
  bool referencePlaying() const { return state().isReferenceAudioPlaying; }
  bool recordingPlaying() const { return state().isRecordingAudioPlaying; }
  bool showResultPanel() const { return state().showAssessmentResultPanel; }
  bool autoShow() const { return state().autoShowAssessmentResult; }
  QVariant panelResult() const;

  Q_INVOKABLE void start() { add(FollowCompareStartedEvent{}); }
  Q_INVOKABLE void toggleRecord() { add(FollowCompareRecordToggledEvent{}); }
  Q_INVOKABLE void playReference() { add(FollowCompareReferenceAudioRequestedEvent{}); }
  Q_INVOKABLE void playRecording() { add(FollowCompareRecordingAudioRequestedEvent{}); }
  Q_INVOKABLE void next() { add(FollowCompareNextRequestedEvent{}); }
  Q_INVOKABLE void requestResultPanel() { add(FollowCompareResultPanelRequestedEvent{}); }
  Q_INVOKABLE void resultPanelClosed() {
    if (!isClosed()) add(FollowCompareResultPanelClosedEvent{});
  }
  Q_INVOKABLE void toggleAutoShow() { add(FollowCompareAutoShowAssessmentToggledEvent{}); }
  Q_INVOKABLE void lifecyclePaused() { add(FollowCompareLifecyclePausedEvent{}); }

 Q_SIGNALS:
  void stateUpdated();

 protected:
  void onStateChanged(const FollowCompareState&, const FollowCompareState&) override { Q_EMIT stateUpdated(); }

 private:
  using Emit = Emitter<FollowCompareState>;

  QCoro::Task<> onStarted(const FollowCompareStartedEvent&, Emit& emitter);
  QCoro::Task<> onRecordToggled(const FollowCompareRecordToggledEvent&, Emit& emitter);
  QCoro::Task<> onAssessmentStartRequested(const FollowCompareAssessmentStartRequestedEvent& event, Emit& emitter);
  QCoro::Task<> onSocketConnected(const FollowCompareSocketConnectedEvent& event, Emit& emitter);
  QCoro::Task<> onStopRequested(const FollowCompareStopRequestedEvent& event, Emit& emitter);
  QCoro::Task<> onReferenceAudioRequested(const FollowCompareReferenceAudioRequestedEvent&, Emit& emitter);
  QCoro::Task<> onRecordingAudioRequested(const FollowCompareRecordingAudioRequestedEvent&, Emit& emitter);
  QCoro::Task<> onNextRequested(const FollowCompareNextRequestedEvent&, Emit& emitter);
  QCoro::Task<> onMessageReceived(const FollowCompareAssessmentMessageReceivedEvent& event, Emit& emitter);
  QCoro::Task<> onSocketClosed(const FollowCompareSocketClosedEvent& event, Emit& emitter);
  QCoro::Task<> onSessionFailed(const FollowCompareSessionFailedEvent& event, Emit& emitter);
  QCoro::Task<> onResultPanelRequested(const FollowCompareResultPanelRequestedEvent&, Emit& emitter);
  QCoro::Task<> onResultPanelClosed(const FollowCompareResultPanelClosedEvent&, Emit& emitter);
  QCoro::Task<> onAutoShowToggled(const FollowCompareAutoShowAssessmentToggledEvent&, Emit& emitter);
  QCoro::Task<> onLifecyclePaused(const FollowCompareLifecyclePausedEvent&, Emit& emitter);

  bool isActive(int sessionId) const { return !isClosed() && activeSessionId_ == sessionId; }
  void failAttempt(int sessionId, const QString& message);
  QCoro::Task<> failSession(const QString& message, Emit& emitter);
  QCoro::Task<> handleMembershipRequired(Emit& emitter);
  QCoro::Task<> cleanupAssessment();
  QCoro::Task<> cleanupRepository();
  void stopAttemptWork();
  QCoro::Task<> stopPlayback(Emit& emitter);
  QCoro::Task<bool> ensureDetailAt(int index, Emit& emitter, const QString& failureMessage);
  QCoro::Task<> preloadAhead(int index, Emit& emitter);
  QCoro::Task<> complete(Emit& emitter);
  void actionError(Emit& emitter, const QString& message);
  void stopStopwatch();

  std::shared_ptr<IseAssessmentRepositoryImpl> repository_;
  std::shared_ptr<FollowCompareSettingsRepository> settingsRepository_;
  WordDetailPreloader preloader_;
  std::shared_ptr<FreePracticeAudioPlayer> referencePlayer_;
  std::shared_ptr<SpeechRecordingPlayer> recordingPlayer_;
  std::shared_ptr<SpeechRecordingFileStore> fileStore_;

  int sessionCounter_ = 0;
  std::optional<int> activeSessionId_;
  bool isStopping_ = false;
  std::vector<QByteArray> recordedChunks_;
  QMetaObject::Connection pcmChunks_;
  QMetaObject::Connection pcmFailures_;
  std::unique_ptr<Timer> scoringTimer_;
  std::unique_ptr<Timer> recordingLimitTimer_;
  std::optional<QString> pendingRecordingPath_;
  int referencePlaybackGeneration_ = 0;
  int recordingPlaybackGeneration_ = 0;
  bool hasStarted_ = false;
  bool hasCompleted_ = false;
  std::optional<qint64> stopwatchStartedAt_;
  qint64 stopwatchElapsed_ = 0;
};

}  // namespace lk
