#pragma once
// The reader page's own logic, parented to the page: it turns the reader
// controller's states into what the page shows and the user's actions into
// controller events and page-view calls. It keeps only view bookkeeping: the
// page views by index, zoomed pages, the first-page start, the automatic turn,
// the controls guide gate, the settings and word-detail flows, the star
// feedback, and leaving with the completed plan tasks.
//
// QML binds to `view` (rebuilt only when the state changes other than by the
// reading-time tick or the completion flag), `completion` (its own three
// values), `pages` (rebuilt per book) and `isCurrentPagePlaying`. The pager
// reports its position; the state answers with jumpTo / animateTo.
#include "features/reading/presentation/blocs/reading_state.h"
#include "features/reading/presentation/widgets/reading_page_item_state.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace lk {

class AudioPlayer;
class ReadingBloc;
class ReadingControlsGuideRepository;
class Router;
class Timer;
class WordDetailRepository;

class ReadingPageState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the reading route")
  Q_PROPERTY(QVariantMap view READ view NOTIFY viewChanged)
  Q_PROPERTY(QVariantList pages READ pages NOTIFY pagesChanged)
  Q_PROPERTY(QVariantMap completion READ completion NOTIFY completionChanged)
  Q_PROPERTY(bool isCurrentPagePlaying READ isCurrentPagePlaying NOTIFY playingChanged)
  // {grade: "" | "bad" | "great" | "excellent", session, fading}
  Q_PROPERTY(QVariantMap feedback READ feedback NOTIFY feedbackChanged)
  Q_PROPERTY(bool routeCurrent READ routeCurrent WRITE setRouteCurrent NOTIFY routeCurrentChanged)

 public:
  static constexpr int kTurnMs = 250;
  static constexpr int kReboundMs = 300;
  static constexpr int kSilentReboundMs = 500;
  static constexpr int kFeedbackHoldMs = 1200;
  static constexpr int kSilentCheckInWaitMs = 5000;

  struct Collaborators {
    std::shared_ptr<ReadingControlsGuideRepository> guide;
    std::shared_ptr<WordDetailRepository> words;  // may be null: word taps say no detail
  };

  ReadingPageState(QObject* page, Router* router, ReadingBloc* bloc, Collaborators collaborators);
  ~ReadingPageState() override;

  QVariantMap view() const { return view_; }
  QVariantList pages() const { return pages_; }
  QVariantMap completion() const;
  bool isCurrentPagePlaying() const;
  QVariantMap feedback() const;
  bool routeCurrent() const { return routeCurrent_; }
  void setRouteCurrent(bool current);
  int viewRevision() const { return viewRevision_; }
  std::optional<bool> guideCompleted() const { return guideCompleted_; }
  bool isSettingsOpen() const { return settingsOpen_; }
  bool hasPendingAutoTurn() const { return pendingAutoTurn_.has_value(); }

  // The page view of page `index`, made the first time a pager slot asks.
  Q_INVOKABLE lk::ReadingPageItemState* pageItem(int index);
  ReadingPageItemState* existingPageItem(int index) const;

  // The pager: its resting position (fraction), whether it moves, and each new current position.
  Q_INVOKABLE void updatePager(double position, bool moving);
  Q_INVOKABLE void pagerIndexChanged(int position);
  Q_INVOKABLE void turnDesktopPage(int step);
  Q_INVOKABLE void pageTapped();
  Q_INVOKABLE void setPageZoomed(int index, bool zoomed);

  // Overlay controls.
  Q_INVOKABLE void back();
  Q_INVOKABLE void toggleAutoPlay();
  Q_INVOKABLE void toggleDisplayMode();
  Q_INVOKABLE void playPause();
  Q_INVOKABLE void toggleHint();
  Q_INVOKABLE void openSettings();
  Q_INVOKABLE void pointerRead();
  Q_INVOKABLE void pointerMode();
  Q_INVOKABLE void continuousMode();
  Q_INVOKABLE void readingModeDone();
  Q_INVOKABLE void toggleToolPanel();
  Q_INVOKABLE void toolPlay();
  Q_INVOKABLE void toolRecord();
  Q_INVOKABLE void toolPlayRecording();
  Q_INVOKABLE void showAssessment();
  Q_INVOKABLE void togglePointerTranslation();
  Q_INVOKABLE void toggleListeningPractice();
  Q_INVOKABLE void video();
  Q_INVOKABLE void checkIn();
  Q_INVOKABLE void completeGuide();

  // Page views.
  Q_INVOKABLE void wordTapped(int pageIndex, const QString& word, bool showNotebookAction);
  Q_INVOKABLE void pointerItemTapped(int pageIndex, qint64 itemIndex);
  Q_INVOKABLE void pointerImageReady(int pageIndex, bool ready);
  // The bubble of a tap area: {orgSpans: [{text, word, color}], transSpans, scoreLabel}.
  Q_INVOKABLE QVariantMap bubbleContent(int pageIndex, qint64 itemIndex) const;

  // Completion overlay.
  Q_INVOKABLE void completionReread();
  Q_INVOKABLE void completionNextBook();
  Q_INVOKABLE void completionDone();

  // Result panel.
  Q_INVOKABLE void resultPanelClose(bool stopReference, bool stopRecording);
  Q_INVOKABLE void resultPanelPlayReference();
  Q_INVOKABLE void resultPanelPlayRecording();
  Q_INVOKABLE void toggleAutoShowAssessment();

  // Feedback overlay.
  Q_INVOKABLE void dismissFeedback();
  Q_INVOKABLE void feedbackFadeFinished(int session);

  // Settings sheet (its actions).
  Q_INVOKABLE void setAssessmentDifficulty(int difficulty);
  Q_INVOKABLE void setAssessmentFeedback(bool enabled);
  Q_INVOKABLE void toggleTranslation();
  Q_INVOKABLE void toggleAutoPlayOnPageTurn();
  Q_INVOKABLE void setPlaybackSpeed(double speed);
  Q_INVOKABLE void setAutoTurnPageDelay(int seconds);
  Q_INVOKABLE void setSubtitleFontSize(double size);
  Q_INVOKABLE void setSubtitlePanelHeight(double height);
  // The sheet's values: {difficulty, feedbackEnabled, showTranslation, autoPlayOnPageTurn, speed, delay, fontSize, panelHeight}.
  Q_INVOKABLE QVariantMap settingsValues() const;

 Q_SIGNALS:
  void viewChanged();
  void pagesChanged();
  void completionChanged();
  void playingChanged();
  void feedbackChanged();
  void routeCurrentChanged();
  void settingsValuesChanged();
  void jumpTo(int position);
  void animateTo(int position, int durationMs, bool easeOut);

 private:
  struct CompletionProps {
    bool visible = false;
    int elapsedSeconds = 0;
    bool hasNextBook = false;
    bool operator==(const CompletionProps&) const = default;
  };

  const ReadingLoadedState* loaded() const;
  void onBlocState();
  bool shouldRebuild(const ReadingState& previous, const ReadingState& next) const;
  bool shouldListen(const ReadingState& previous, const ReadingState& next);
  void listen(const ReadingState& next);
  void rebuildView();
  void refreshPlaying();
  void rebuildPages(const ReadingLoadedState& state);
  void syncPageItems(const ReadingLoadedState& state);
  static CompletionProps completionOf(const ReadingState& state);

  // Guide gate.
  void readGuideCompletion();
  bool guideLayerActive(const ReadingLoadedState& s) const;
  bool guideShown(const ReadingLoadedState& s) const;
  bool narrationAllowed(const ReadingLoadedState& s) const;
  bool firstPageStartPending(const ReadingLoadedState& s) const;
  // Pages turn by themselves after their narration (and a page that becomes current narrates).
  bool turnsByItself(const ReadingLoadedState& s) const;
  bool canGoNext(const ReadingLoadedState& s) const;
  bool canGoPrevious(const ReadingLoadedState& s) const;
  void scheduleFirstPageStart();

  // Helpers shared by the handlers.
  void stopAllPageAudio();
  void trackReadingAction(const QString& action, const QVariantMap& properties = {}) const;
  bool hasCurrentTargetRecording(const ReadingLoadedState& s) const;
  bool needCheckInPrompt(const ReadingLoadedState& s) const;
  void promptCheckInBeforeExit(std::function<void()> skip, std::function<void()> checkIn);
  QCoro::Task<> performSilentCheckIn();
  void popWithResult();
  void finalizePop();
  void stopCurrentItem();
  void afterNextFrame(std::function<void(ReadingPageState&)> action);

  // Page turning.
  void clearAutoTurn();
  void scheduleAutoTurn(int pageIndex);
  void onAutoTurnTimer();
  void onPageCompleted(int pageIndex);
  void handleSwipeToNextBook(const ReadingLoadedState& s);
  void handleSwipeToPrevBook(const ReadingLoadedState& s);
  void switchBook(bool next);
  void markSilentRebound();
  void returnSilentlyToCurrentPage();
  void jumpPager(int position);

  // Flows that wait for the user.
  QCoro::Task<> runSettings();
  QCoro::Task<> runWordDetail(int pageIndex, QString word, bool showNotebookAction);

  // Star feedback.
  void considerFeedback(const ReadingLoadedState& previous, const ReadingLoadedState& next);
  bool feedbackDismissedBy(const ReadingLoadedState& previous, const ReadingState& next) const;
  void playFeedbackSound(const QString& grade);

  QPointer<QObject> page_;
  QPointer<Router> router_;
  QPointer<ReadingBloc> bloc_;
  Collaborators collaborators_;

  ReadingState lastState_;
  QVariantMap view_;
  QVariantList pages_;
  int viewRevision_ = 0;
  CompletionProps completion_;
  std::optional<qint64> pagesBookId_;
  std::map<int, QPointer<ReadingPageItemState>> items_;
  std::map<int, bool> zoomedPages_;
  bool currentPlaying_ = false;

  std::optional<bool> guideCompleted_;
  bool routeCurrent_ = false;
  int guideReadGeneration_ = 0;

  std::optional<qint64> autoStartedBookId_;
  std::optional<qint64> lastTrackedBookId_;
  bool silentRebound_ = false;
  int silentReboundGeneration_ = 0;
  bool showingWordDetail_ = false;
  bool settingsOpen_ = false;
  std::unique_ptr<Timer> autoTurnTimer_;
  std::optional<std::pair<qint64, int>> pendingAutoTurn_;
  double pagerPosition_ = 1;
  bool pagerMoving_ = false;
  int lastPagerIndex_ = 1;
  bool firstStartScheduled_ = false;
  std::optional<std::pair<qint64, int>> syncedCurrentPage_;

  std::optional<QString> feedbackGrade_;
  std::optional<int> feedbackSession_;
  int lastHandledFeedbackSession_ = -1;
  bool feedbackFading_ = false;
  std::unique_ptr<Timer> feedbackHoldTimer_;
  std::unique_ptr<AudioPlayer> feedbackAudio_;
  int feedbackAudioCalls_ = 0;
  // The result panel started the narration or the recording playback.
  bool panelStopsReference_ = false;
  bool panelStopsRecording_ = false;
};

}  // namespace lk
