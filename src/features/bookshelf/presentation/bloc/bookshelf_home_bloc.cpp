#include "features/bookshelf/presentation/bloc/bookshelf_home_bloc.h"

#include "features/bookshelf/data/repositories/bookshelf_home_config_repository_impl.h"
#include "features/bookshelf/domain/exceptions/bookshelf_category_unavailable_exception.h"
#include "features/bookshelf/presentation/book_view_data.h"

#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>
#include <set>

namespace lk {

namespace {

Q_LOGGING_CATEGORY(lcBookshelfHome, "lk.bookshelf.home")

constexpr char kHomeClosedText[] = "BookshelfHomeBloc is closed";
constexpr char kHomeClosedDuringRefreshText[] = "BookshelfHomeBloc closed during refresh";

std::size_t homeDisplayLimit(const BookshelfHomeSection& section) {
  return static_cast<std::size_t>(std::clamp<qint64>(section.displayLimit, 1, 10));
}

bool homeSameSource(const BookshelfHomeSection& a, const BookshelfHomeSection& b) {
  return a.enabled && b.enabled && a.dataSourceType == b.dataSourceType && a.resourceType == b.resourceType &&
         a.subCategoryCode == b.subCategoryCode;
}

// The state a section shows while it reloads, made from its earlier state.
BookshelfSectionState homeRefreshing(const std::optional<BookshelfSectionState>& earlier,
                                     const BookshelfHomeSection& section) {
  if (!earlier || earlier->status == BookshelfSectionStatus::loading) return BookshelfSectionState::loading();
  BookshelfSectionState next;
  next.status = earlier->status;
  const std::size_t limit = std::min(homeDisplayLimit(section), earlier->items.size());
  next.items.assign(earlier->items.begin(), earlier->items.begin() + static_cast<std::ptrdiff_t>(limit));
  next.isRefreshing = true;
  next.refreshFailed = false;
  return next;
}

std::optional<BookshelfSectionState> homeSectionOf(const BookshelfHomeState& state, const QString& key) {
  const auto it = state.sections.find(key);
  if (it == state.sections.end()) return std::nullopt;
  return it->second;
}

const BookshelfHomeSection* homeConfiguredSection(const BookshelfHomeState& state, const QString& key) {
  if (!state.config) return nullptr;
  for (const auto& section : state.config->sections.items) {
    if (section.sectionKey == key) return &section;
  }
  return nullptr;
}

bool homeRegionFailed(BookshelfConfigStatus status) {
  return status == BookshelfConfigStatus::invalid || status == BookshelfConfigStatus::unavailable ||
         status == BookshelfConfigStatus::networkError;
}

bool homeSectionsAccepted(const BookshelfHomeState& state) {
  return state.config && state.config->sections.acceptedStatus == BookshelfConfigStatus::enabled;
}

QVariant homeOptionalText(const std::optional<QString>& value) { return value ? QVariant(*value) : QVariant(); }

}  // namespace

struct BookshelfHomeBloc::StateWaiter {
  std::function<bool(const BookshelfHomeState&)> predicate;
  std::optional<BookshelfHomeState> value;
  bool ended = false;
  std::coroutine_handle<> handle;

  void finish() {
    if (!handle) return;
    const std::coroutine_handle<> waiting = std::exchange(handle, {});
    QTimer::singleShot(0, [waiting] { waiting.resume(); });
  }
};

BookshelfHomeBloc::BookshelfHomeBloc(std::shared_ptr<BookshelfHomeConfigRepository> configRepository,
                                     std::shared_ptr<GetBookshelfCategoryPage> categoryPage,
                                     std::shared_ptr<MyBookshelfRepository> shelfRepository, QObject* parent)
    : BookshelfHomeBloc(std::move(configRepository), std::move(categoryPage), std::move(shelfRepository), {},
                        parent) {}

BookshelfHomeBloc::BookshelfHomeBloc(std::shared_ptr<BookshelfHomeConfigRepository> configRepository,
                                     std::shared_ptr<GetBookshelfCategoryPage> categoryPage,
                                     std::shared_ptr<MyBookshelfRepository> shelfRepository,
                                     Dependencies dependencies, QObject* parent)
    : QObject(parent),
      Bloc(BookshelfHomeState{}),
      configRepository_(std::move(configRepository)),
      categoryPage_(std::move(categoryPage)),
      shelfRepository_(std::move(shelfRepository)),
      deps_(std::move(dependencies)) {
  if (!deps_.recovery) deps_.recovery = std::make_shared<BookshelfRecoveryService>();
  if (!deps_.readScope) deps_.readScope = &BookshelfHomeConfigRepositoryImpl::readCurrentScope;
  on<BookshelfHomeLoadEvent>(&BookshelfHomeBloc::onLoad);
  on<BookshelfHomeRetrySectionEvent>(&BookshelfHomeBloc::onRetrySection);
  on<BookshelfHomeRefreshShelfEvent>(&BookshelfHomeBloc::onRefreshShelf);
}

BookshelfHomeBloc::~BookshelfHomeBloc() {
  Bloc::close();
  endStateStream();
}

void BookshelfHomeBloc::close() {
  Bloc::close();
  endStateStream();
}

void BookshelfHomeBloc::endStateStream() {
  for (const auto& waiter : std::exchange(waiters_, {})) {
    waiter->ended = true;
    waiter->finish();
  }
  for (const auto& weak : std::exchange(refreshCompletions_, {})) {
    if (const auto completion = weak.lock()) completion->complete(false);
  }
}

// --- load -------------------------------------------------------------------

QCoro::Task<> BookshelfHomeBloc::onLoad(const BookshelfHomeLoadEvent& event, Emitter<BookshelfHomeState>& emitter) {
  // The event's completer is completed however the handling ends.
  struct CompleteOnExit {
    std::shared_ptr<BookshelfHomeLoadCompletion> completer;
    ~CompleteOnExit() {
      if (completer) completer->complete();
    }
  } completeOnExit{event.completer};

  if (event.sessionChanged && recovering_) {
    // The running recovery reads the new scope when it reaches its reload.
    emitter(BookshelfHomeState::emptyLoading());
    co_return;
  }
  if (event.recover) {
    recovering_ = true;
    emitter(BookshelfHomeState::emptyLoading());
    const std::shared_ptr<BookshelfRecoveryService> recovery = deps_.recovery;
    const bool sessionChanged = event.sessionChanged;
    BookshelfRecoveryService::Step reload = [this, sessionChanged, &emitter]() -> QCoro::Task<void> {
      if (emitter.isDone()) co_return;
      recovering_ = false;
      QCoro::Task<> load = loadData(sessionChanged, /*saveGlobalConfig=*/true, emitter);
      co_await std::move(load);
    };
    std::exception_ptr failure;
    try {
      co_await recovery->recover(reload, /*pageSavesGlobalConfig=*/true);
    } catch (...) {
      failure = std::current_exception();
    }
    if (!emitter.isDone()) recovering_ = false;
    if (failure) std::rethrow_exception(failure);
    co_return;
  }
  const bool saveGlobalConfig = event.sessionChanged && recoveryRefresh_ != nullptr;
  QCoro::Task<> load = loadData(event.sessionChanged, saveGlobalConfig, emitter);
  co_await std::move(load);
}

QCoro::Task<> BookshelfHomeBloc::loadData(bool sessionChanged, bool saveGlobalConfig,
                                          Emitter<BookshelfHomeState>& emitter) {
  const int generation = ++generation_;
  sectionCounters_.clear();
  categoryPage_->clear();

  const BookshelfHomeState before = state();
  BookshelfHomeState loading = sessionChanged ? BookshelfHomeState::emptyLoading() : before;
  loading.isLoading = true;
  emitter(loading);

  const ScopeReader readScope = deps_.readScope;
  const std::shared_ptr<BookshelfHomeConfigRepository> repository = configRepository_;
  std::exception_ptr failure;
  try {
    const BookshelfConfigScope scope = co_await readScope();
    if (emitter.isDone() || generation_ != generation) co_return;

    const std::optional<BookshelfConfigScope> shownScope =
        loading.config ? std::optional(loading.config->scope) : std::nullopt;
    if (sessionChanged || !scope.reviewMode || shownScope != scope) {
      emitter(BookshelfHomeState::emptyLoading());
    }

    QCoro::Task<BookshelfHomeConfigResult> loadConfig = repository->load(scope, saveGlobalConfig);
    const BookshelfHomeConfigResult config = co_await std::move(loadConfig);
    if (emitter.isDone() || generation_ != generation) co_return;

    const bool carryOver = !sessionChanged && config.scope.reviewMode.has_value() && shownScope &&
                           *shownScope == config.scope;
    std::vector<BookshelfHomeSection> shown;
    if (config.sections.acceptedStatus == BookshelfConfigStatus::enabled) {
      for (const auto& section : config.sections.items) {
        if (section.enabled) shown.push_back(section);
      }
    }

    BookshelfHomeState next;
    next.isLoading = false;
    next.hasConfigError = homeRegionFailed(config.entries.status) || homeRegionFailed(config.sections.status);
    next.config = config;
    for (const auto& section : shown) {
      if (section.isWordBookCategories()) {
        next.sections[section.sectionKey] = BookshelfSectionState::readyEmpty();
        continue;
      }
      const BookshelfHomeSection* earlier =
          carryOver ? homeConfiguredSection(loading, section.sectionKey) : nullptr;
      if (earlier && homeSameSource(*earlier, section)) {
        next.sections[section.sectionKey] = homeRefreshing(homeSectionOf(loading, section.sectionKey), section);
      } else {
        next.sections[section.sectionKey] = BookshelfSectionState::loading();
      }
    }
    emitter(next);
    QCoro::Task<> sections = loadSections(shown, generation, emitter);
    co_await std::move(sections);
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }

  // The load failed (also when the scope changed under it).
  if (emitter.isDone() || generation_ != generation) co_return;
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    qCWarning(lcBookshelfHome) << "home load failed:" << e.what();
  } catch (...) {
    qCWarning(lcBookshelfHome) << "home load failed";
  }
  bool keep = false;
  if (!sessionChanged) {
    try {
      const BookshelfConfigScope current = co_await readScope();
      if (emitter.isDone() || generation_ != generation) co_return;
      keep = current.reviewMode.has_value() && state().config && state().config->scope == current;
    } catch (...) {
      keep = false;
    }
  }
  if (emitter.isDone() || generation_ != generation) co_return;
  BookshelfHomeState failed;
  failed.isLoading = false;
  failed.hasConfigError = true;
  if (keep) {
    failed.config = state().config;
    for (const auto& [key, section] : state().sections) {
      BookshelfSectionState copy = section;
      if (copy.status == BookshelfSectionStatus::loading) copy.status = BookshelfSectionStatus::error;
      copy.isRefreshing = false;
      failed.sections[key] = copy;
    }
  }
  emitter(failed);
}

// --- sections ---------------------------------------------------------------

QCoro::Task<> BookshelfHomeBloc::loadSections(std::vector<BookshelfHomeSection> sections, int generation,
                                              Emitter<BookshelfHomeState>& emitter) {
  std::vector<QCoro::Task<>> running;
  running.reserve(sections.size());
  for (const auto& section : sections) running.push_back(loadSection(section, generation, emitter));
  for (auto& task : running) co_await std::move(task);
}

bool BookshelfHomeBloc::sectionIsCurrent(const BookshelfHomeSection& section, int generation, int counter) const {
  if (generation_ != generation || sectionCounters_.value(section.sectionKey) != counter) {
    return false;
  }
  if (!homeSectionsAccepted(state())) return false;
  const BookshelfHomeSection* shown = homeConfiguredSection(state(), section.sectionKey);
  return shown != nullptr && homeSameSource(*shown, section);
}

void BookshelfHomeBloc::applySection(const QString& key, BookshelfSectionState sectionState,
                                     Emitter<BookshelfHomeState>& emitter) {
  BookshelfHomeState next = state();
  next.sections[key] = std::move(sectionState);
  emitter(next);
}

QCoro::Task<> BookshelfHomeBloc::loadSection(BookshelfHomeSection section, int generation,
                                             Emitter<BookshelfHomeState>& emitter) {
  if (section.isWordBookCategories() || !section.enabled) co_return;
  const int counter = sectionCounters_.value(section.sectionKey) + 1;
  sectionCounters_[section.sectionKey] = counter;
  const QString key = section.sectionKey;

  const std::optional<BookshelfSectionState> earlier = homeSectionOf(state(), key);
  if (!emitter.isDone() && sectionIsCurrent(section, generation, counter)) {
    applySection(key, homeRefreshing(earlier, section), emitter);
  }

  std::vector<Book> books;
  std::optional<BookshelfSectionStatus> failedWith;
  if (section.isMyBookshelf()) {
    const std::shared_ptr<MyBookshelfRepository> shelf = shelfRepository_;
    try {
      const auto page = co_await shelf->getList(1, kSectionPageSize);
      books = page.first;
    } catch (...) {
      failedWith = BookshelfSectionStatus::error;
    }
  } else if (section.isCategory() && section.resourceType) {
    const std::shared_ptr<GetBookshelfCategoryPage> categoryPage = categoryPage_;
    const QString resourceType = *section.resourceType;
    const std::optional<QString> code = section.subCategoryCode;
    try {
      QCoro::Task<CategoryDetailResult> call = categoryPage->call(1, kSectionPageSize, resourceType, code);
      const CategoryDetailResult page = co_await std::move(call);
      books = page.books;
    } catch (const BookshelfCategoryUnavailableException&) {
      failedWith = BookshelfSectionStatus::unavailable;
    } catch (...) {
      failedWith = BookshelfSectionStatus::error;
    }
  } else {
    failedWith = BookshelfSectionStatus::unavailable;
  }
  // The emitter first: a member call on a controller destroyed meanwhile is
  // already undefined, whatever the member would test.
  if (emitter.isDone() || !sectionIsCurrent(section, generation, counter)) co_return;

  if (failedWith) {
    if (earlier && earlier->status == BookshelfSectionStatus::ready) {
      applySection(key, {BookshelfSectionStatus::ready, earlier->items, false, true}, emitter);
    } else {
      applySection(key, {*failedWith, {}, false, false}, emitter);
    }
    co_return;
  }
  std::set<QString> seen;
  std::vector<Book> unique;
  for (const Book& book : books) {
    if (!seen.insert(book.resourceType + QLatin1Char(':') + QString::number(book.id)).second) continue;
    unique.push_back(book);
    if (unique.size() >= homeDisplayLimit(section)) break;
  }
  applySection(key, {BookshelfSectionStatus::ready, std::move(unique), false, false}, emitter);
}

QCoro::Task<> BookshelfHomeBloc::onRefreshShelf(const BookshelfHomeRefreshShelfEvent&,
                                                Emitter<BookshelfHomeState>& emitter) {
  if (state().isLoading || !homeSectionsAccepted(state())) co_return;
  std::vector<BookshelfHomeSection> shelves;
  for (const auto& section : state().config->sections.items) {
    if (section.isMyBookshelf()) shelves.push_back(section);
  }
  QCoro::Task<> load = loadSections(shelves, generation_, emitter);
  co_await std::move(load);
}

QCoro::Task<> BookshelfHomeBloc::onRetrySection(const BookshelfHomeRetrySectionEvent& event,
                                                Emitter<BookshelfHomeState>& emitter) {
  if (state().isLoading || !homeSectionsAccepted(state())) co_return;
  const BookshelfHomeSection* found = homeConfiguredSection(state(), event.sectionKey);
  if (found == nullptr) co_return;
  const BookshelfHomeSection section = *found;
  if (section.resourceType) categoryPage_->forgetDirectory(*section.resourceType);
  QCoro::Task<> load = loadSection(section, generation_, emitter);
  co_await std::move(load);
}

// --- refresh ----------------------------------------------------------------

QCoro::Task<BookshelfHomeState> BookshelfHomeBloc::nextState(std::function<bool(const BookshelfHomeState&)> predicate) {
  if (isClosed()) throw BookshelfHomeStateError(kHomeClosedDuringRefreshText);
  auto waiter = std::make_shared<StateWaiter>();
  waiter->predicate = std::move(predicate);
  waiters_.push_back(waiter);
  struct Awaiter {
    std::shared_ptr<StateWaiter> waiter;
    bool await_ready() const noexcept { return waiter->value.has_value() || waiter->ended; }
    void await_suspend(std::coroutine_handle<> handle) { waiter->handle = handle; }
    void await_resume() const noexcept {}
  };
  Awaiter awaiter{waiter};
  co_await awaiter;
  if (!waiter->value) throw BookshelfHomeStateError(kHomeClosedDuringRefreshText);
  BookshelfHomeState result = *waiter->value;
  co_return result;
}

QCoro::Task<BookshelfHomeState> BookshelfHomeBloc::settledState() {
  if (!state().isBusy()) {
    BookshelfHomeState current = state();
    co_return current;
  }
  std::function<bool(const BookshelfHomeState&)> notBusy = [](const BookshelfHomeState& s) { return !s.isBusy(); };
  BookshelfHomeState settled = co_await nextState(notBusy);
  co_return settled;
}

QCoro::Task<BookshelfHomeState> BookshelfHomeBloc::refresh(bool networkRestored) {
  if (recoveryRefresh_) {
    const auto shared = recoveryRefresh_;
    BookshelfHomeState result = co_await *shared;
    co_return result;
  }
  if (networkRestored && state().isLoading && !state().config) {
    BookshelfHomeState result = co_await finishInitialLoadAfterNetworkRestored();
    co_return result;
  }
  if (!state().hasInitialNetworkError()) {
    BookshelfHomeState result = co_await requestRefresh(false);
    co_return result;
  }
  const auto shared = std::make_shared<SharedTask<BookshelfHomeState>>(requestRefresh(true));
  recoveryRefresh_ = shared;
  // Forget the shared refresh when it ends, either way.
  QPointer<BookshelfHomeBloc> self(this);
  auto forget = [](QPointer<BookshelfHomeBloc> owner,
                   std::shared_ptr<SharedTask<BookshelfHomeState>> task) -> QCoro::Task<void> {
    try {
      co_await *task;
    } catch (...) {
    }
    if (owner && owner->recoveryRefresh_ == task) owner->recoveryRefresh_.reset();
  };
  forget(self, shared);
  BookshelfHomeState result = co_await *shared;
  co_return result;
}

QCoro::Task<BookshelfHomeState> BookshelfHomeBloc::requestRefresh(bool recover) {
  if (isClosed()) throw BookshelfHomeStateError(kHomeClosedText);
  QPointer<BookshelfHomeBloc> self(this);
  const auto completion = std::make_shared<BookshelfHomeLoadCompletion>();
  refreshCompletions_.push_back(completion);
  add(BookshelfHomeLoadEvent{false, recover, completion});
  const bool completed = co_await *completion;
  if (!completed) throw BookshelfHomeStateError(kHomeClosedDuringRefreshText);
  if (!self || self->isClosed()) throw BookshelfHomeStateError(kHomeClosedText);
  auto& pending = self->refreshCompletions_;
  pending.erase(std::remove_if(pending.begin(), pending.end(),
                               [](const std::weak_ptr<BookshelfHomeLoadCompletion>& weak) {
                                 const auto c = weak.lock();
                                 return !c || c->isCompleted();
                               }),
                pending.end());
  BookshelfHomeState settled = co_await self->settledState();
  co_return settled;
}

QCoro::Task<BookshelfHomeState> BookshelfHomeBloc::finishInitialLoadAfterNetworkRestored() {
  QPointer<BookshelfHomeBloc> self(this);
  std::function<bool(const BookshelfHomeState&)> notLoading = [](const BookshelfHomeState& s) {
    return !s.isLoading;
  };
  const BookshelfHomeState loaded = co_await nextState(notLoading);
  if (!self) throw BookshelfHomeStateError(kHomeClosedText);
  if (loaded.hasConfigError) {
    BookshelfHomeState again = co_await self->refresh(false);
    co_return again;
  }
  BookshelfHomeState settled = co_await self->settledState();
  co_return settled;
}

bool BookshelfHomeBloc::settledWithRetainedFailure(const BookshelfHomeState& previous,
                                                    const BookshelfHomeState& next) {
  return !next.isBusy() && next.hasRetainedRefreshFailure() &&
         (previous.isBusy() || !previous.hasRetainedRefreshFailure());
}

// --- view -------------------------------------------------------------------

std::optional<BookshelfHomeEntry> BookshelfHomeBloc::entry(const QString& entryKey) const {
  if (!state().config) return std::nullopt;
  for (const auto& item : state().config->entries.items) {
    if (item.entryKey == entryKey) return item;
  }
  return std::nullopt;
}

std::optional<BookshelfHomeSection> BookshelfHomeBloc::section(const QString& sectionKey) const {
  const BookshelfHomeSection* found = homeConfiguredSection(state(), sectionKey);
  return found ? std::optional(*found) : std::nullopt;
}

bool BookshelfHomeBloc::isEmpty() const {
  const auto& config = state().config;
  return !config || (config->entries.items.empty() && config->sections.items.empty());
}

QString BookshelfHomeBloc::entryIconAsset(const QString& iconKey) {
  static const QHash<QString, QString> codes = {
      {QStringLiteral("picture_library"), QStringLiteral("01_picture_library")},
      {QStringLiteral("graded_reading"), QStringLiteral("02_graded_reading")},
      {QStringLiteral("english_animation"), QStringLiteral("03_english_animation")},
      {QStringLiteral("listening"), QStringLiteral("04_listening")},
      {QStringLiteral("vocabulary"), QStringLiteral("05_vocabulary")},
      {QStringLiteral("study_plan"), QStringLiteral("06_study_plan")},
      {QStringLiteral("phonics"), QStringLiteral("07_phonics")},
      {QStringLiteral("chapter_books"), QStringLiteral("08_chapter_books")},
      {QStringLiteral("bridge_books"), QStringLiteral("09_bridge_books")},
      {QStringLiteral("chinese_picture_books"), QStringLiteral("10_chinese_picture_books")},
      {QStringLiteral("textbooks"), QStringLiteral("11_textbooks")},
      {QStringLiteral("audio"), QStringLiteral("12_audio")},
  };
  const QString code = codes.value(iconKey, codes.value(QStringLiteral("picture_library")));
  return QStringLiteral("qrc:/Tavikora/assets/icons/bookshelf_") + code + QStringLiteral(".png");
}

void BookshelfHomeBloc::onStateChanged(const BookshelfHomeState& previous, const BookshelfHomeState& next) {
  updateView(previous, next);
  emit viewChanged();
  if (settledWithRetainedFailure(previous, next)) emit retainedRefreshFailure();
  // Waiters see every state, in order.
  std::vector<std::shared_ptr<StateWaiter>> remaining;
  for (const auto& waiter : std::exchange(waiters_, {})) {
    if (!waiter->value && waiter->predicate(next)) {
      waiter->value = next;
      waiter->finish();
    } else {
      remaining.push_back(waiter);
    }
  }
  // A waiter added by a hook above stays registered too.
  remaining.insert(remaining.end(), waiters_.begin(), waiters_.end());
  waiters_ = std::move(remaining);
}

void BookshelfHomeBloc::updateView(const BookshelfHomeState& previous, const BookshelfHomeState& next) {
  if (previous.config != next.config || (previous.config.has_value() != next.config.has_value())) {
    scopeKey_ = next.config ? next.config->scope.hash() : QString();
    entries_.clear();
    sections_.clear();
    if (next.config) {
      for (const auto& item : next.config->entries.items) {
        QVariantMap map;
        map[QStringLiteral("entryKey")] = item.entryKey;
        map[QStringLiteral("title")] = item.title;
        map[QStringLiteral("iconKey")] = item.iconKey;
        map[QStringLiteral("iconUrl")] = item.iconUrl.value_or(QString());
        map[QStringLiteral("iconAsset")] = entryIconAsset(item.iconKey);
        map[QStringLiteral("resourceType")] = homeOptionalText(item.resourceType);
        map[QStringLiteral("subCategoryCode")] = homeOptionalText(item.subCategoryCode);
        entries_.push_back(map);
      }
      for (const auto& item : next.config->sections.items) {
        QVariantMap map;
        map[QStringLiteral("sectionKey")] = item.sectionKey;
        map[QStringLiteral("title")] = item.title;
        map[QStringLiteral("dataSourceType")] = item.dataSourceType;
        map[QStringLiteral("resourceType")] = homeOptionalText(item.resourceType);
        map[QStringLiteral("subCategoryCode")] = homeOptionalText(item.subCategoryCode);
        map[QStringLiteral("morePresentation")] = homeOptionalText(item.morePresentation);
        map[QStringLiteral("moreCategoryId")] = item.moreCategoryId ? *item.moreCategoryId : qint64(-1);
        map[QStringLiteral("isWordBookCategories")] = item.isWordBookCategories();
        map[QStringLiteral("isMyBookshelf")] = item.isMyBookshelf();
        QVariantList buttons;
        for (const auto& button : item.categoryButtons) {
          buttons.push_back(QVariantMap{{QStringLiteral("itemKey"), button.itemKey},
                                        {QStringLiteral("title"), button.title},
                                        {QStringLiteral("categoryId"), button.categoryId}});
        }
        map[QStringLiteral("buttons")] = buttons;
        map[QStringLiteral("identity")] = QStringList{item.sectionKey, item.dataSourceType,
                                                      item.resourceType.value_or(QString()),
                                                      item.subCategoryCode.value_or(QString())}
                                              .join(QLatin1Char('|'));
        sections_.push_back(map);
      }
    }
    emit configChanged();
  }
  if (previous.sections != next.sections) {
    QVariantMap states;
    for (const auto& [key, section] : next.sections) {
      states[key] = QVariantMap{{QStringLiteral("status"), bookshelfSectionStatusName(section.status)},
                                {QStringLiteral("items"), BookViewData::toVariantList(section.items)},
                                {QStringLiteral("isRefreshing"), section.isRefreshing},
                                {QStringLiteral("refreshFailed"), section.refreshFailed}};
    }
    sectionStates_ = states;
    emit sectionStatesChanged();
  }
}

}  // namespace lk
