#pragma once
// The classic bookshelf's controller: the top categories (from the remote
// configuration, else five built-in ones), the resource-page banners (cached
// ones first), and per category and sub category the pages of resources
// loaded so far, trimmed again when the user leaves a category.
//
// Every full load (load, refresh, retry) raises a generation; answers of an
// older generation, or of an older sign-in session, are dropped, so a late
// page never lands on a reloaded list. An answer dropped because the sign-in
// changed is never shown as an error: the controller reloads for the new
// session instead.
//
// QML reads `status` ("initial", "loading", "loaded", "error"), the loaded
// state's lists and flags, `categoryViews` (per category id: isLoading,
// hasCache, hasMore, isLoadingMore, loadMoreError, subCategories,
// selectedSubCategoryId ("" for all), resourceClass) and one book model per
// category (`booksModel(id)`), and sends the events by name.
#include "features/bookshelf/data/services/bookshelf_recovery_service.h"
#include "features/bookshelf/domain/usecases/get_banners_cache_use_case.h"
#include "features/bookshelf/domain/usecases/get_banners_use_case.h"
#include "features/bookshelf/domain/usecases/get_category_detail_use_case.h"
#include "features/bookshelf/presentation/bloc/bookshelf_event.h"
#include "features/bookshelf/presentation/bloc/bookshelf_state.h"
#include "features/bookshelf/presentation/models/book_list_model.h"
#include "platform/bloc/bloc.h"

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <optional>

namespace lk {

class AuthSessionService;

class BookshelfBloc : public QObject, public Bloc<BookshelfEvent, BookshelfState> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the home route")
  Q_PROPERTY(QString status READ status NOTIFY statusChanged)
  Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY statusChanged)
  Q_PROPERTY(QVariantList categories READ categories NOTIFY categoriesChanged)
  Q_PROPERTY(bool useCategoryTabsStyle READ useCategoryTabsStyle NOTIFY categoriesChanged)
  Q_PROPERTY(QVariantList banners READ banners NOTIFY bannersChanged)
  Q_PROPERTY(bool bannersFromCache READ bannersFromCache NOTIFY statusChanged)
  Q_PROPERTY(QString selectedCategoryId READ selectedCategoryId NOTIFY selectedCategoryIdChanged)
  Q_PROPERTY(QVariantMap categoryViews READ categoryViews NOTIFY categoryViewsChanged)

 public:
  static constexpr int kPageSize = 20;
  static constexpr char kLoadMoreFailedMessage[] = "加载失败，点击重试";

  // What the controller reaches beyond its use cases; the defaults are the app's.
  struct Dependencies {
    // The remote configuration's resource-type entries, in display order.
    std::function<QCoro::Task<std::vector<nlohmann::ordered_json>>()> resourceTypes;
    std::function<QCoro::Task<bool>()> isLowMemoryDevice;
    std::function<void()> clearDecodedImages;
    std::optional<BookshelfRecoveryService> recovery;
    AuthSessionService* session = nullptr;
  };

  BookshelfBloc(GetBannersUseCase getBanners, GetBannersCacheUseCase getBannersCache,
                GetCategoryDetailUseCase getCategoryDetail, QObject* parent = nullptr);
  BookshelfBloc(GetBannersUseCase getBanners, GetBannersCacheUseCase getBannersCache,
                GetCategoryDetailUseCase getCategoryDetail, Dependencies dependencies, QObject* parent = nullptr);

  // The categories of the configuration's entries, or the built-in five when
  // there are none. Throws JsonReadError for a value of the wrong kind.
  static std::vector<BookCategory> categoriesFrom(const std::vector<nlohmann::ordered_json>& entries);
  static std::vector<BookCategory> builtInCategories();
  // Where the built-in categories' icons live: TAVIKORA_STATIC_FILE_HOST, else a placeholder.
  static QString staticFileHost();
  // A banner tag's text colour: the service names "green" exactly, anything else is blue.
  static QColor bannerTagColor(const QString& tagColor);

  QString status() const;
  QString errorMessage() const;
  QVariantList categories() const;
  bool useCategoryTabsStyle() const;
  QVariantList banners() const;
  bool bannersFromCache() const;
  QString selectedCategoryId() const;
  QVariantMap categoryViews() const { return categoryViews_; }
  const BookshelfLoadedState* loaded() const { return std::get_if<BookshelfLoadedState>(&state()); }

  // The books of a category's current list; the same model for the controller's life.
  Q_INVOKABLE lk::BookListModel* booksModel(const QString& categoryId);

  Q_INVOKABLE void loadBookshelfData() { add(LoadBookshelfDataEvent{}); }
  Q_INVOKABLE void refreshBookshelfData() { add(RefreshBookshelfDataEvent{}); }
  Q_INVOKABLE void retryBookshelfData() { add(RetryBookshelfDataEvent{}); }
  Q_INVOKABLE void changeCategory(const QString& categoryId) { add(ChangeCategoryEvent{categoryId}); }
  // An empty or "__all__" id chooses the category's "全部" list.
  Q_INVOKABLE void changeSubCategory(const QString& categoryId, const QString& subCategoryId);
  Q_INVOKABLE void loadMoreResources(const QString& categoryId) { add(LoadMoreResourcesEvent{categoryId}); }
  Q_INVOKABLE void trimCategoryCache(const QString& categoryId) { add(TrimCategoryCacheEvent{categoryId}); }

 signals:
  void statusChanged();
  void categoriesChanged();
  void bannersChanged();
  void selectedCategoryIdChanged();
  void categoryViewsChanged();

 protected:
  void onStateChanged(const BookshelfState& previous, const BookshelfState& next) override;

 private:
  // What a handler captured when it started.
  struct Ticket {
    int generation = 0;
    int sessionRevision = 0;
  };

  QCoro::Task<> onLoad(const LoadBookshelfDataEvent& event, Emitter<BookshelfState>& emitter);
  QCoro::Task<> onRefresh(const RefreshBookshelfDataEvent& event, Emitter<BookshelfState>& emitter);
  QCoro::Task<> onRetry(const RetryBookshelfDataEvent& event, Emitter<BookshelfState>& emitter);
  QCoro::Task<> onChangeCategory(const ChangeCategoryEvent& event, Emitter<BookshelfState>& emitter);
  QCoro::Task<> onChangeSubCategory(const ChangeSubCategoryEvent& event, Emitter<BookshelfState>& emitter);
  QCoro::Task<> onLoadMore(const LoadMoreResourcesEvent& event, Emitter<BookshelfState>& emitter);
  QCoro::Task<> onTrim(const TrimCategoryCacheEvent& event, Emitter<BookshelfState>& emitter);

  QCoro::Task<> fullLoad(std::optional<QString> preferred, Emitter<BookshelfState>& emitter);
  QCoro::Task<> loadFirstPage(QString categoryId, std::optional<QString> subCategoryId, Ticket ticket,
                              Emitter<BookshelfState>& emitter);
  Ticket ticket() const;
  // True when an answer under `ticket` must be dropped. An answer of an older
  // session also starts the reload for the current one.
  // Callers test their emitter first: after a wait the controller may be gone.
  bool stale(const Ticket& ticket, bool sessionChanged = false);
  int sessionRevision() const;
  void updateViews();

  GetBannersUseCase getBanners_;
  GetBannersCacheUseCase getBannersCache_;
  GetCategoryDetailUseCase getCategoryDetail_;
  Dependencies deps_;
  int generation_ = 0;
  std::optional<bool> lowMemory_;
  std::map<QString, BookListModel*> models_;
  QVariantMap categoryViews_;
};

}  // namespace lk
