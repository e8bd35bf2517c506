#include "shared/widgets/adaptive_modal_page.h"

#include "shared/widgets/adaptive_modals.h"

namespace lk {

PageSpec AdaptiveModalPage::build(const ModalContent& content, std::function<void(QObject* page)> onCreated) {
  PageSpec spec =
      AdaptiveModals::createAdaptiveModalRoute(content, AdaptiveModalOptions{}, AdaptiveModals::currentWindowWidth());
  spec.transition = RouteTransition::Modal;
  spec.onCreated = std::move(onCreated);
  return spec;
}

}  // namespace lk
