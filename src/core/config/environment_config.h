#pragma once
// The environment record: which server environment the app talks to and at
// which API base address. Installed by the start-up (step 4).
#include <QString>

namespace lk {

enum class Brand { tavikora };
enum class Environment { prd };

QString brandName(Brand brand);             // "tavikora"
QString toString(Brand brand);              // "Brand.tavikora"
QString toString(Environment environment);  // "Environment.prd"
QString environmentName(Environment environment);  // "prd"

// Run-time override of the API base address.
inline constexpr char kApiBaseUrlVariable[] = "TAVIKORA_API_BASE_URL";

struct EnvironmentConfig {
  QString baseUrl;
  Environment environment = Environment::prd;

  bool operator==(const EnvironmentConfig&) const = default;

  // The production record: TAVIKORA_API_BASE_URL when set and not blank, else
  // the address the build was configured with (CMake LK_API_BASE_URL).
  static EnvironmentConfig production();
  // The base address of the production record; the single place that reads
  // the setting, also for code that runs before the record is installed.
  static QString productionBaseUrl();

  // The installed record; reading it before the start-up installed it throws
  // std::logic_error.
  static const EnvironmentConfig& current();
  static bool isInstalled();
  static void install(EnvironmentConfig config);
};

}  // namespace lk
