#include "core/config/flavor_config.h"

#include <stdexcept>

namespace lk {

namespace {
std::optional<FlavorConfig>& installedFlavor() {
  static std::optional<FlavorConfig> config;
  return config;
}
}  // namespace

const FlavorConfig& FlavorConfig::instance() {
  if (!installedFlavor()) throw std::logic_error("FlavorConfig.instance was read before the brand entry installed it");
  return *installedFlavor();
}

bool FlavorConfig::isInstalled() { return installedFlavor().has_value(); }

void FlavorConfig::install(FlavorConfig config) { installedFlavor() = std::move(config); }

}  // namespace lk
