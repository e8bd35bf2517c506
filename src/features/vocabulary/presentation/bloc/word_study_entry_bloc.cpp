#include "features/vocabulary/presentation/bloc/word_study_entry_bloc.h"

#include "features/vocabulary/presentation/utils/word_study_error_message.h"
#include "features/bookshelf/domain/support/shared_task.h"

namespace lk {

namespace {

WordStudyType entryStudyTypeOf(int value) { return value == 2 ? WordStudyType::reviewWords : WordStudyType::newWords; }

}  // namespace

WordStudyEntryBloc::WordStudyEntryBloc(std::shared_ptr<WordStudyRepository> repository, int planId, QObject* parent)
    : QObject(parent), Bloc(WordStudyEntryState{}), repository_(std::move(repository)), planId_(planId) {
  on<WordStudyEntryLoadEvent>(&WordStudyEntryBloc::onLoad);
  on<WordStudyEntryRetryEvent>(&WordStudyEntryBloc::onRetry);
}

void WordStudyEntryBloc::retry(int studyType) { add(WordStudyEntryRetryEvent{entryStudyTypeOf(studyType)}); }

std::optional<WordLearningParams> WordStudyEntryBloc::paramsFor(WordStudyType studyType) const {
  const bool newWords = studyType == WordStudyType::newWords;
  const WordStudyEntryState& s = state();
  const bool loading = newWords ? s.isLoadingNewWords : s.isLoadingReviewWords;
  const std::optional<DailyWordList>& list = newWords ? s.newWords : s.reviewWords;
  const std::optional<QString>& error = newWords ? s.newWordsError : s.reviewWordsError;
  if (loading || error || !list || list->words.empty()) return std::nullopt;
  WordLearningParams params;
  params.planId = list->planId != 0 ? list->planId : planId_;
  params.date = list->date;
  params.studyType = studyType;
  params.words = list->words;
  return params;
}

QVariant WordStudyEntryBloc::learningParams(int studyType) const {
  const auto params = paramsFor(entryStudyTypeOf(studyType));
  return params ? QVariant::fromValue(*params) : QVariant();
}

void WordStudyEntryBloc::onStateChanged(const WordStudyEntryState& previous, const WordStudyEntryState& next) {
  WordStudyEntryState a = previous;
  WordStudyEntryState b = next;
  a.membershipRevision = b.membershipRevision = 0;
  if (!(a == b)) Q_EMIT viewChanged();
  if (previous.membershipRevision != next.membershipRevision) Q_EMIT membershipRequired();
}

QCoro::Task<WordStudyEntryBloc::LoadResult> WordStudyEntryBloc::loadWords(
    std::shared_ptr<WordStudyRepository> repository, int planId, WordStudyType studyType) {
  LoadResult result;
  result.studyType = studyType;
  std::exception_ptr failure;
  try {
    if (studyType == WordStudyType::newWords)
      result.words = co_await repository->getNewWords(planId);
    else
      result.words = co_await repository->getReviewWords(planId);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    result.words.reset();
    result.errorMessage = wordStudyErrorMessage(failure);
    result.membershipRequired = isWordStudyMembershipRequired(failure);
  }
  co_return result;
}

void WordStudyEntryBloc::applyResult(WordStudyEntryState& state, const LoadResult& result) {
  if (result.studyType == WordStudyType::newWords) {
    state.isLoadingNewWords = false;
    state.newWords = result.words;
    state.newWordsError = result.errorMessage;
  } else {
    state.isLoadingReviewWords = false;
    state.reviewWords = result.words;
    state.reviewWordsError = result.errorMessage;
  }
}

QCoro::Task<> WordStudyEntryBloc::onLoad(const WordStudyEntryLoadEvent&, Emitter<WordStudyEntryState>& emitter) {
  emitter(WordStudyEntryState{});
  auto repository = repository_;
  const int planId = planId_;
  // Both requests run at once; each result is awaited through a shared task.
  SharedTask<LoadResult> newLoad(loadWords(repository, planId, WordStudyType::newWords));
  SharedTask<LoadResult> reviewLoad(loadWords(repository, planId, WordStudyType::reviewWords));
  const LoadResult newResult = co_await newLoad;
  const LoadResult reviewResult = co_await reviewLoad;
  if (emitter.isDone()) co_return;
  WordStudyEntryState next = state();
  if (newResult.membershipRequired || reviewResult.membershipRequired) {
    next.isLoadingNewWords = false;
    next.isLoadingReviewWords = false;
    ++next.membershipRevision;
  } else {
    applyResult(next, newResult);
    applyResult(next, reviewResult);
  }
  emitter(next);
}

QCoro::Task<> WordStudyEntryBloc::onRetry(const WordStudyEntryRetryEvent& event,
                                          Emitter<WordStudyEntryState>& emitter) {
  WordStudyEntryState loading = state();
  if (event.studyType == WordStudyType::newWords) {
    loading.isLoadingNewWords = true;
    loading.newWordsError.reset();
  } else {
    loading.isLoadingReviewWords = true;
    loading.reviewWordsError.reset();
  }
  emitter(loading);
  auto repository = repository_;
  auto load = loadWords(repository, planId_, event.studyType);
  const LoadResult result = co_await std::move(load);
  if (emitter.isDone()) co_return;
  WordStudyEntryState next = state();
  if (result.membershipRequired) {
    next.isLoadingNewWords = false;
    next.isLoadingReviewWords = false;
    ++next.membershipRevision;
  } else {
    applyResult(next, result);
  }
  emitter(next);
}

}  // namespace lk
