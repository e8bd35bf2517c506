#pragma once
// Turns the service's remote app configuration into the bookshelf home layout
// of one scope: fetches GET "/user/app/config", validates the two records,
// keeps every accepted region per scope in memory and in the persistent cache,
// falls back to the stored region of the same scope when fetching or
// validating fails, and delivers nothing once the sign-in or the scope moved
// on while it worked.
//
// Without a confirmed review mode in the scope the cache is neither read nor
// written. Loads with the same session revision and scope share one fetch;
// writes run one after another per key, each skipped when the scope changed
// meanwhile. Everything runs on the UI thread's event loop.
#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "features/bookshelf/data/datasources/bookshelf_home_config_cache.h"
#include "features/bookshelf/domain/repositories/bookshelf_home_config_repository.h"
#include "features/bookshelf/domain/support/shared_task.h"

namespace lk {

class AsyncLock;
class AuthSessionService;

class BookshelfHomeConfigRepositoryImpl : public BookshelfHomeConfigRepository {
 public:
  using FetchFunction = std::function<QCoro::Task<Json>()>;
  using ScopeReader = std::function<QCoro::Task<BookshelfConfigScope>()>;
  using RecordsSaver = std::function<QCoro::Task<void>(Json records)>;

  struct Dependencies {
    FetchFunction fetch;    // the decoded reply body of GET "/user/app/config"
    ScopeReader readScope;  // the scope in force now
    std::shared_ptr<BookshelfHomeConfigCache> cache;
    RecordsSaver saveRecords;  // the app configuration store
    AuthSessionService* session = nullptr;
  };

  // The app's wiring: the shared API client of the moment, readCurrentScope,
  // the key-value cache, the app configuration store and the process's
  // session service.
  BookshelfHomeConfigRepositoryImpl();
  explicit BookshelfHomeConfigRepositoryImpl(Dependencies dependencies);
  ~BookshelfHomeConfigRepositoryImpl() override;

  QCoro::Task<BookshelfHomeConfigResult> load(BookshelfConfigScope scope, bool saveGlobalConfig) override;

  // The scope in force: environment, brand, platform, app version, the stored
  // token's digest and the last confirmed review mode.
  static QCoro::Task<BookshelfConfigScope> readCurrentScope();

  static constexpr const char* fallbackInvalidError = "书架配置格式不正确，请稍后重试";
  static constexpr const char* fallbackUnavailableError = "暂时无法更新书架配置，请稍后重试";

 private:
  struct InnerResult {
    BookshelfHomeConfigResult config;
    std::optional<Json> records;  // none when the fetch failed
  };
  struct WriteQueue;

  QCoro::Task<void> ensureCurrentScope(BookshelfConfigScope scope, int revision);
  QCoro::Task<InnerResult> innerLoad(BookshelfConfigScope scope, QString hash, int revision);
  template <typename T>
  QCoro::Task<std::optional<BookshelfConfigRegion<T>>> readAcceptedRegion(QString hash, QString configKey);
  template <typename T>
  using Decide = BookshelfConfigRegion<T> (*)(const Json& records, const QString& appVersion);
  template <typename T>
  QCoro::Task<BookshelfConfigRegion<T>> resolveRecord(QString configKey, Decide<T> decide,
                                                      std::optional<BookshelfConfigRegion<T>> cached, Json records,
                                                      BookshelfConfigScope scope, QString hash, int revision);
  QCoro::Task<void> writeForScope(QString writeKey, BookshelfConfigScope scope, int revision,
                                  std::function<QCoro::Task<void>()> action);

  Dependencies deps_;
  QHash<QString, Json> memory_;  // scope hash ":" configuration key -> region JSON
  QHash<QString, std::shared_ptr<SharedTask<InnerResult>>> inFlight_;  // revision ":" scope hash
  QHash<QString, std::shared_ptr<WriteQueue>> writeQueues_;
};

}  // namespace lk
