#include "features/bookshelf/presentation/bloc/bookshelf_bloc.h"

#include "core/services/auth_session_service.h"
#include "core/utils/memory_helper.h"
#include "features/app_config/domain/app_config_parser.h"
#include "features/bookshelf/domain/exceptions/bookshelf_session_changed_exception.h"
#include "platform/image/decoded_image_cache.h"
#include "platform/json/json_reader.h"

#include <QDebug>

#include <algorithm>

namespace lk {

namespace {

// Keys of a category in a books cache: its id, or "<id>:<sub-category id>".
bool bookshelfKeyBelongsTo(const QString& key, const QString& categoryId) {
  return key == categoryId || key.startsWith(categoryId + QLatin1Char(':'));
}

QString bookshelfCategoryOfKey(const QString& key) { return key.section(QLatin1Char(':'), 0, 0); }

BookshelfBloc::Dependencies bookshelfAppDependencies() {
  BookshelfBloc::Dependencies deps;
  deps.resourceTypes = [] { return AppConfigParser::getResourceTypeConfig(); };
  deps.isLowMemoryDevice = [] { return MemoryHelper::isLowMemoryDevice(); };
  deps.clearDecodedImages = [] { DecodedImageCache::instance().clear(); };
  return deps;
}

}  // namespace

BookshelfBloc::BookshelfBloc(GetBannersUseCase getBanners, GetBannersCacheUseCase getBannersCache,
                             GetCategoryDetailUseCase getCategoryDetail, QObject* parent)
    : BookshelfBloc(std::move(getBanners), std::move(getBannersCache), std::move(getCategoryDetail),
                    bookshelfAppDependencies(), parent) {}

BookshelfBloc::BookshelfBloc(GetBannersUseCase getBanners, GetBannersCacheUseCase getBannersCache,
                             GetCategoryDetailUseCase getCategoryDetail, Dependencies dependencies, QObject* parent)
    : QObject(parent),
      Bloc(BookshelfInitialState{}),
      getBanners_(std::move(getBanners)),
      getBannersCache_(std::move(getBannersCache)),
      getCategoryDetail_(std::move(getCategoryDetail)),
      deps_(std::move(dependencies)) {
  const Dependencies defaults = bookshelfAppDependencies();
  if (!deps_.resourceTypes) deps_.resourceTypes = defaults.resourceTypes;
  if (!deps_.isLowMemoryDevice) deps_.isLowMemoryDevice = defaults.isLowMemoryDevice;
  if (!deps_.clearDecodedImages) deps_.clearDecodedImages = defaults.clearDecodedImages;
  if (!deps_.recovery) deps_.recovery.emplace();
  on<LoadBookshelfDataEvent>(&BookshelfBloc::onLoad);
  on<RefreshBookshelfDataEvent>(&BookshelfBloc::onRefresh);
  on<RetryBookshelfDataEvent>(&BookshelfBloc::onRetry);
  on<ChangeCategoryEvent>(&BookshelfBloc::onChangeCategory);
  on<ChangeSubCategoryEvent>(&BookshelfBloc::onChangeSubCategory);
  on<LoadMoreResourcesEvent>(&BookshelfBloc::onLoadMore);
  on<TrimCategoryCacheEvent>(&BookshelfBloc::onTrim);
}

QString BookshelfBloc::staticFileHost() {
  const QString configured = qEnvironmentVariable("TAVIKORA_STATIC_FILE_HOST").trimmed();
  return configured.isEmpty() ? QStringLiteral("https://static.example.invalid") : configured;
}

std::vector<BookCategory> BookshelfBloc::builtInCategories() {
  const QString icons = staticFileHost() + QStringLiteral("/icon/");
  const auto make = [&](const char* id, const char* name, const char* icon, const char* resourceClass, bool tabs) {
    return BookCategory{QString::fromUtf8(id), QString::fromUtf8(name), icons + QString::fromUtf8(icon),
                        QString::fromUtf8(resourceClass), tabs};
  };
  return {make("picture_book", "绘本", "icon_picturebook.png", "picture_book", true),
          make("picture_english_book", "英语教材", "icon_word.png", "picture_book", false),
          make("cartoon", "动画", "icon_video.png", "video", false),
          make("learning", "专题动画", "icon_huodong.png", "video", false),
          make("audio", "听听", "icon_audio.png", "audio", false)};
}

std::vector<BookCategory> BookshelfBloc::categoriesFrom(const std::vector<nlohmann::ordered_json>& entries) {
  if (entries.empty()) return builtInCategories();
  std::vector<BookCategory> categories;
  for (const auto& entry : entries) {
    const JsonReader reader(entry, "resourceType");
    reader.asObject();
    BookCategory category;
    category.id = reader.optQString("labelClass").value_or(QString());
    category.name = reader.optQString("labelName").value_or(QString());
    category.iconUrl = reader.optQString("iconUrl").value_or(QString());
    category.description = reader.optQString("resourceClass");
    category.categoryTabs = reader.optBool("categoryTabs").value_or(false);
    categories.push_back(std::move(category));
  }
  return categories;
}

int BookshelfBloc::sessionRevision() const {
  return (deps_.session ? *deps_.session : AuthSessionService::instance()).authSessionRevision();
}

BookshelfBloc::Ticket BookshelfBloc::ticket() const { return Ticket{generation_, sessionRevision()}; }

bool BookshelfBloc::stale(const Ticket& ticket, bool sessionChanged) {
  if (ticket.generation != generation_) return true;
  if (!sessionChanged && ticket.sessionRevision == sessionRevision()) return false;
  // The answer belongs to the previous session: load again for this one.
  qDebug("bookshelf: an answer of an earlier sign-in session was dropped; reloading");
  add(RefreshBookshelfDataEvent{});
  return true;
}

QCoro::Task<> BookshelfBloc::onLoad(const LoadBookshelfDataEvent&, Emitter<BookshelfState>& emitter) {
  co_await fullLoad(std::nullopt, emitter);
}

QCoro::Task<> BookshelfBloc::onRefresh(const RefreshBookshelfDataEvent&, Emitter<BookshelfState>& emitter) {
  std::optional<QString> preferred;
  if (const auto* current = loaded()) preferred = current->selectedCategoryId;
  co_await fullLoad(preferred, emitter);
}

QCoro::Task<> BookshelfBloc::onRetry(const RetryBookshelfDataEvent&, Emitter<BookshelfState>& emitter) {
  ++generation_;
  emitter(BookshelfLoadingState{});
  const BookshelfRecoveryService::Step reload = [this, &emitter]() -> QCoro::Task<void> {
    if (emitter.isDone()) co_return;
    co_await fullLoad(std::nullopt, emitter);
  };
  const BookshelfRecoveryService recovery = *deps_.recovery;
  try {
    co_await recovery.recover(reload, false);
  } catch (const std::exception& e) {
    qWarning("bookshelf: recovery failed: %s", e.what());
  }
}

QCoro::Task<> BookshelfBloc::fullLoad(std::optional<QString> preferred, Emitter<BookshelfState>& emitter) {
  ++generation_;
  const Ticket start = ticket();
  emitter(BookshelfLoadingState{});

  BookshelfLoadedState next;
  bool sessionChanged = false;
  std::optional<QString> failure;
  try {
    const auto entries = co_await deps_.resourceTypes();
    if (emitter.isDone() || stale(start)) co_return;
    next.categories = categoriesFrom(entries);
    if (preferred && next.category(*preferred) != nullptr)
      next.selectedCategoryId = *preferred;
    else if (!next.categories.empty())
      next.selectedCategoryId = next.categories.front().id;

    const GetBannersCacheUseCase cached = getBannersCache_;
    const std::vector<BannerItem> cachedBanners = co_await cached.call();
    if (emitter.isDone() || stale(start)) co_return;
    if (!cachedBanners.empty()) {
      BookshelfLoadedState quick = next;
      quick.banners = cachedBanners;
      quick.bannersFromCache = true;
      emitter(quick);
    }
    const GetBannersUseCase banners = getBanners_;
    next.banners = co_await banners.call();
  } catch (const BookshelfSessionChangedException&) {
    sessionChanged = true;
  } catch (const std::exception& e) {
    failure = QString::fromUtf8(e.what());
  }
  if (emitter.isDone() || stale(start, sessionChanged)) co_return;
  if (failure) {
    emitter(BookshelfErrorState{QStringLiteral("加载数据失败: ") + *failure, QStringLiteral("network_error")});
    co_return;
  }

  if (!next.selectedCategoryId.isEmpty()) {
    const QString categoryId = next.selectedCategoryId;
    std::optional<CategoryDetailResult> page;
    try {
      const GetCategoryDetailUseCase detail = getCategoryDetail_;
      page = co_await detail.call(1, kPageSize, categoryId);
    } catch (const BookshelfSessionChangedException&) {
      sessionChanged = true;
    } catch (const std::exception& e) {
      // The category simply has no cached list; the page shows placeholders.
      qWarning("bookshelf: first page of the selected category failed: %s", e.what());
    }
    if (emitter.isDone() || stale(start, sessionChanged)) co_return;
    if (page) {
      next.booksCache[categoryId] = page->books;
      next.currentPageCache[categoryId] = page->pageNo;
      next.totalCache[categoryId] = page->total;
      next.hasMoreCache[categoryId] = page->hasMore;
      next.subCategoriesCache[categoryId] = page->subCategories;
    }
  }
  emitter(next);
}

QCoro::Task<> BookshelfBloc::onChangeCategory(const ChangeCategoryEvent& event, Emitter<BookshelfState>& emitter) {
  const auto* current = loaded();
  if (current == nullptr || event.categoryId == current->selectedCategoryId) co_return;
  BookshelfLoadedState next = *current;
  next.selectedCategoryId = event.categoryId;
  if (next.booksCache.count(event.categoryId) > 0) {
    emitter(next);
    co_return;
  }
  next.loadingKeys.insert(event.categoryId);
  emitter(next);
  co_await loadFirstPage(event.categoryId, std::nullopt, ticket(), emitter);
}

QCoro::Task<> BookshelfBloc::onChangeSubCategory(const ChangeSubCategoryEvent& event,
                                                 Emitter<BookshelfState>& emitter) {
  const auto* current = loaded();
  if (current == nullptr) co_return;
  BookshelfLoadedState next = *current;
  if (event.subCategoryId)
    next.selectedSubCategoryCache[event.categoryId] = *event.subCategoryId;
  else
    next.selectedSubCategoryCache.erase(event.categoryId);
  const QString key = BookshelfLoadedState::cacheKey(event.categoryId, event.subCategoryId);
  if (next.booksCache.count(key) > 0) {
    emitter(next);
    co_return;
  }
  next.loadingKeys.insert(key);
  emitter(next);
  co_await loadFirstPage(event.categoryId, event.subCategoryId, ticket(), emitter);
}

QCoro::Task<> BookshelfBloc::loadFirstPage(QString categoryId, std::optional<QString> subCategoryId, Ticket start,
                                           Emitter<BookshelfState>& emitter) {
  const QString key = BookshelfLoadedState::cacheKey(categoryId, subCategoryId);
  std::optional<CategoryDetailResult> page;
  bool sessionChanged = false;
  try {
    const GetCategoryDetailUseCase detail = getCategoryDetail_;
    page = co_await detail.call(1, kPageSize, categoryId, subCategoryId);
  } catch (const BookshelfSessionChangedException&) {
    sessionChanged = true;
  } catch (const std::exception& e) {
    qWarning("bookshelf: first page failed: %s", e.what());
  }
  if (emitter.isDone() || stale(start, sessionChanged)) co_return;
  const auto* current = loaded();
  if (current == nullptr) co_return;
  BookshelfLoadedState next = *current;
  next.loadingKeys.erase(key);
  if (page) {
    next.booksCache[key] = page->books;
    next.currentPageCache[key] = page->pageNo;
    next.totalCache[key] = page->total;
    next.hasMoreCache[key] = page->hasMore;
    if (!subCategoryId && !page->subCategories.empty()) next.subCategoriesCache[categoryId] = page->subCategories;
  }
  emitter(next);
}

QCoro::Task<> BookshelfBloc::onLoadMore(const LoadMoreResourcesEvent& event, Emitter<BookshelfState>& emitter) {
  const auto* current = loaded();
  if (current == nullptr || event.categoryId.isEmpty()) co_return;
  const QString key = current->keyForCategory(event.categoryId);
  if (current->loadingMoreKeys.count(key) > 0) co_return;
  if (const auto flag = current->hasMoreCache.find(key); flag != current->hasMoreCache.end() && !flag->second)
    co_return;
  const auto books = current->booksCache.find(key);
  const qint64 cached = books == current->booksCache.end() ? 0 : static_cast<qint64>(books->second.size());
  if (const auto total = current->totalCache.find(key);
      total != current->totalCache.end() && total->second >= 1 && cached >= total->second)
    co_return;

  BookshelfLoadedState next = *current;
  next.loadingMoreKeys.insert(key);
  next.loadMoreErrorCache.erase(key);
  emitter(next);

  const auto pageNo = next.currentPageCache.find(key);
  const int page = static_cast<int>(pageNo == next.currentPageCache.end() ? 0 : pageNo->second) + 1;
  const std::optional<QString> subCategoryId = next.subCategoryIdFor(event.categoryId);
  const Ticket start = ticket();
  std::optional<CategoryDetailResult> answer;
  bool sessionChanged = false;
  try {
    const GetCategoryDetailUseCase detail = getCategoryDetail_;
    answer = co_await detail.call(page, kPageSize, event.categoryId, subCategoryId);
  } catch (const BookshelfSessionChangedException&) {
    sessionChanged = true;
  } catch (const std::exception& e) {
    qWarning("bookshelf: next page failed: %s", e.what());
  }
  if (emitter.isDone() || stale(start, sessionChanged)) co_return;
  current = loaded();
  if (current == nullptr) co_return;
  next = *current;
  next.loadingMoreKeys.erase(key);
  if (!answer) {
    next.loadMoreErrorCache[key] = QString::fromUtf8(kLoadMoreFailedMessage);
    emitter(next);
    co_return;
  }
  next.loadMoreErrorCache.erase(key);
  if (answer->books.empty()) {
    next.hasMoreCache[key] = false;
  } else {
    auto& list = next.booksCache[key];
    list.insert(list.end(), answer->books.begin(), answer->books.end());
    next.currentPageCache[key] = answer->pageNo;
    next.hasMoreCache[key] = answer->hasMore;
    if (answer->total > 0) next.totalCache[key] = answer->total;
  }
  emitter(next);
}

QCoro::Task<> BookshelfBloc::onTrim(const TrimCategoryCacheEvent& event, Emitter<BookshelfState>& emitter) {
  if (loaded() == nullptr) co_return;
  if (!lowMemory_) {
    const auto ask = deps_.isLowMemoryDevice;
    const bool low = co_await ask();
    if (emitter.isDone()) co_return;
    lowMemory_ = low;
  }
  const auto* current = loaded();
  if (current == nullptr) co_return;

  std::vector<QString> candidates;
  if (*lowMemory_) {
    for (const auto& [key, books] : current->booksCache)
      if (bookshelfKeyBelongsTo(key, event.categoryId)) candidates.push_back(key);
  } else {
    std::set<QString> filled;
    for (const auto& [key, books] : current->booksCache)
      if (!books.empty()) filled.insert(bookshelfCategoryOfKey(key));
    if (filled.size() <= 2) co_return;
    for (const auto& [key, books] : current->booksCache)
      if (bookshelfCategoryOfKey(key) != current->selectedCategoryId) candidates.push_back(key);
  }

  BookshelfLoadedState next = *current;
  bool trimmed = false;
  for (const QString& key : candidates) {
    if (next.loadingMoreKeys.count(key) > 0) continue;
    const auto page = next.currentPageCache.find(key);
    auto& books = next.booksCache[key];
    if (page == next.currentPageCache.end() || page->second <= 1 || books.size() <= size_t(kPageSize)) continue;
    books.resize(kPageSize);
    page->second = 1;
    const auto total = next.totalCache.find(key);
    next.hasMoreCache[key] = kPageSize < (total == next.totalCache.end() ? 0 : total->second);
    next.loadMoreErrorCache.erase(key);
    trimmed = true;
  }
  if (!trimmed) co_return;
  emitter(next);
  deps_.clearDecodedImages();
}

void BookshelfBloc::changeSubCategory(const QString& categoryId, const QString& subCategoryId) {
  std::optional<QString> sub;
  if (!subCategoryId.isEmpty() && subCategoryId != QLatin1String("__all__")) sub = subCategoryId;
  add(ChangeSubCategoryEvent{categoryId, sub});
}

// --- the view's side ---

QString BookshelfBloc::status() const {
  switch (state().index()) {
    case 0:
      return QStringLiteral("initial");
    case 1:
      return QStringLiteral("loading");
    case 2:
      return QStringLiteral("loaded");
    default:
      return QStringLiteral("error");
  }
}

QString BookshelfBloc::errorMessage() const {
  const auto* error = std::get_if<BookshelfErrorState>(&state());
  return error ? error->message : QString();
}

QVariantList BookshelfBloc::categories() const {
  QVariantList out;
  if (const auto* s = loaded()) {
    for (const BookCategory& c : s->categories) {
      out.append(QVariantMap{{QStringLiteral("id"), c.id},
                             {QStringLiteral("name"), c.name},
                             {QStringLiteral("iconUrl"), c.iconUrl},
                             {QStringLiteral("resourceClass"), c.description.value_or(QString())},
                             {QStringLiteral("categoryTabs"), c.categoryTabs}});
    }
  }
  return out;
}

bool BookshelfBloc::useCategoryTabsStyle() const {
  const auto* s = loaded();
  return s != nullptr && s->useCategoryTabsStyle();
}

QColor BookshelfBloc::bannerTagColor(const QString& tagColor) {
  return tagColor == QLatin1String("green") ? QColor::fromRgba(0xFF388E3C) : QColor::fromRgba(0xFF1976D2);
}

QVariantList BookshelfBloc::banners() const {
  QVariantList out;
  if (const auto* s = loaded()) {
    for (const BannerItem& b : s->banners) {
      out.append(QVariantMap{{QStringLiteral("id"), b.id},
                             {QStringLiteral("title"), b.title},
                             {QStringLiteral("subtitle"), b.subtitle},
                             {QStringLiteral("imageUrl"), b.imageUrl},
                             {QStringLiteral("tag"), b.tag},
                             {QStringLiteral("tagColor"), bannerTagColor(b.tagColor)},
                             {QStringLiteral("linkType"), b.linkType},
                             {QStringLiteral("linkValue"), b.linkValue}});
    }
  }
  return out;
}

bool BookshelfBloc::bannersFromCache() const {
  const auto* s = loaded();
  return s != nullptr && s->bannersFromCache;
}

QString BookshelfBloc::selectedCategoryId() const {
  const auto* s = loaded();
  return s ? s->selectedCategoryId : QString();
}

BookListModel* BookshelfBloc::booksModel(const QString& categoryId) {
  auto& model = models_[categoryId];
  if (model == nullptr) {
    model = new BookListModel(this);
    if (const auto* s = loaded()) model->setBooks(s->booksForCategory(categoryId));
  }
  return model;
}

void BookshelfBloc::updateViews() {
  const auto* s = loaded();
  QVariantMap views;
  if (s != nullptr) {
    for (const BookCategory& c : s->categories) {
      QVariantList subs;
      const auto found = s->subCategoriesCache.find(c.id);
      if (found != s->subCategoriesCache.end()) {
        for (const BookSubCategory& sub : found->second)
          subs.append(QVariantMap{{QStringLiteral("id"), sub.id}, {QStringLiteral("name"), sub.name}});
      }
      views.insert(c.id, QVariantMap{
                             {QStringLiteral("isLoading"), s->isLoadingForCategory(c.id)},
                             {QStringLiteral("hasCache"), s->hasCacheForCategory(c.id)},
                             {QStringLiteral("hasMore"), s->hasMoreForCategory(c.id)},
                             {QStringLiteral("isLoadingMore"), s->isLoadingMoreForCategory(c.id)},
                             {QStringLiteral("loadMoreError"), s->loadMoreErrorForCategory(c.id).value_or(QString())},
                             {QStringLiteral("subCategories"), subs},
                             {QStringLiteral("selectedSubCategoryId"), s->subCategoryIdFor(c.id).value_or(QString())},
                             {QStringLiteral("resourceClass"), s->resourceClassForCategory(c.id).value_or(QString())},
                         });
    }
  }
  for (auto& [id, model] : models_) model->setBooks(s ? s->booksForCategory(id) : std::vector<Book>{});
  if (views != categoryViews_) {
    categoryViews_ = views;
    emit categoryViewsChanged();
  }
}

void BookshelfBloc::onStateChanged(const BookshelfState& previous, const BookshelfState& next) {
  const auto* before = std::get_if<BookshelfLoadedState>(&previous);
  const auto* after = std::get_if<BookshelfLoadedState>(&next);
  updateViews();
  if (previous.index() != next.index() || (before && after && before->bannersFromCache != after->bannersFromCache))
    emit statusChanged();
  else if (!after && previous != next)
    emit statusChanged();
  const auto noCategories = std::vector<BookCategory>{};
  const auto noBanners = std::vector<BannerItem>{};
  if ((before ? before->categories : noCategories) != (after ? after->categories : noCategories))
    emit categoriesChanged();
  if ((before ? before->banners : noBanners) != (after ? after->banners : noBanners)) emit bannersChanged();
  if ((before ? before->selectedCategoryId : QString()) != (after ? after->selectedCategoryId : QString()))
    emit selectedCategoryIdChanged();
}

}  // namespace lk
