#pragma once
// Lets a page ask for particular screen orientations while it is the visible
// page (the topmost full page; dialogs and sheets are passed over) and
// restores all four when it is not. Follows the root router's stack; after
// any number of changes within one frame it works out the visible page's
// orientations once and asks the platform, only when they differ from what
// it asked last.
#include "platform/orientation/preferred_orientations.h"
#include "platform/router/router.h"

#include <QSizeF>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace lk {

class FrameScheduler;

class AppOrientationObserver : public RouteObserver {
 public:
  using Orientations = std::vector<DeviceOrientation>;

  // `viewSize`: the logical size of the router's view (empty: not shown yet).
  // Null scheduler or platform: the shared ones.
  explicit AppOrientationObserver(std::function<QSizeF()> viewSize, FrameScheduler* frames = nullptr,
                                  PreferredOrientations* platform = nullptr);
  ~AppOrientationObserver() override;

  // Portrait up, portrait down, landscape left, landscape right.
  static Orientations defaultOrientations();

  // A page's wish, kept while its route is on the stack.
  void setPageOrientations(int routeId, Orientations orientations);
  const std::optional<Orientations>& lastRequested() const { return lastRequested_; }

  void didPush(const RouteInfo& route, const RouteInfo* previous) override;
  void didPop(const RouteInfo& route, const RouteInfo* previous) override;
  void didRemove(const RouteInfo& route, const RouteInfo* previous) override;
  void didReplace(const RouteInfo& newRoute, const RouteInfo& oldRoute) override;

 private:
  void remove(int routeId);
  void scheduleUpdate();
  void updateOrientation();
  QCoro::Task<> requestOrientation(Orientations orientations);
  FrameScheduler& frames() const;
  PreferredOrientations& platform() const;

  std::function<QSizeF()> viewSize_;
  FrameScheduler* frames_;
  PreferredOrientations* platform_;
  std::vector<RouteInfo> routes_;
  std::map<int, Orientations> pageOrientations_;
  std::optional<Orientations> lastRequested_;
  bool updateScheduled_ = false;
  std::shared_ptr<AppOrientationObserver*> self_;
};

}  // namespace lk
