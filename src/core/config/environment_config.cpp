#include "core/config/environment_config.h"

#include "platform/http/transport_address.h"

#include <QUrl>
#include <QtDebug>

#include <optional>
#include <stdexcept>
#include <string_view>

#ifndef LK_API_BASE_URL
#error "LK_API_BASE_URL must be defined by the build"
#endif

namespace lk {

namespace {

// The configured address, checked as the build compiles it: https, or http to loopback.
constexpr bool environmentBuildAddressAllowed(std::string_view url) {
  constexpr std::string_view http = "http://";
  if (url.substr(0, http.size()) != http) return true;
  const std::string_view rest = url.substr(http.size());
  for (const std::string_view host : {std::string_view("127.0.0.1"), std::string_view("localhost"),
                                      std::string_view("[::1]")}) {
    if (rest.substr(0, host.size()) != host) continue;
    if (rest.size() == host.size()) return true;
    const char next = rest[host.size()];
    if (next == ':' || next == '/') return true;
  }
  return false;
}

static_assert(!kReleaseBuild || environmentBuildAddressAllowed(LK_API_BASE_URL),
              "a release build's API base address must be https (http only for loopback)");

std::optional<EnvironmentConfig>& installedEnvironment() {
  static std::optional<EnvironmentConfig> config;
  return config;
}

}  // namespace

QString brandName(Brand brand) {
  switch (brand) {
    case Brand::tavikora: return QStringLiteral("tavikora");
  }
  return QStringLiteral("unknown");
}

QString toString(Brand brand) { return QStringLiteral("Brand.") + brandName(brand); }

QString environmentName(Environment environment) {
  switch (environment) {
    case Environment::prd: return QStringLiteral("prd");
  }
  return QStringLiteral("unknown");
}

QString toString(Environment environment) { return QStringLiteral("Environment.") + environmentName(environment); }

bool EnvironmentConfig::acceptsBaseUrl(const QString& address, bool releaseBuild) {
  return acceptsTransportAddress(QUrl(address, QUrl::StrictMode), QLatin1String("https"), QLatin1String("http"),
                                 releaseBuild);
}

QString EnvironmentConfig::productionBaseUrl() {
  const QString fromEnvironment = qEnvironmentVariable(kApiBaseUrlVariable).trimmed();
  if (!fromEnvironment.isEmpty()) {
    if (acceptsBaseUrl(fromEnvironment, kReleaseBuild)) return fromEnvironment;
    qWarning("%s is ignored: only https addresses (http for loopback) are accepted", kApiBaseUrlVariable);
  }
  return QStringLiteral(LK_API_BASE_URL);
}

QString EnvironmentConfig::documentUrl(const char* variable, const QString& fileName) {
  const QString fromEnvironment = qEnvironmentVariable(variable).trimmed();
  if (!fromEnvironment.isEmpty()) {
    const QUrl url(fromEnvironment);
    if (url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")) &&
        !url.host().isEmpty()) {
      return fromEnvironment;
    }
    qWarning("%s is ignored: only http and https addresses are accepted", variable);
  }
  return productionBaseUrl() + QStringLiteral("/pages/") + fileName;
}

EnvironmentConfig EnvironmentConfig::production() { return EnvironmentConfig{productionBaseUrl(), Environment::prd}; }

const EnvironmentConfig& EnvironmentConfig::current() {
  if (!installedEnvironment()) throw std::logic_error("EnvironmentConfig.current was read before the start-up installed it");
  return *installedEnvironment();
}

bool EnvironmentConfig::isInstalled() { return installedEnvironment().has_value(); }

void EnvironmentConfig::install(EnvironmentConfig config) { installedEnvironment() = std::move(config); }

}  // namespace lk
