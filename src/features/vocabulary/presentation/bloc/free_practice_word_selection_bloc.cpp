#include "features/vocabulary/presentation/bloc/free_practice_word_selection_bloc.h"

#include "features/vocabulary/presentation/utils/word_study_error_message.h"
#include "features/word_detail/domain/errors/word_detail_exception.h"

#include <QRandomGenerator>

#include <algorithm>
#include <random>

namespace lk {

QString WordSelectionSourceId::plan(int planId) { return QStringLiteral("plan:") + QString::number(planId); }

std::optional<int> WordSelectionSourceId::planId(const QString& sourceId) {
  static const QString prefix = QStringLiteral("plan:");
  if (!sourceId.startsWith(prefix)) return std::nullopt;
  bool ok = false;
  const int id = sourceId.mid(prefix.size()).toInt(&ok);
  if (!ok) return std::nullopt;
  return id;
}

QString planWordCategoryId(PlanWordCategory category) {
  switch (category) {
    case PlanWordCategory::unlearned:
      return QStringLiteral("unlearned");
    case PlanWordCategory::learned:
      return QStringLiteral("learned");
    case PlanWordCategory::all:
      return QStringLiteral("all");
  }
  return QString();
}

std::optional<PlanWordCategory> planWordCategoryFromId(const QString& id) {
  for (PlanWordCategory c : {PlanWordCategory::unlearned, PlanWordCategory::learned, PlanWordCategory::all})
    if (planWordCategoryId(c) == id) return c;
  return std::nullopt;
}

void putWordDetail(WordDetailMap& details, const QString& word, const WordDetail& detail) {
  for (auto& [key, value] : details) {
    if (key == word) {
      value = detail;
      return;
    }
  }
  details.emplace_back(word, detail);
}

const WordDetail* findPracticeWordDetail(const WordDetailMap& details, const QString& word) {
  const QString key = normalizePracticeWord(word);
  for (const auto& [entryKey, detail] : details)
    if (normalizePracticeWord(entryKey) == key || normalizePracticeWord(detail.word) == key) return &detail;
  return nullptr;
}

QStringList currentSelectionWords(const FreePracticeWordSelectionLoadedState& state) {
  if (state.selectedSourceId == WordSelectionSourceId::notebook) return state.notebookWords;
  const auto planId = WordSelectionSourceId::planId(state.selectedSourceId);
  if (!planId) return {};
  const auto it = state.planWordLists.find(*planId);
  if (it == state.planWordLists.end()) return {};
  return it->second.wordsFor(state.selectedCategory);
}

QString practiceDetailErrorMessage(const std::exception_ptr& error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const WordDetailException& e) {
    if (!e.message().isEmpty()) return e.message();
  } catch (...) {
  }
  return wordStudyErrorMessage(error);
}

FreePracticeWordSelectionBloc::FreePracticeWordSelectionBloc(
    std::shared_ptr<WordStudyRepository> studyRepository, std::shared_ptr<WordSelectionRepository> selectionRepository,
    std::shared_ptr<WordDetailRepository> detailRepository, FreePracticeWordSelectionParams params,
    std::shared_ptr<DictationSettingsRepository> dictationSettingsRepository, RandomIndex random, QObject* parent)
    : QObject(parent),
      Bloc(FreePracticeWordSelectionInitialState{}),
      study_(std::move(studyRepository)),
      selection_(std::move(selectionRepository)),
      details_(std::move(detailRepository)),
      params_(params),
      dictationSettings_(std::move(dictationSettingsRepository)),
      random_(std::move(random)) {
  if (!random_) {
    auto engine = std::make_shared<std::mt19937>(QRandomGenerator::global()->generate());
    random_ = [engine](std::size_t bound) { return std::uniform_int_distribution<std::size_t>(0, bound - 1)(*engine); };
  }
  on<FreePracticeWordSelectionLoadEvent>(&FreePracticeWordSelectionBloc::onLoad);
  on<FreePracticeWordSelectionSelectSourceEvent>(&FreePracticeWordSelectionBloc::onSelectSource);
  on<FreePracticeWordSelectionSelectCategoryEvent>(&FreePracticeWordSelectionBloc::onSelectCategory);
  on<FreePracticeWordSelectionRetryCurrentSourceEvent>(&FreePracticeWordSelectionBloc::onRetryCurrentSource);
  on<FreePracticeWordSelectionToggleWordEvent>(&FreePracticeWordSelectionBloc::onToggleWord);
  on<FreePracticeWordSelectionFavoriteChangedEvent>(&FreePracticeWordSelectionBloc::onFavoriteChanged);
  on<FreePracticeWordSelectionToggleGroupEvent>(&FreePracticeWordSelectionBloc::onToggleGroup);
  on<FreePracticeWordSelectionShowDetailEvent>(&FreePracticeWordSelectionBloc::onShowDetail);
  on<FreePracticeWordSelectionStartLearningEvent>(&FreePracticeWordSelectionBloc::onStartLearning);
  on<FreePracticeWordSelectionSaveInitialDictationSettingsEvent>(
      &FreePracticeWordSelectionBloc::onSaveInitialDictationSettings);
  on<FreePracticeWordSelectionCancelInitialDictationSettingsEvent>(
      &FreePracticeWordSelectionBloc::onCancelInitialDictationSettings);
  on<FreePracticeWordSelectionConsumeNavigationEvent>(&FreePracticeWordSelectionBloc::onConsumeNavigation);
}

void FreePracticeWordSelectionBloc::updateLoaded(Emit& emitter, const Change& change) {
  const auto* current = loaded();
  if (!current || emitter.isDone()) return;
  FreePracticeWordSelectionLoadedState next = *current;
  change(next);
  emitter(std::move(next));
}

std::optional<int> FreePracticeWordSelectionBloc::wordBookIdForSource(const FreePracticeWordSelectionLoadedState& state,
                                                                      const QString& sourceId) const {
  const auto bookOfPlan = [&](std::optional<int> planId) -> std::optional<int> {
    if (!planId) return std::nullopt;
    for (const WordBook& plan : state.plans)
      if (plan.planId == planId) return plan.id;
    return std::nullopt;
  };
  if (const auto planId = WordSelectionSourceId::planId(sourceId)) return bookOfPlan(planId);
  if (sourceId == WordSelectionSourceId::notebook) {
    if (const auto initial = bookOfPlan(params_.initialPlanId)) return initial;
    if (!state.plans.empty()) return state.plans.front().id;
  }
  return std::nullopt;
}

bool FreePracticeWordSelectionBloc::sourceExists(const FreePracticeWordSelectionLoadedState& state,
                                                 const QString& sourceId) {
  if (sourceId == WordSelectionSourceId::notebook) return !state.notebookWords.isEmpty();
  const auto planId = WordSelectionSourceId::planId(sourceId);
  if (!planId) return false;
  for (const WordBook& plan : state.plans)
    if (plan.planId == planId) return true;
  return false;
}

QCoro::Task<> FreePracticeWordSelectionBloc::onLoad(const FreePracticeWordSelectionLoadEvent&, Emit& emitter) {
  emitter(FreePracticeWordSelectionLoadingState{});
  const auto study = study_;
  const auto selection = selection_;
  // Both requests run at once; the plans are awaited first.
  auto plansTask = study->getPlans();
  auto notebookTask = selection->getNotebookWords();
  std::exception_ptr failure;
  std::vector<WordBook> allPlans;
  NotebookWordList notebook;
  try {
    allPlans = co_await std::move(plansTask);
  } catch (...) {
    failure = std::current_exception();
  }
  try {
    notebook = co_await std::move(notebookTask);
  } catch (...) {
    if (!failure) failure = std::current_exception();
  }
  if (emitter.isDone()) co_return;
  if (failure) {
    emitter(FreePracticeWordSelectionErrorState{wordStudyErrorMessage(failure), wordStudyErrorCode(failure)});
    co_return;
  }
  FreePracticeWordSelectionLoadedState next;
  // A plan without a usable plan id cannot be a word source.
  for (const WordBook& plan : allPlans)
    if (plan.planId && *plan.planId != 0) next.plans.push_back(plan);
  next.notebookWords = notebook.words;
  if (next.plans.empty() && next.notebookWords.isEmpty()) {
    emitter(FreePracticeWordSelectionEmptyState{});
    co_return;
  }
  QString source;
  if (params_.initialPlanId) {
    for (const WordBook& plan : next.plans)
      if (plan.planId == params_.initialPlanId) source = WordSelectionSourceId::plan(*params_.initialPlanId);
  }
  if (source.isEmpty())
    source = next.plans.empty() ? WordSelectionSourceId::notebook : WordSelectionSourceId::plan(*next.plans.front().planId);
  next.selectedSourceId = source;
  next.activeWordBookId = wordBookIdForSource(next, source);
  emitter(next);
  if (WordSelectionSourceId::planId(source)) co_await loadPlanWords(source, emitter);
}

QCoro::Task<> FreePracticeWordSelectionBloc::loadPlanWords(QString sourceId, Emit& emitter) {
  const auto planId = WordSelectionSourceId::planId(sourceId);
  if (!planId || !loaded()) co_return;
  const int request = ++wordListRequest_;
  updateLoaded(emitter, [](auto& s) {
    s.isLoadingWordSource = true;
    s.sourceError.reset();
  });
  const auto selection = selection_;
  std::optional<PlanWordList> list;
  std::exception_ptr failure;
  try {
    list = co_await selection->getPlanWords(*planId);
  } catch (...) {
    failure = std::current_exception();
  }
  if (emitter.isDone() || request != wordListRequest_) co_return;
  const auto* current = loaded();
  if (!current || current->selectedSourceId != sourceId) co_return;
  if (list) {
    updateLoaded(emitter, [&](auto& s) {
      s.planWordLists[*planId] = *list;
      s.isLoadingWordSource = false;
    });
    co_return;
  }
  const bool membership = isWordStudyMembershipRequired(failure);
  const QString message = wordStudyErrorMessage(failure);
  updateLoaded(emitter, [&](auto& s) {
    s.isLoadingWordSource = false;
    s.sourceError = message;
    if (membership) ++s.membershipRevision;
  });
}

QCoro::Task<> FreePracticeWordSelectionBloc::onSelectSource(const FreePracticeWordSelectionSelectSourceEvent& event,
                                                            Emit& emitter) {
  const auto* s = loaded();
  if (!s || event.sourceId == s->selectedSourceId || !sourceExists(*s, event.sourceId)) co_return;
  std::optional<int> wordBook = s->activeWordBookId;
  if (event.sourceId != WordSelectionSourceId::notebook)
    if (const auto book = wordBookIdForSource(*s, event.sourceId)) wordBook = book;
  const QString sourceId = event.sourceId;
  updateLoaded(emitter, [&](auto& next) {
    next.selectedSourceId = sourceId;
    next.activeWordBookId = wordBook;
    next.selectedCategory = PlanWordCategory::unlearned;
    next.selectedWords.clear();
    next.sourceError.reset();
    next.actionError.reset();
    next.isLoadingWordSource = false;
  });
  const auto planId = WordSelectionSourceId::planId(sourceId);
  if (planId && loaded() && !loaded()->planWordLists.contains(*planId)) co_await loadPlanWords(sourceId, emitter);
}

QCoro::Task<> FreePracticeWordSelectionBloc::onSelectCategory(const FreePracticeWordSelectionSelectCategoryEvent& event,
                                                              Emit& emitter) {
  const auto* s = loaded();
  if (!s || s->selectedSourceId == WordSelectionSourceId::notebook || s->selectedCategory == event.category) co_return;
  updateLoaded(emitter, [&](auto& next) {
    next.selectedCategory = event.category;
    next.actionError.reset();
  });
}

QCoro::Task<> FreePracticeWordSelectionBloc::onRetryCurrentSource(const FreePracticeWordSelectionRetryCurrentSourceEvent&,
                                                                  Emit& emitter) {
  const auto* s = loaded();
  if (!s || s->selectedSourceId == WordSelectionSourceId::notebook) co_return;
  co_await loadPlanWords(s->selectedSourceId, emitter);
}

QCoro::Task<> FreePracticeWordSelectionBloc::onToggleWord(const FreePracticeWordSelectionToggleWordEvent& event,
                                                          Emit& emitter) {
  const auto* s = loaded();
  if (!s || s->isPreparingSession || s->needsInitialDictationSettings) co_return;
  updateLoaded(emitter, [&](auto& next) {
    if (!next.selectedWords.removeOne(event.word)) next.selectedWords.push_back(event.word);
    next.actionError.reset();
  });
}

QCoro::Task<> FreePracticeWordSelectionBloc::onFavoriteChanged(const FreePracticeWordSelectionFavoriteChangedEvent& event,
                                                               Emit& emitter) {
  const auto* s = loaded();
  if (!s) co_return;
  const QString key = normalizePracticeWord(event.word);
  if (key.isEmpty()) co_return;
  const auto matches = [&key](const QString& word) { return normalizePracticeWord(word) == key; };
  QStringList notebook = s->notebookWords;
  QStringList selected = s->selectedWords;
  if (!event.isFavorite) {
    notebook.removeIf(matches);
    if (s->selectedSourceId == WordSelectionSourceId::notebook) selected.removeIf(matches);
  } else if (std::none_of(notebook.cbegin(), notebook.cend(), matches)) {
    notebook.prepend(key);
  }
  QString source = s->selectedSourceId;
  std::optional<int> wordBook = s->activeWordBookId;
  PlanWordCategory category = s->selectedCategory;
  if (source == WordSelectionSourceId::notebook && notebook.isEmpty()) {
    // The notebook is gone as a source: fall back to a plan, or to none.
    std::optional<int> fallback;
    for (const WordBook& plan : s->plans) {
      if (plan.id == s->activeWordBookId && plan.planId) {
        fallback = plan.planId;
        break;
      }
    }
    if (!fallback) {
      for (const WordBook& plan : s->plans) {
        if (plan.planId) {
          fallback = plan.planId;
          break;
        }
      }
    }
    source = fallback ? WordSelectionSourceId::plan(*fallback) : QString();
    if (const auto book = wordBookIdForSource(*s, source)) wordBook = book;
    category = PlanWordCategory::unlearned;
  }
  const bool sourceChanged = source != s->selectedSourceId;
  updateLoaded(emitter, [&](auto& next) {
    next.notebookWords = notebook;
    next.selectedWords = selected;
    next.selectedSourceId = source;
    next.activeWordBookId = wordBook;
    next.selectedCategory = category;
    next.sourceError.reset();
    next.actionError.reset();
  });
  const auto planId = WordSelectionSourceId::planId(source);
  if (sourceChanged && planId && loaded() && !loaded()->planWordLists.contains(*planId))
    co_await loadPlanWords(source, emitter);
}

QCoro::Task<> FreePracticeWordSelectionBloc::onToggleGroup(const FreePracticeWordSelectionToggleGroupEvent& event,
                                                           Emit& emitter) {
  if (!loaded()) co_return;
  updateLoaded(emitter, [&](auto& next) {
    if (!next.collapsedGroupIds.remove(event.groupId)) next.collapsedGroupIds.insert(event.groupId);
  });
}

QCoro::Task<> FreePracticeWordSelectionBloc::onShowDetail(const FreePracticeWordSelectionShowDetailEvent& event,
                                                          Emit& emitter) {
  const auto* s = loaded();
  if (!s) co_return;
  const QString word = event.word;
  if (const WordDetail* known = findPracticeWordDetail(s->wordDetails, word)) {
    const WordDetail detail = *known;
    updateLoaded(emitter, [&](auto& next) {
      next.previewDetail = detail;
      ++next.previewRevision;
      next.pendingPreviewWord.reset();
      next.actionError.reset();
    });
    co_return;
  }
  const int request = ++detailRequest_;
  updateLoaded(emitter, [&](auto& next) {
    next.pendingPreviewWord = word;
    next.actionError.reset();
  });
  const auto details = details_;
  WordDetailMap answer;
  std::exception_ptr failure;
  const QStringList asked{word};  // named: no braced temporary inside co_await (g++ 12)
  try {
    answer = co_await details->getDetails(asked);
  } catch (...) {
    failure = std::current_exception();
  }
  if (emitter.isDone() || request != detailRequest_ || !loaded()) co_return;
  if (failure) {
    const QString message = practiceDetailErrorMessage(failure);
    updateLoaded(emitter, [&](auto& next) {
      next.pendingPreviewWord.reset();
      next.actionError = message;
    });
    co_return;
  }
  std::optional<WordDetail> found;
  if (const WordDetail* match = findPracticeWordDetail(answer, word)) {
    found = *match;
    found->word = word;
  }
  updateLoaded(emitter, [&](auto& next) {
    for (const auto& [key, detail] : answer) putWordDetail(next.wordDetails, key, detail);
    if (found) putWordDetail(next.wordDetails, word, *found);
    next.resolvedDetailWords.insert(normalizePracticeWord(word));
    next.pendingPreviewWord.reset();
    if (found) {
      next.previewDetail = found;
      ++next.previewRevision;
    } else {
      next.actionError = QStringLiteral("暂无该单词详情");
    }
  });
}

}  // namespace lk
