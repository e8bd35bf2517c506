#pragma once
// The controller of the word selection page: loads the user's plans and word
// notebook as word sources, a plan's words by category, keeps the picked
// words, the collapsed learned-date groups and the details fetched for
// previews, mirrors favourite changes made in the word sheet, and turns the
// picked words into a practice session (free_practice_word_selection_preparation.cpp).
//
// Handlers run concurrently; late answers are dropped by request counters
// (word lists: also the selected source), and every emission after a wait is
// a copy of the state current at that moment, so changes made meanwhile stay.
#include "features/vocabulary/domain/entities/free_practice_word_selection.h"
#include "features/vocabulary/domain/repositories/practice_settings_repositories.h"
#include "features/vocabulary/domain/repositories/word_selection_repository.h"
#include "features/vocabulary/domain/repositories/word_study_repository.h"
#include "features/vocabulary/presentation/bloc/free_practice_word_selection_event.h"
#include "features/vocabulary/presentation/bloc/free_practice_word_selection_state.h"
#include "platform/bloc/bloc.h"

#include <QObject>

#include <functional>
#include <memory>

namespace lk {

class FreePracticeWordSelectionBloc : public QObject,
                                      public Bloc<FreePracticeWordSelectionEvent, FreePracticeWordSelectionState> {
  Q_OBJECT

 public:
  // A uniform random index below `bound` (bound > 0); shuffles the top-up words.
  using RandomIndex = std::function<std::size_t(std::size_t bound)>;

  static constexpr int kInitialDetailCount = 10;
  static constexpr int kNotebookDetailPlanId = 99999999;
  static constexpr int kRandomCandidateCount = 24;
  static constexpr int kChoiceOptionLabelCount = 4;

  FreePracticeWordSelectionBloc(std::shared_ptr<WordStudyRepository> studyRepository,
                                std::shared_ptr<WordSelectionRepository> selectionRepository,
                                std::shared_ptr<WordDetailRepository> detailRepository,
                                FreePracticeWordSelectionParams params,
                                std::shared_ptr<DictationSettingsRepository> dictationSettingsRepository,
                                RandomIndex random = {}, QObject* parent = nullptr);

  const FreePracticeWordSelectionParams& params() const { return params_; }
  const FreePracticeWordSelectionLoadedState* loaded() const {
    return std::get_if<FreePracticeWordSelectionLoadedState>(&state());
  }

 Q_SIGNALS:
  void stateUpdated();

 protected:
  void onStateChanged(const FreePracticeWordSelectionState&, const FreePracticeWordSelectionState&) override {
    Q_EMIT stateUpdated();
  }

 private:
  using Emit = Emitter<FreePracticeWordSelectionState>;
  using Change = std::function<void(FreePracticeWordSelectionLoadedState&)>;

  // Emits the current loaded state with `change` applied; nothing when not loaded.
  void updateLoaded(Emit& emitter, const Change& change);
  std::optional<int> wordBookIdForSource(const FreePracticeWordSelectionLoadedState& state,
                                         const QString& sourceId) const;
  static bool sourceExists(const FreePracticeWordSelectionLoadedState& state, const QString& sourceId);

  QCoro::Task<> onLoad(const FreePracticeWordSelectionLoadEvent& event, Emit& emitter);
  QCoro::Task<> onSelectSource(const FreePracticeWordSelectionSelectSourceEvent& event, Emit& emitter);
  QCoro::Task<> onSelectCategory(const FreePracticeWordSelectionSelectCategoryEvent& event, Emit& emitter);
  QCoro::Task<> onRetryCurrentSource(const FreePracticeWordSelectionRetryCurrentSourceEvent& event, Emit& emitter);
  QCoro::Task<> onToggleWord(const FreePracticeWordSelectionToggleWordEvent& event, Emit& emitter);
  QCoro::Task<> onFavoriteChanged(const FreePracticeWordSelectionFavoriteChangedEvent& event, Emit& emitter);
  QCoro::Task<> onToggleGroup(const FreePracticeWordSelectionToggleGroupEvent& event, Emit& emitter);
  QCoro::Task<> onShowDetail(const FreePracticeWordSelectionShowDetailEvent& event, Emit& emitter);
  QCoro::Task<> loadPlanWords(QString sourceId, Emit& emitter);

  // Preparation of a session (free_practice_word_selection_preparation.cpp).
  QCoro::Task<> onStartLearning(const FreePracticeWordSelectionStartLearningEvent& event, Emit& emitter);
  QCoro::Task<> onSaveInitialDictationSettings(const FreePracticeWordSelectionSaveInitialDictationSettingsEvent& event,
                                               Emit& emitter);
  QCoro::Task<> onCancelInitialDictationSettings(
      const FreePracticeWordSelectionCancelInitialDictationSettingsEvent& event, Emit& emitter);
  QCoro::Task<> onConsumeNavigation(const FreePracticeWordSelectionConsumeNavigationEvent& event, Emit& emitter);
  QCoro::Task<> prepareSession(std::optional<DictationSettings> settings, Emit& emitter);
  void refusePreparation(Emit& emitter, const QString& message);
  QStringList buildInitialDetailWords(const FreePracticeWordSelectionLoadedState& state);

  std::shared_ptr<WordStudyRepository> study_;
  std::shared_ptr<WordSelectionRepository> selection_;
  std::shared_ptr<WordDetailRepository> details_;
  FreePracticeWordSelectionParams params_;
  std::shared_ptr<DictationSettingsRepository> dictationSettings_;
  RandomIndex random_;
  int wordListRequest_ = 0;
  int detailRequest_ = 0;
};

// The message of a failed detail request: a word-detail refusal's own
// message when it has one, else wordStudyErrorMessage.
QString practiceDetailErrorMessage(const std::exception_ptr& error);

}  // namespace lk
