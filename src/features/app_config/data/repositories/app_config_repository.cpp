#include "features/app_config/data/repositories/app_config_repository.h"

#include "core/error/transport_failure.h"
#include "features/app_config/data/datasources/app_config_storage_service.h"
#include "platform/http/http_exception.h"

#include <QDebug>

namespace lk {

QCoro::Task<Either<std::vector<AppConfigItem>>> AppConfigRepository::fetchAndSaveConfig() {
  try {
    const auto envelope = co_await api_.getAppConfig();
    if (!envelope.success || envelope.code != 200 || !envelope.result) co_return ServerFailure(envelope.msg);
    std::vector<nlohmann::ordered_json> records;
    records.reserve(envelope.result->size());
    for (const AppConfigItem& item : *envelope.result) records.push_back(item.toJson());
    co_await AppConfigStorageService::saveConfigRecords(std::move(records));
    std::vector<AppConfigItem> items = *envelope.result;
    co_return items;
  } catch (const HttpException& error) {
    co_return transportFailure(error);
  } catch (const std::exception& error) {
    co_return UnknownFailure(QStringLiteral("获取App配置失败: ") + QString::fromUtf8(error.what()));
  }
}

QCoro::Task<> AppConfigRepository::fetchAndUpdateConfigAsync() {
  try {
    const auto result = co_await fetchAndSaveConfig();
    if (result.isLeft()) qInfo().noquote() << "app configuration not refreshed:" << result.left().message();
  } catch (...) {
  }
}

}  // namespace lk
