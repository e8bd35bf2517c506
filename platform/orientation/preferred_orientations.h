#pragma once
// The screen orientations the app may be laid out in, asked of the platform.
// Desktop windows have no device orientation, so the desktop implementation
// accepts every request and changes nothing; tests install their own.
#include <QCoroTask>
#include <QString>

#include <stdexcept>
#include <vector>

namespace lk {

enum class DeviceOrientation { portraitUp, portraitDown, landscapeLeft, landscapeRight };

// The platform refused a request.
class OrientationPlatformError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class PreferredOrientations {
 public:
  virtual ~PreferredOrientations();
  // Completes once the platform answered; fails with OrientationPlatformError.
  virtual QCoro::Task<void> set(std::vector<DeviceOrientation> orientations) = 0;

  // The platform's (the desktop one unless replaced). The caller keeps
  // ownership of a replacement; setShared(nullptr) restores the default.
  static PreferredOrientations& shared();
  static void setShared(PreferredOrientations* orientations);
};

class DesktopPreferredOrientations final : public PreferredOrientations {
 public:
  QCoro::Task<void> set(std::vector<DeviceOrientation> orientations) override;
};

}  // namespace lk
