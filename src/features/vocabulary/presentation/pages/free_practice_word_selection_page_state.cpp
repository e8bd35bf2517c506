#include "features/vocabulary/presentation/pages/free_practice_word_selection_page_state.h"

#include "features/vocabulary/presentation/widgets/practice_settings_sheets.h"
#include "features/word_detail/presentation/word_detail_sheet.h"
#include "platform/router/router.h"
#include "shared/widgets/error_types.h"
#include "shared/widgets/snack_bar_messenger.h"

#include <QTimer>

namespace lk {

namespace {

// Whether the page's listener reacts to this change.
bool wordSelectionListenerRuns(const FreePracticeWordSelectionState& previous,
                               const FreePracticeWordSelectionLoadedState& next) {
  const auto* prev = std::get_if<FreePracticeWordSelectionLoadedState>(&previous);
  if (!prev) return true;
  return prev->selectedSourceId != next.selectedSourceId || prev->selectedCategory != next.selectedCategory ||
         prev->actionError != next.actionError || prev->previewRevision != next.previewRevision ||
         prev->dictationSettingsRevision != next.dictationSettingsRevision ||
         prev->navigationRevision != next.navigationRevision || prev->membershipRevision != next.membershipRevision;
}

}  // namespace

PracticeSessionRoute practiceSessionRoute(const FreePracticeSessionParams& session,
                                          const std::optional<DictationSettings>& settings) {
  switch (session.mode) {
    case PracticeModeType::listReview:
      return {QStringLiteral("/free-practice-list-review"), QVariant::fromValue(session)};
    case PracticeModeType::dictation:
      return {QStringLiteral("/free-practice-dictation"),
              QVariant::fromValue(FreePracticeDictationParams{session, settings.value_or(DictationSettings{})})};
    case PracticeModeType::portableListening:
      return {QStringLiteral("/free-practice-portable-listening"), QVariant::fromValue(session)};
    case PracticeModeType::followCompare:
      return {QStringLiteral("/free-practice-follow-compare"), QVariant::fromValue(session)};
    case PracticeModeType::enCnChoice:
    case PracticeModeType::cnEnChoice:
    case PracticeModeType::listeningChoice:
      return {QStringLiteral("/free-practice-choice"), QVariant::fromValue(session)};
    case PracticeModeType::spelling:
      break;
  }
  return {QStringLiteral("/free-practice-spelling"), QVariant::fromValue(session)};
}

FreePracticeWordSelectionPageState::FreePracticeWordSelectionPageState(FreePracticeWordSelectionBloc* bloc,
                                                                       QObject* page, Router* router)
    : QObject(page), bloc_(bloc), page_(page), router_(router) {
  if (!bloc_) return;
  previous_ = bloc_->state();
  connect(bloc_, &FreePracticeWordSelectionBloc::stateUpdated, this, &FreePracticeWordSelectionPageState::onState);
  add(FreePracticeWordSelectionLoadEvent{});
}

void FreePracticeWordSelectionPageState::add(FreePracticeWordSelectionEvent event) {
  if (bloc_ && !bloc_->isClosed()) bloc_->add(std::move(event));
}

void FreePracticeWordSelectionPageState::onState() {
  if (!bloc_) return;
  const FreePracticeWordSelectionState previous = std::exchange(previous_, bloc_->state());
  Q_EMIT viewChanged();
  const auto* loaded = std::get_if<FreePracticeWordSelectionLoadedState>(&previous_);
  if (!loaded || !wordSelectionListenerRuns(previous, *loaded)) return;
  // A copy: the events sent while handling change the state again.
  const FreePracticeWordSelectionLoadedState next = *loaded;
  handleState(next);
}

QString FreePracticeWordSelectionPageState::viewKey(const FreePracticeWordSelectionLoadedState& state) {
  if (state.selectedSourceId == WordSelectionSourceId::notebook) return state.selectedSourceId;
  return state.selectedSourceId + QLatin1Char(':') + planWordCategoryId(state.selectedCategory);
}

int FreePracticeWordSelectionPageState::errorTypeFor(const QString& errorCode) {
  if (errorCode == QLatin1String("network_error")) return int(ErrorType::networkError);
  if (errorCode == QLatin1String("timeout")) return int(ErrorType::timeout);
  if (errorCode == QLatin1String("server_error")) return int(ErrorType::serverError);
  if (errorCode == QLatin1String("not_found")) return int(ErrorType::notFound);
  return int(ErrorType::unknown);
}

void FreePracticeWordSelectionPageState::handleState(const FreePracticeWordSelectionLoadedState& state) {
  if (state.membershipRevision != handledMembership_) {
    handledMembership_ = state.membershipRevision;
    if (router_) router_->push(QStringLiteral("/membership-purchase"));
    return;
  }
  const QString key = viewKey(state);
  if (viewKey_ && *viewKey_ != key) Q_EMIT scrollToTop();
  viewKey_ = key;
  if (state.actionError) SnackBarMessenger::instance().show(*state.actionError);
  if (state.previewDetail && state.previewRevision != handledPreview_) {
    handledPreview_ = state.previewRevision;
    if (!state.activeWordBookId)
      SnackBarMessenger::instance().show(QStringLiteral("词书信息缺失，无法查询收藏状态"), 4000);
    else
      openDetail(*state.previewDetail, *state.activeWordBookId);
  }
  if (state.needsInitialDictationSettings && state.dictationSettingsRevision != handledDictation_) {
    handledDictation_ = state.dictationSettingsRevision;
    showInitialDictationSettings();
  }
  if (state.preparedSession && state.navigationRevision != handledNavigation_) {
    handledNavigation_ = state.navigationRevision;
    const PracticeSessionRoute route = practiceSessionRoute(*state.preparedSession, state.dictationSettings);
    add(FreePracticeWordSelectionConsumeNavigationEvent{});
    // After this turn: the replacement removes this page and its controller.
    QPointer<Router> router = router_;
    QPointer<QObject> page = page_;
    QTimer::singleShot(0, [router, page, route] {
      if (router && page && !router->stack().empty() && router->stack().back()->view.data() == page.data())
        router->replace(route.location, route.extra);
    });
  }
}

QCoro::Task<> FreePracticeWordSelectionPageState::openDetail(WordDetail detail, int wordBookId) {
  if (!router_) co_return;
  QPointer<FreePracticeWordSelectionPageState> self(this);
  WordDetailSheetOptions options;
  options.onFavoriteChanged = [self](const QString& word, bool isFavorite) {
    if (self) self->add(FreePracticeWordSelectionFavoriteChangedEvent{word, isFavorite});
  };
  QCoro::Task<void> sheet =
      WordDetailSheet::show(*router_, std::move(detail), WordNotebookSource::wordBook(wordBookId), std::move(options));
  co_await std::move(sheet);
}

QCoro::Task<> FreePracticeWordSelectionPageState::showInitialDictationSettings() {
  if (!router_ || dictationSheetOpen_) co_return;
  QPointer<FreePracticeWordSelectionPageState> self(this);
  dictationSheetOpen_ = true;
  ++dictationSheetsOpened_;
  QCoro::Task<std::optional<DictationSettings>> sheet = DictationSettingsSheet::show(*router_, DictationSettings{2, 4});
  const std::optional<DictationSettings> chosen = co_await std::move(sheet);
  if (!self) co_return;
  self->dictationSheetOpen_ = false;
  if (chosen)
    self->add(FreePracticeWordSelectionSaveInitialDictationSettingsEvent{*chosen});
  else
    self->add(FreePracticeWordSelectionCancelInitialDictationSettingsEvent{});
}

QString FreePracticeWordSelectionPageState::title() const {
  const PracticeModeType mode = bloc_ ? bloc_->params().mode : PracticeModeType::spelling;
  return PracticeMode::forType(mode).label + QStringLiteral(" · 选择单词");
}

QString FreePracticeWordSelectionPageState::bodyKind() const {
  if (!bloc_) return QStringLiteral("skeleton");
  const auto& state = bloc_->state();
  if (std::holds_alternative<FreePracticeWordSelectionErrorState>(state)) return QStringLiteral("error");
  if (std::holds_alternative<FreePracticeWordSelectionEmptyState>(state)) return QStringLiteral("empty");
  if (std::holds_alternative<FreePracticeWordSelectionLoadedState>(state)) return QStringLiteral("loaded");
  return QStringLiteral("skeleton");
}

int FreePracticeWordSelectionPageState::errorType() const {
  const auto* error = bloc_ ? std::get_if<FreePracticeWordSelectionErrorState>(&bloc_->state()) : nullptr;
  return error ? errorTypeFor(error->errorCode) : int(ErrorType::unknown);
}

QString FreePracticeWordSelectionPageState::errorMessage() const {
  const auto* error = bloc_ ? std::get_if<FreePracticeWordSelectionErrorState>(&bloc_->state()) : nullptr;
  return error ? error->message : QString();
}

QVariantList FreePracticeWordSelectionPageState::tabs() const {
  QVariantList out;
  const auto* s = bloc_ ? bloc_->loaded() : nullptr;
  if (!s) return out;
  for (const WordBook& plan : s->plans)
    out << QVariantMap{{QStringLiteral("id"), WordSelectionSourceId::plan(*plan.planId)}, {QStringLiteral("name"), plan.name}};
  if (!s->notebookWords.isEmpty())
    out << QVariantMap{{QStringLiteral("id"), WordSelectionSourceId::notebook}, {QStringLiteral("name"), QStringLiteral("单词本")}};
  return out;
}

QString FreePracticeWordSelectionPageState::selectedSourceId() const {
  const auto* s = bloc_ ? bloc_->loaded() : nullptr;
  return s ? s->selectedSourceId : QString();
}

QVariantList FreePracticeWordSelectionPageState::pills() const {
  QVariantList out;
  const auto* s = bloc_ ? bloc_->loaded() : nullptr;
  if (!s) return out;
  const auto planId = WordSelectionSourceId::planId(s->selectedSourceId);
  if (!planId) return out;
  const auto it = s->planWordLists.find(*planId);
  if (it == s->planWordLists.end()) return out;
  for (PlanWordCategory c : {PlanWordCategory::unlearned, PlanWordCategory::learned, PlanWordCategory::all})
    out << QVariantMap{{QStringLiteral("id"), planWordCategoryId(c)},
                       {QStringLiteral("label"),
                        planWordCategoryTitle(c) + QLatin1Char(' ') + QString::number(it->second.wordsFor(c).size())}};
  return out;
}

QString FreePracticeWordSelectionPageState::selectedCategoryId() const {
  const auto* s = bloc_ ? bloc_->loaded() : nullptr;
  return s ? planWordCategoryId(s->selectedCategory) : QString();
}

QString FreePracticeWordSelectionPageState::listKind() const {
  const auto* s = bloc_ ? bloc_->loaded() : nullptr;
  if (!s) return QString();
  if (s->isLoadingWordSource) return QStringLiteral("skeleton");
  if (s->sourceError) return QStringLiteral("error");
  if (currentSelectionWords(*s).isEmpty()) return QStringLiteral("emptyText");
  const auto planId = WordSelectionSourceId::planId(s->selectedSourceId);
  if (s->selectedCategory == PlanWordCategory::learned && planId && s->planWordLists.contains(*planId))
    return QStringLiteral("grouped");
  return QStringLiteral("flat");
}

QString FreePracticeWordSelectionPageState::sourceError() const {
  const auto* s = bloc_ ? bloc_->loaded() : nullptr;
  return s && s->sourceError ? *s->sourceError : QString();
}

QVariantList FreePracticeWordSelectionPageState::rows() const {
  QVariantList out;
  const auto* s = bloc_ ? bloc_->loaded() : nullptr;
  if (!s) return out;
  const QString kind = listKind();
  const auto wordRow = [s](const QString& word, int index) {
    const WordDetail* detail = findPracticeWordDetail(s->wordDetails, word);
    QString meaning;
    if (detail) {
      meaning = !detail->oneLineChinese.isEmpty() ? detail->oneLineChinese
                : !detail->chinese.isEmpty()      ? detail->chinese
                                                  : QStringLiteral("暂无释义");
    } else {
      meaning = s->resolvedDetailWords.contains(normalizePracticeWord(word)) ? QStringLiteral("暂无释义")
                                                                             : QStringLiteral("点击查看详情");
    }
    return QVariantMap{{QStringLiteral("kind"), QStringLiteral("word")},
                       {QStringLiteral("word"), word},
                       {QStringLiteral("index"), index},
                       {QStringLiteral("selected"), s->selectedWords.contains(word)},
                       {QStringLiteral("phonetic"), detail ? detail->phonetic : QString()},
                       {QStringLiteral("meaning"), meaning},
                       {QStringLiteral("hasDetail"), detail != nullptr},
                       {QStringLiteral("pending"), s->pendingPreviewWord == word}};
  };
  if (kind == QLatin1String("flat")) {
    const QStringList words = currentSelectionWords(*s);
    for (int i = 0; i < words.size(); ++i) out << wordRow(words.at(i), i);
  } else if (kind == QLatin1String("grouped")) {
    const PlanWordList& list = s->planWordLists.at(*WordSelectionSourceId::planId(s->selectedSourceId));
    int index = 0;
    for (int g = 0; g < int(list.learnedGroups.size()); ++g) {
      const LearnedWordGroup& group = list.learnedGroups[std::size_t(g)];
      const QString id = QStringLiteral("%1:%2:%3").arg(list.planId).arg(group.studyDate).arg(g);
      const bool collapsed = s->collapsedGroupIds.contains(id);
      out << QVariantMap{{QStringLiteral("kind"), QStringLiteral("date")},
                         {QStringLiteral("groupId"), id},
                         {QStringLiteral("date"), group.studyDate.isEmpty() ? QStringLiteral("日期未知") : group.studyDate},
                         {QStringLiteral("collapsed"), collapsed}};
      for (const QString& word : group.words) {
        if (!collapsed) out << wordRow(word, index);
        ++index;
      }
    }
  }
  return out;
}

int FreePracticeWordSelectionPageState::selectedCount() const {
  const auto* s = bloc_ ? bloc_->loaded() : nullptr;
  return s ? int(s->selectedWords.size()) : 0;
}

bool FreePracticeWordSelectionPageState::startEnabled() const {
  const auto* s = bloc_ ? bloc_->loaded() : nullptr;
  return s && !s->selectedWords.isEmpty() && !s->isPreparingSession && !s->needsInitialDictationSettings;
}

bool FreePracticeWordSelectionPageState::preparing() const {
  const auto* s = bloc_ ? bloc_->loaded() : nullptr;
  return s && s->isPreparingSession;
}

bool FreePracticeWordSelectionPageState::checkBoxesEnabled() const {
  const auto* s = bloc_ ? bloc_->loaded() : nullptr;
  return s && !s->isPreparingSession && !s->needsInitialDictationSettings;
}

void FreePracticeWordSelectionPageState::retryLoad() { add(FreePracticeWordSelectionLoadEvent{}); }
void FreePracticeWordSelectionPageState::selectSource(const QString& sourceId) {
  add(FreePracticeWordSelectionSelectSourceEvent{sourceId});
}
void FreePracticeWordSelectionPageState::selectCategory(const QString& categoryId) {
  if (const auto category = planWordCategoryFromId(categoryId))
    add(FreePracticeWordSelectionSelectCategoryEvent{*category});
}
void FreePracticeWordSelectionPageState::retrySource() { add(FreePracticeWordSelectionRetryCurrentSourceEvent{}); }
void FreePracticeWordSelectionPageState::toggleWord(const QString& word) {
  add(FreePracticeWordSelectionToggleWordEvent{word});
}
void FreePracticeWordSelectionPageState::showDetail(const QString& word) {
  add(FreePracticeWordSelectionShowDetailEvent{word});
}
void FreePracticeWordSelectionPageState::toggleGroup(const QString& groupId) {
  add(FreePracticeWordSelectionToggleGroupEvent{groupId});
}
void FreePracticeWordSelectionPageState::startLearning() { add(FreePracticeWordSelectionStartLearningEvent{}); }
void FreePracticeWordSelectionPageState::back() {
  if (router_ && page_) router_->popPage(page_.data());
}

}  // namespace lk
