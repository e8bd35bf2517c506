#pragma once
// The vocabulary tab's controller, one for the app (Lanternkit makes it on
// first use and keeps it): the user's word study plans, the selected one
// (remembered across launches), and the progress of a refresh or a deletion.
//
// Loads are ordered by a load generation that loadData, refresh and
// sessionChanged raise: a load, or the tail of a deletion, that finds it
// raised emits nothing. A load that ends while a deletion runs therefore
// settles the deletion too: none of its end states carries a deletion mark.
#include "features/vocabulary/domain/repositories/vocabulary_plan_selection_repository.h"
#include "features/vocabulary/domain/repositories/word_study_repository.h"
#include "features/vocabulary/presentation/bloc/vocabulary_event.h"
#include "features/vocabulary/presentation/bloc/vocabulary_state.h"
#include "platform/bloc/bloc.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace lk {

class VocabularyBloc : public QObject, public Bloc<VocabularyEvent, VocabularyState> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The root view makes the one vocabulary controller")
  // "initial", "loading", "loaded", "empty" or "error"
  Q_PROPERTY(QString status READ status NOTIFY viewChanged)
  Q_PROPERTY(QVariantList wordBooks READ wordBooks NOTIFY viewChanged)
  // The selected book of a loaded state (wordBookView maps); empty otherwise.
  Q_PROPERTY(QVariantMap selectedBook READ selectedBook NOTIFY viewChanged)
  Q_PROPERTY(int selectedPlanId READ selectedPlanId NOTIFY viewChanged)
  Q_PROPERTY(bool isRefreshing READ isRefreshing NOTIFY viewChanged)
  // -1 while no deletion runs.
  Q_PROPERTY(int deletingPlanId READ deletingPlanId NOTIFY viewChanged)
  Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY viewChanged)
  // ErrorType of the error state's kind.
  Q_PROPERTY(int errorType READ errorType NOTIFY viewChanged)

 public:
  VocabularyBloc(std::shared_ptr<WordStudyRepository> repository,
                 std::shared_ptr<VocabularyPlanSelectionRepository> selection, QObject* parent = nullptr);

  QString status() const;
  QVariantList wordBooks() const;
  QVariantMap selectedBook() const;
  int selectedPlanId() const;
  bool isRefreshing() const;
  int deletingPlanId() const;
  QString errorMessage() const;
  int errorType() const;

  Q_INVOKABLE void loadData() { add(VocabularyLoadDataEvent{}); }
  // preferredPlanId < 0: none.
  Q_INVOKABLE void refresh(int preferredPlanId = -1);
  Q_INVOKABLE void sessionChanged() { add(VocabularySessionChangedEvent{}); }
  Q_INVOKABLE void selectPlan(int planId) { add(VocabularySelectPlanEvent{planId}); }
  Q_INVOKABLE void deletePlan(int planId) { add(VocabularyDeletePlanEvent{planId}); }

  // Which listed plan a load shows: the preferred plan, the current
  // selection, the stored plan (the first of them that is listed), else the
  // first plan in progress with a plan id, else the first plan's id (0 without).
  static int resolveSelectedPlanId(const std::vector<WordBook>& plans, std::optional<int> preferredPlanId,
                                   std::optional<int> currentSelection, std::optional<int> storedPlanId);

 Q_SIGNALS:
  void viewChanged();
  // Every delivered change, with both states (the page's listener filters pairs).
  void stateTransition();

 protected:
  void onStateChanged(const VocabularyState& previous, const VocabularyState& next) override;

 public:
  // The state before the last delivered change.
  const VocabularyState& previousState() const { return previous_; }

 private:
  struct LoadOptions {
    bool isRefresh = false;
    std::optional<int> preferredPlanId;
    bool resetStoredSelection = false;
  };

  QCoro::Task<> onLoadData(const VocabularyLoadDataEvent& event, Emitter<VocabularyState>& emitter);
  QCoro::Task<> onRefresh(const VocabularyRefreshEvent& event, Emitter<VocabularyState>& emitter);
  QCoro::Task<> onSessionChanged(const VocabularySessionChangedEvent& event, Emitter<VocabularyState>& emitter);
  QCoro::Task<> onSelectPlan(const VocabularySelectPlanEvent& event, Emitter<VocabularyState>& emitter);
  QCoro::Task<> onDeletePlan(const VocabularyDeletePlanEvent& event, Emitter<VocabularyState>& emitter);

  QCoro::Task<> loadPlans(int generation, LoadOptions options, Emitter<VocabularyState>& emitter);
  void emitPlans(const std::vector<WordBook>& plans, std::optional<int> preferredPlanId,
                 std::optional<int> storedPlanId, Emitter<VocabularyState>& emitter,
                 std::optional<QString> actionError = std::nullopt);
  std::optional<int> storedPlanId();
  void saveSelectedPlanId(int planId);
  void clearSelectedPlanId();

  std::shared_ptr<WordStudyRepository> repository_;
  std::shared_ptr<VocabularyPlanSelectionRepository> selection_;
  int loadGeneration_ = 0;
  std::optional<int> currentSelection_;
  VocabularyState previous_;
};

}  // namespace lk
