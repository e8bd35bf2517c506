#include "platform/orientation/preferred_orientations.h"

namespace lk {

namespace {
PreferredOrientations* sharedOverride = nullptr;
}

PreferredOrientations::~PreferredOrientations() = default;

PreferredOrientations& PreferredOrientations::shared() {
  if (sharedOverride != nullptr) return *sharedOverride;
  static DesktopPreferredOrientations desktop;
  return desktop;
}

void PreferredOrientations::setShared(PreferredOrientations* orientations) { sharedOverride = orientations; }

QCoro::Task<void> DesktopPreferredOrientations::set(std::vector<DeviceOrientation> orientations) {
  (void)orientations;
  co_return;
}

}  // namespace lk
