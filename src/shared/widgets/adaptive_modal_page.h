#pragma once
// A router page shown as an adaptive modal (the settings route): the page of
// a route-table row whose transition is RouteTransition::Modal. The form is
// chosen from the window width when the page is built, with the barrier and
// drag defaults of showAdaptiveModal; closing it pops its route.
//
//   LK_REGISTER_ROUTE_PAGE(settings, "settings", [](const RouterState&) -> std::optional<PageSpec> {
//     return AdaptiveModalPage::build(ModalContent::fromUrl(settingsPageUrl));
//   });
#include "platform/router/router.h"
#include "shared/widgets/modal_content.h"

namespace lk {

class AdaptiveModalPage {
 public:
  // `onCreated` runs for the route item once it exists (attach per-page
  // objects to it; they die with the page).
  static PageSpec build(const ModalContent& content, std::function<void(QObject* page)> onCreated = {});
};

}  // namespace lk
