#include "features/vocabulary/presentation/bloc/vocabulary_bloc.h"

#include "features/vocabulary/presentation/utils/word_book_view.h"
#include "features/vocabulary/presentation/utils/word_study_error_message.h"

#include <QDebug>

namespace lk {

const WordBook& VocabularyLoadedState::selectedWordBook() const {
  for (const WordBook& book : wordBooks)
    if (book.planId && *book.planId == selectedPlanId) return book;
  return wordBooks.front();
}

VocabularyBloc::VocabularyBloc(std::shared_ptr<WordStudyRepository> repository,
                               std::shared_ptr<VocabularyPlanSelectionRepository> selection, QObject* parent)
    : QObject(parent),
      Bloc(VocabularyInitialState{}),
      repository_(std::move(repository)),
      selection_(std::move(selection)) {
  on<VocabularyLoadDataEvent>(&VocabularyBloc::onLoadData);
  on<VocabularyRefreshEvent>(&VocabularyBloc::onRefresh);
  on<VocabularySessionChangedEvent>(&VocabularyBloc::onSessionChanged);
  on<VocabularySelectPlanEvent>(&VocabularyBloc::onSelectPlan);
  on<VocabularyDeletePlanEvent>(&VocabularyBloc::onDeletePlan);
}

void VocabularyBloc::refresh(int preferredPlanId) {
  add(VocabularyRefreshEvent{preferredPlanId >= 0 ? std::optional<int>(preferredPlanId) : std::nullopt});
}

QString VocabularyBloc::status() const {
  switch (state().index()) {
    case 1: return QStringLiteral("loading");
    case 2: return QStringLiteral("loaded");
    case 3: return QStringLiteral("empty");
    case 4: return QStringLiteral("error");
    default: return QStringLiteral("initial");
  }
}

QVariantList VocabularyBloc::wordBooks() const {
  const auto* loaded = std::get_if<VocabularyLoadedState>(&state());
  return loaded ? wordBookView::toList(loaded->wordBooks) : QVariantList();
}

QVariantMap VocabularyBloc::selectedBook() const {
  const auto* loaded = std::get_if<VocabularyLoadedState>(&state());
  return loaded ? wordBookView::toMap(loaded->selectedWordBook()) : QVariantMap();
}

int VocabularyBloc::selectedPlanId() const {
  const auto* loaded = std::get_if<VocabularyLoadedState>(&state());
  return loaded ? loaded->selectedPlanId : 0;
}

bool VocabularyBloc::isRefreshing() const {
  const auto* loaded = std::get_if<VocabularyLoadedState>(&state());
  return loaded && loaded->isRefreshing;
}

int VocabularyBloc::deletingPlanId() const {
  const auto* loaded = std::get_if<VocabularyLoadedState>(&state());
  return loaded && loaded->deletingPlanId ? *loaded->deletingPlanId : -1;
}

QString VocabularyBloc::errorMessage() const {
  const auto* error = std::get_if<VocabularyErrorState>(&state());
  return error ? error->message : QString();
}

int VocabularyBloc::errorType() const {
  const auto* error = std::get_if<VocabularyErrorState>(&state());
  return wordStudyErrorViewType(error ? error->errorCode : QString());
}

void VocabularyBloc::onStateChanged(const VocabularyState& previous, const VocabularyState& next) {
  (void)next;
  previous_ = previous;
  Q_EMIT viewChanged();
  Q_EMIT stateTransition();
}

int VocabularyBloc::resolveSelectedPlanId(const std::vector<WordBook>& plans, std::optional<int> preferredPlanId,
                                          std::optional<int> currentSelection, std::optional<int> storedPlanId) {
  const auto listed = [&plans](std::optional<int> id) {
    if (!id) return false;
    for (const WordBook& plan : plans)
      if (plan.planId && *plan.planId == *id) return true;
    return false;
  };
  for (const std::optional<int>& candidate : {preferredPlanId, currentSelection, storedPlanId})
    if (listed(candidate)) return *candidate;
  for (const WordBook& plan : plans)
    if (plan.status == 1 && plan.planId) return *plan.planId;
  return plans.empty() ? 0 : plans.front().planId.value_or(0);
}

std::optional<int> VocabularyBloc::storedPlanId() {
  try {
    return selection_ ? selection_->getSelectedPlanId() : std::nullopt;
  } catch (const std::exception& error) {
    qWarning() << "vocabulary: the remembered plan could not be read:" << error.what();
    return std::nullopt;
  }
}

void VocabularyBloc::saveSelectedPlanId(int planId) {
  try {
    if (selection_) selection_->saveSelectedPlanId(planId);
  } catch (const std::exception& error) {
    qWarning() << "vocabulary: the selected plan could not be remembered:" << error.what();
  }
}

void VocabularyBloc::clearSelectedPlanId() {
  try {
    if (selection_) selection_->clearSelectedPlanId();
  } catch (const std::exception& error) {
    qWarning() << "vocabulary: the remembered plan could not be cleared:" << error.what();
  }
}

QCoro::Task<> VocabularyBloc::onLoadData(const VocabularyLoadDataEvent&, Emitter<VocabularyState>& emitter) {
  const int generation = ++loadGeneration_;
  const LoadOptions options;
  co_await loadPlans(generation, options, emitter);
}

QCoro::Task<> VocabularyBloc::onRefresh(const VocabularyRefreshEvent& event, Emitter<VocabularyState>& emitter) {
  const int generation = ++loadGeneration_;
  LoadOptions options;
  options.isRefresh = true;
  options.preferredPlanId = event.preferredPlanId;
  co_await loadPlans(generation, options, emitter);
}

QCoro::Task<> VocabularyBloc::onSessionChanged(const VocabularySessionChangedEvent&,
                                               Emitter<VocabularyState>& emitter) {
  const int generation = ++loadGeneration_;
  currentSelection_.reset();
  LoadOptions options;
  options.resetStoredSelection = true;
  co_await loadPlans(generation, options, emitter);
}

QCoro::Task<> VocabularyBloc::loadPlans(int generation, LoadOptions options, Emitter<VocabularyState>& emitter) {
  const VocabularyState before = state();
  const auto* shown = std::get_if<VocabularyLoadedState>(&before);
  const bool refreshingShownList = options.isRefresh && shown != nullptr;
  if (refreshingShownList) {
    VocabularyLoadedState next = *shown;
    next.isRefreshing = true;
    next.actionError.reset();
    emitter(next);
  } else {
    emitter(VocabularyLoadingState{});
  }
  std::exception_ptr failure;
  std::vector<WordBook> plans;
  std::optional<int> stored;
  std::shared_ptr<WordStudyRepository> repository = repository_;
  try {
    if (options.resetStoredSelection)
      clearSelectedPlanId();
    else
      stored = storedPlanId();
    if (generation != loadGeneration_) co_return;
    plans = co_await repository->getPlans();
  } catch (...) {
    failure = std::current_exception();
  }
  if (emitter.isDone() || generation != loadGeneration_) co_return;
  if (!failure) {
    emitPlans(plans, options.preferredPlanId, stored, emitter);
    co_return;
  }
  if (refreshingShownList) {
    // The shown list stays; a deletion that ran beside this load is settled
    // here too, since its own end is dropped.
    VocabularyLoadedState next = *shown;
    next.isRefreshing = false;
    next.deletingPlanId.reset();
    next.actionError = wordStudyErrorMessage(failure);
    emitter(next);
    co_return;
  }
  emitter(VocabularyErrorState{wordStudyErrorMessage(failure), wordStudyErrorCode(failure)});
}

void VocabularyBloc::emitPlans(const std::vector<WordBook>& plans, std::optional<int> preferredPlanId,
                               std::optional<int> storedPlanId, Emitter<VocabularyState>& emitter,
                               std::optional<QString> actionError) {
  if (plans.empty()) {
    currentSelection_.reset();
    emitter(VocabularyEmptyState{});
    clearSelectedPlanId();
    return;
  }
  const int selected = resolveSelectedPlanId(plans, preferredPlanId, currentSelection_, storedPlanId);
  currentSelection_ = selected;
  VocabularyLoadedState next;
  next.wordBooks = plans;
  next.selectedPlanId = selected;
  next.actionError = std::move(actionError);
  emitter(next);
  saveSelectedPlanId(selected);
}

QCoro::Task<> VocabularyBloc::onSelectPlan(const VocabularySelectPlanEvent& event, Emitter<VocabularyState>& emitter) {
  const auto* loaded = std::get_if<VocabularyLoadedState>(&state());
  if (!loaded) {
    currentSelection_ = event.planId;
    co_return;
  }
  bool listed = false;
  for (const WordBook& book : loaded->wordBooks)
    if (book.planId && *book.planId == event.planId) listed = true;
  if (!listed) co_return;
  currentSelection_ = event.planId;
  VocabularyLoadedState next = *loaded;
  next.selectedPlanId = event.planId;
  next.actionError.reset();
  emitter(next);
  saveSelectedPlanId(event.planId);
}

QCoro::Task<> VocabularyBloc::onDeletePlan(const VocabularyDeletePlanEvent& event, Emitter<VocabularyState>& emitter) {
  const auto* loaded = std::get_if<VocabularyLoadedState>(&state());
  if (!loaded || loaded->deletingPlanId) co_return;
  const VocabularyLoadedState before = *loaded;
  VocabularyLoadedState marked = before;
  marked.deletingPlanId = event.planId;
  marked.actionError.reset();
  emitter(marked);
  const int generation = loadGeneration_;
  const int planId = event.planId;
  std::shared_ptr<WordStudyRepository> repository = repository_;
  std::exception_ptr failure;
  bool deleted = false;
  try {
    co_await repository->deletePlan(planId);
    deleted = true;
  } catch (...) {
    failure = std::current_exception();
  }
  if (emitter.isDone() || generation != loadGeneration_) co_return;
  std::vector<WordBook> plans;
  if (!failure) {
    if (currentSelection_ == planId) currentSelection_.reset();
    try {
      plans = co_await repository->getPlans();
    } catch (...) {
      failure = std::current_exception();
    }
    if (emitter.isDone() || generation != loadGeneration_) co_return;
  }
  if (failure && deleted) {
    // The plan is gone on the service and only the fresh list is missing:
    // the shown list loses it rather than showing it again.
    std::vector<WordBook> remaining;
    for (const WordBook& book : before.wordBooks)
      if (!book.planId || *book.planId != planId) remaining.push_back(book);
    emitPlans(remaining, std::nullopt, std::nullopt, emitter, wordStudyErrorMessage(failure));
    co_return;
  }
  if (failure) {
    VocabularyLoadedState restored = before;
    restored.deletingPlanId.reset();
    restored.actionError = wordStudyErrorMessage(failure);
    emitter(restored);
    co_return;
  }
  emitPlans(plans, std::nullopt, std::nullopt, emitter);
}

}  // namespace lk
