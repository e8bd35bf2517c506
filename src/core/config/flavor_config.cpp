#include "core/config/flavor_config.h"

#include <stdexcept>

namespace lk {

namespace {
std::optional<FlavorConfig>& installed() {
  static std::optional<FlavorConfig> config;
  return config;
}
}  // namespace

const FlavorConfig& FlavorConfig::instance() {
  if (!installed()) throw std::logic_error("FlavorConfig.instance was read before the brand entry installed it");
  return *installed();
}

bool FlavorConfig::isInstalled() { return installed().has_value(); }

void FlavorConfig::install(FlavorConfig config) { installed() = std::move(config); }

}  // namespace lk
