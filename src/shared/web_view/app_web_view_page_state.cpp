#include "shared/web_view/app_web_view_page_state.h"

#include "app/routes/app_orientation_observer.h"
#include "app/routes/app_router.h"
#include "core/network/navigation_service.h"

namespace lk {

void AppWebViewPageState::setUrl(const QString& url) {
  if (read_) return;
  read_ = true;
  url_ = url;
  params_ = WebViewParams::fromUrl(url);
  Q_EMIT paramsChanged();
}

void AppWebViewPageState::applyOrientation(QObject* page) const {
  if (!params_.isLandscape() && !params_.isPortrait()) return;
  Router* router = NavigationService::currentContext();
  AppOrientationObserver* observer = AppRouter::orientationObserverOf(router);
  if (router == nullptr || observer == nullptr || page == nullptr) return;
  for (const auto& entry : router->stack()) {
    if (entry->view != page) continue;
    observer->setPageOrientations(
        entry->info.id, params_.isLandscape()
                            ? AppOrientationObserver::Orientations{DeviceOrientation::landscapeLeft,
                                                                   DeviceOrientation::landscapeRight}
                            : AppOrientationObserver::Orientations{DeviceOrientation::portraitUp});
    return;
  }
}

}  // namespace lk
