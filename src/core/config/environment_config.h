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
// Run-time overrides of the privacy terms' and the user agreement's addresses.
inline constexpr char kPrivacyPolicyUrlVariable[] = "TAVIKORA_PRIVACY_POLICY_URL";
inline constexpr char kUserAgreementUrlVariable[] = "TAVIKORA_USER_AGREEMENT_URL";

struct EnvironmentConfig {
  QString baseUrl;
  Environment environment = Environment::prd;

  bool operator==(const EnvironmentConfig&) const = default;

  // The production record: TAVIKORA_API_BASE_URL when set, not blank and
  // acceptable (acceptsBaseUrl), else the address the build was configured
  // with (CMake LK_API_BASE_URL; a release build with an http address other
  // than loopback does not compile).
  static EnvironmentConfig production();
  // An https address; an http one only in a development build or for a
  // loopback host (the token travels in the clear over http).
  static bool acceptsBaseUrl(const QString& address, bool releaseBuild);
  // The base address of the production record; the single place that reads
  // the setting, also for code that runs before the record is installed.
  static QString productionBaseUrl();
  // A document the service publishes: the variable's http(s) address when set,
  // else "<production base address>/pages/<fileName>".
  static QString documentUrl(const char* variable, const QString& fileName);

  // The installed record; reading it before the start-up installed it throws
  // std::logic_error.
  static const EnvironmentConfig& current();
  static bool isInstalled();
  static void install(EnvironmentConfig config);
};

}  // namespace lk
