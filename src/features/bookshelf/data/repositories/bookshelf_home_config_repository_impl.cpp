#include "features/bookshelf/data/repositories/bookshelf_home_config_repository_impl.h"

#include "core/config/environment_config.h"
#include "core/config/flavor_config.h"
#include "core/network/dio_client.h"
#include "core/services/auth_session_service.h"
#include "core/services/version_limit_service.h"
#include "core/storage/token_storage_service.h"
#include "features/app_config/data/datasources/app_config_storage_service.h"
#include "features/bookshelf/data/bookshelf_home_config_format.h"
#include "features/bookshelf/data/datasources/bookshelf_home_config_api.h"
#include "features/bookshelf/data/datasources/shared_preferences_bookshelf_home_config_cache.h"
#include "features/bookshelf/domain/exceptions/bookshelf_config_format_exception.h"
#include "features/bookshelf/domain/exceptions/bookshelf_config_scope_changed_exception.h"
#include "platform/http/http_exception.h"
#include "platform/storage/async_lock.h"

namespace lk {

namespace {

using Status = BookshelfConfigStatus;

// Transport faults that mean the network, as opposed to a service that
// answered badly.
bool isNetworkError(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const HttpException& e) {
    switch (e.kind()) {
      case HttpException::Kind::ConnectionError:
      case HttpException::Kind::ConnectionTimeout:
      case HttpException::Kind::SendTimeout:
      case HttpException::Kind::ReceiveTimeout:
        return true;
      default:
        return false;
    }
  } catch (...) {
    return false;
  }
}

template <typename T>
BookshelfConfigRegion<T> fallback(const std::optional<BookshelfConfigRegion<T>>& cached, Status status) {
  BookshelfConfigRegion<T> region;
  region.status = status;
  region.acceptedStatus = cached ? cached->acceptedStatus : Status::missing;
  if (cached) region.items = cached->items;
  region.fromCache = cached.has_value();
  region.error =
      QString::fromUtf8(status == Status::invalid ? BookshelfHomeConfigRepositoryImpl::fallbackInvalidError
                                                  : BookshelfHomeConfigRepositoryImpl::fallbackUnavailableError);
  return region;
}

// The records of an app configuration answer: "success" true, "code" 200 and
// a "result" list.
Json recordsOf(const Json& body) {
  const auto success = body.find("success");
  const auto code = body.find("code");
  const auto result = body.find("result");
  const bool accepted = success != body.end() && success->is_boolean() && success->get<bool>() && code != body.end() &&
                        code->is_number_integer() && code->get<std::int64_t>() == 200 && result != body.end() &&
                        result->is_array();
  if (!accepted) throw BookshelfConfigFormatException(QStringLiteral("Invalid configuration response"));
  return *result;
}

}  // namespace

struct BookshelfHomeConfigRepositoryImpl::WriteQueue {
  AsyncLock lock;
  int users = 0;
};

namespace {

QCoro::Task<Json> fetchWithSharedClient() {
  BookshelfHomeConfigApi api(DioClient::dio());
  co_return co_await api.getAppConfig();
}

QCoro::Task<void> saveWithAppConfigStore(Json records) {
  co_await AppConfigStorageService::saveConfigRecords(std::vector<Json>(records.begin(), records.end()));
}

}  // namespace

BookshelfHomeConfigRepositoryImpl::BookshelfHomeConfigRepositoryImpl()
    : BookshelfHomeConfigRepositoryImpl(Dependencies{&fetchWithSharedClient, &readCurrentScope,
                                                     std::make_shared<SharedPreferencesBookshelfHomeConfigCache>(),
                                                     &saveWithAppConfigStore, &AuthSessionService::instance()}) {}

BookshelfHomeConfigRepositoryImpl::BookshelfHomeConfigRepositoryImpl(Dependencies dependencies)
    : deps_(std::move(dependencies)) {}

BookshelfHomeConfigRepositoryImpl::~BookshelfHomeConfigRepositoryImpl() = default;

QCoro::Task<BookshelfHomeConfigResult> BookshelfHomeConfigRepositoryImpl::load(BookshelfConfigScope scope,
                                                                               bool saveGlobalConfig) {
  const int revision = deps_.session->authSessionRevision();
  co_await ensureCurrentScope(scope, revision);

  const QString hash = scope.hash();
  const QString flightKey = QString::number(revision) + QLatin1Char(':') + hash;
  std::shared_ptr<SharedTask<InnerResult>> flight = inFlight_.value(flightKey);
  if (!flight) {
    flight = std::make_shared<SharedTask<InnerResult>>(innerLoad(scope, hash, revision));
    // A load that finished without waiting must not stay registered.
    if (!flight->isFinished()) inFlight_.insert(flightKey, flight);
  }

  std::optional<BookshelfHomeConfigResult> config;
  std::exception_ptr error;
  try {
    InnerResult result = co_await *flight;
    if (saveGlobalConfig && result.records) {
      const std::function<QCoro::Task<void>()> save = [saver = deps_.saveRecords, records = *result.records]() {
        return saver(records);
      };
      co_await writeForScope(QStringLiteral("app_config"), scope, revision, save);
    }
    co_await ensureCurrentScope(scope, revision);
    config = std::move(result.config);
  } catch (...) {
    error = std::current_exception();
  }
  if (inFlight_.value(flightKey) == flight) inFlight_.remove(flightKey);
  if (error) std::rethrow_exception(error);
  co_return std::move(*config);
}

QCoro::Task<BookshelfConfigScope> BookshelfHomeConfigRepositoryImpl::readCurrentScope() {
  const std::optional<QString> token = co_await TokenStorageService::getToken();
  const EnvironmentConfig& environment = EnvironmentConfig::current();
  const FlavorConfig& flavor = FlavorConfig::instance();
  co_return BookshelfConfigScope{environmentName(environment.environment) + QLatin1Char(':') + environment.baseUrl,
                                 brandName(flavor.brand),
                                 QStringLiteral("windows"),
                                 flavor.appVersion,
                                 BookshelfConfigScope::userScopeForToken(token),
                                 VersionLimitService::reviewMode()};
}

QCoro::Task<void> BookshelfHomeConfigRepositoryImpl::ensureCurrentScope(BookshelfConfigScope scope, int revision) {
  if (deps_.session->authSessionRevision() != revision) throw BookshelfConfigScopeChangedException();
  const BookshelfConfigScope current = co_await deps_.readScope();
  if (deps_.session->authSessionRevision() != revision || current != scope) {
    throw BookshelfConfigScopeChangedException();
  }
}

QCoro::Task<BookshelfHomeConfigRepositoryImpl::InnerResult> BookshelfHomeConfigRepositoryImpl::innerLoad(
    BookshelfConfigScope scope, QString hash, int revision) {
  const QString entryKey = QString::fromLatin1(BookshelfHomeConfigFormat::entryConfigKey);
  const QString sectionKey = QString::fromLatin1(BookshelfHomeConfigFormat::sectionConfigKey);

  std::optional<BookshelfConfigRegion<BookshelfHomeEntry>> cachedEntries;
  std::optional<BookshelfConfigRegion<BookshelfHomeSection>> cachedSections;
  if (scope.reviewMode) {
    cachedEntries = co_await readAcceptedRegion<BookshelfHomeEntry>(hash, entryKey);
    cachedSections = co_await readAcceptedRegion<BookshelfHomeSection>(hash, sectionKey);
  }
  co_await ensureCurrentScope(scope, revision);

  Json records;
  std::exception_ptr fetchError;
  try {
    const Json body = co_await deps_.fetch();
    if (!body.is_object()) throw BookshelfConfigFormatException(QStringLiteral("Expected object"));
    co_await ensureCurrentScope(scope, revision);
    records = recordsOf(body);
  } catch (const BookshelfConfigScopeChangedException&) {
    throw;
  } catch (...) {
    fetchError = std::current_exception();
  }
  if (fetchError) {
    co_await ensureCurrentScope(scope, revision);
    const Status status = isNetworkError(fetchError) ? Status::networkError : Status::unavailable;
    co_return InnerResult{{scope, fallback(cachedEntries, status), fallback(cachedSections, status)}, std::nullopt};
  }

  auto entries = co_await resolveRecord<BookshelfHomeEntry>(entryKey, &BookshelfHomeConfigFormat::decideEntries,
                                                            cachedEntries, records, scope, hash, revision);
  auto sections = co_await resolveRecord<BookshelfHomeSection>(sectionKey, &BookshelfHomeConfigFormat::decideSections,
                                                               cachedSections, records, scope, hash, revision);
  co_await ensureCurrentScope(scope, revision);
  co_return InnerResult{{scope, std::move(entries), std::move(sections)}, std::move(records)};
}

template <typename T>
QCoro::Task<std::optional<BookshelfConfigRegion<T>>> BookshelfHomeConfigRepositoryImpl::readAcceptedRegion(
    QString hash, QString configKey) {
  const QString memoryKey = hash + QLatin1Char(':') + configKey;
  try {
    std::optional<Json> json;
    if (auto it = memory_.constFind(memoryKey); it != memory_.constEnd()) {
      json = *it;
    } else {
      json = co_await deps_.cache->read(hash, configKey);
    }
    if (!json) co_return std::nullopt;
    auto region = BookshelfConfigRegion<T>::fromJson(JsonReader(*json));
    const bool accepted =
        region.status == Status::enabled || region.status == Status::disabled || region.status == Status::missing;
    if (!accepted || region.status != region.acceptedStatus) co_return std::nullopt;
    if (region.status != Status::enabled && !region.items.empty()) co_return std::nullopt;
    memory_.insert(memoryKey, *json);
    co_return region;
  } catch (...) {
    // Unreadable or unexpected content counts as no cache.
  }
  co_return std::nullopt;
}

template <typename T>
QCoro::Task<BookshelfConfigRegion<T>> BookshelfHomeConfigRepositoryImpl::resolveRecord(
    QString configKey, Decide<T> decide, std::optional<BookshelfConfigRegion<T>> cached, Json records,
    BookshelfConfigScope scope, QString hash, int revision) {
  co_await ensureCurrentScope(scope, revision);

  std::optional<BookshelfConfigRegion<T>> region;
  try {
    region = decide(records, scope.appVersion);
  } catch (...) {
    // Leaving the handler first: g++ 12 corrupts the frame on a co_return
    // inside a catch block.
  }
  // Nothing is stored for a broken record, so the last accepted one stays.
  if (!region) co_return fallback(cached, Status::invalid);

  if (scope.reviewMode) {
    const QString memoryKey = hash + QLatin1Char(':') + configKey;
    const Json json = region->toJson();
    // Named, not a temporary of the co_await expression: g++ 12 destroys such
    // temporaries twice.
    const std::function<QCoro::Task<void>()> store = [this, memoryKey, hash, configKey, json]() {
      memory_.insert(memoryKey, json);
      return deps_.cache->write(hash, configKey, json);
    };
    co_await writeForScope(memoryKey, scope, revision, store);
  }
  co_return std::move(*region);
}

QCoro::Task<void> BookshelfHomeConfigRepositoryImpl::writeForScope(QString writeKey, BookshelfConfigScope scope,
                                                                   int revision,
                                                                   std::function<QCoro::Task<void>()> action) {
  std::shared_ptr<WriteQueue> queue = writeQueues_.value(writeKey);
  if (!queue) {
    queue = std::make_shared<WriteQueue>();
    writeQueues_.insert(writeKey, queue);
  }
  ++queue->users;

  std::exception_ptr error;
  {
    auto turn = co_await queue->lock.acquire();
    try {
      co_await ensureCurrentScope(scope, revision);
      try {
        co_await action();
      } catch (...) {
        // A store that fails to write is not the caller's concern.
      }
      co_await ensureCurrentScope(scope, revision);
    } catch (...) {
      error = std::current_exception();
    }
  }
  if (--queue->users == 0 && writeQueues_.value(writeKey) == queue) writeQueues_.remove(writeKey);
  if (error) std::rethrow_exception(error);
}

}  // namespace lk
