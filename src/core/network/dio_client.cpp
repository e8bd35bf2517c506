#include "core/network/dio_client.h"

#include "core/config/environment_config.h"
#include "core/config/flavor_config.h"
#include "core/network/auth_interceptor.h"
#include "core/network/header_interceptor.h"
#include "core/network/logger_interceptor.h"
#include "core/utils/device_info_helper.h"
#include "core/storage/token_storage_service.h"

#include <QCoreApplication>
#include <QDebug>
#include <QUrl>

#include <stdexcept>
#include <vector>

namespace lk {

namespace {

using namespace std::chrono_literals;

std::unique_ptr<HttpClient>& apiClient() {
  static std::unique_ptr<HttpClient> client;
  return client;
}

std::unique_ptr<HttpClient>& resourceClient() {
  static std::unique_ptr<HttpClient> client;
  return client;
}

// Clients replaced by a later initialize(): services built over dio() hold
// references to them and may still be running requests, so they live on.
std::vector<std::unique_ptr<HttpClient>>& retiredClients() {
  static std::vector<std::unique_ptr<HttpClient>> clients;
  return clients;
}

}  // namespace

std::unique_ptr<HttpClient> DioClient::createApiClient(const QString& baseUrl, const QString& appVersion) {
  BaseOptions options;
  options.baseUrl = baseUrl;
  options.connectTimeout = 15s;
  options.sendTimeout = 15s;
  options.receiveTimeout = 15s;
  options.responseType = ResponseType::Json;
  // The account headers go along with a followed redirect: keep to the API's origin.
  options.redirectPolicy = RedirectPolicy::SameOrigin;
  // "Content-Type" comes with the other identifying headers from
  // HeaderInterceptor, so a request that could not read the token carries none of them.
  auto client = std::make_unique<HttpClient>(std::move(options));
  client->addInterceptor(std::make_shared<HeaderInterceptor>(
      appVersion, [] { return TokenStorageService::getToken(); }, [] { return DeviceInfoHelper::getDeviceId(); }));
  client->addInterceptor(std::make_shared<AuthInterceptor>());
  client->addInterceptor(std::make_shared<LoggerInterceptor>());
  return client;
}

std::unique_ptr<HttpClient> DioClient::createResourceClient() {
  BaseOptions options;
  options.connectTimeout = 60s;
  options.sendTimeout = 60s;
  options.receiveTimeout = 60s;
  // Downloads often go through other hosts; they carry no account headers.
  options.redirectPolicy = RedirectPolicy::NoDowngrade;
  auto client = std::make_unique<HttpClient>(std::move(options));
  client->addInterceptor(std::make_shared<LoggerInterceptor>());
  return client;
}

void DioClient::initialize() {
  const EnvironmentConfig& environment = EnvironmentConfig::current();
  const QString& appVersion = FlavorConfig::instance().appVersion;
  if (apiClient()) retiredClients().push_back(std::move(apiClient()));
  if (resourceClient()) retiredClients().push_back(std::move(resourceClient()));
  apiClient() = createApiClient(environment.baseUrl, appVersion);
  resourceClient() = createResourceClient();
  // The clients' network threads must end while the application object still
  // exists; left to the program's statics they outlive it and crash at exit.
  static const bool releasedAtExit = [] {
    qAddPostRoutine([] {
      apiClient().reset();
      resourceClient().reset();
      retiredClients().clear();
    });
    return true;
  }();
  Q_UNUSED(releasedAtExit);
  // The address as configured, minus anything that could carry a secret.
  const QString address = QUrl(environment.baseUrl)
                              .adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment)
                              .toString();
  qInfo().noquote() << QStringLiteral("✅ DioClient 初始化完成\n   环境: %1\n   API地址: %2\n   App版本: %3")
                           .arg(environmentName(environment.environment), address, appVersion);
}

HttpClient& DioClient::dio() {
  if (!apiClient()) throw std::logic_error("DioClient.dio was used before DioClient.initialize");
  return *apiClient();
}

bool DioClient::isInitialized() { return apiClient() != nullptr; }

HttpClient& DioClient::resourceDio() {
  if (!resourceClient()) throw std::logic_error("DioClient.resourceDio was used before DioClient.initialize");
  return *resourceClient();
}

void DioClient::cancelRunningRequests(const QString& reason) {
  if (apiClient()) apiClient()->cancelRunning(reason);
  if (resourceClient()) resourceClient()->cancelRunning(reason);
}

}  // namespace lk
