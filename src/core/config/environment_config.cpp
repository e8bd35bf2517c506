#include "core/config/environment_config.h"

#include <optional>
#include <stdexcept>

#ifndef LK_API_BASE_URL
#error "LK_API_BASE_URL must be defined by the build"
#endif

namespace lk {

namespace {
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

QString EnvironmentConfig::productionBaseUrl() {
  const QString fromEnvironment = qEnvironmentVariable(kApiBaseUrlVariable).trimmed();
  if (!fromEnvironment.isEmpty()) return fromEnvironment;
  return QStringLiteral(LK_API_BASE_URL);
}

EnvironmentConfig EnvironmentConfig::production() { return EnvironmentConfig{productionBaseUrl(), Environment::prd}; }

const EnvironmentConfig& EnvironmentConfig::current() {
  if (!installedEnvironment()) throw std::logic_error("EnvironmentConfig.current was read before the start-up installed it");
  return *installedEnvironment();
}

bool EnvironmentConfig::isInstalled() { return installedEnvironment().has_value(); }

void EnvironmentConfig::install(EnvironmentConfig config) { installedEnvironment() = std::move(config); }

}  // namespace lk
