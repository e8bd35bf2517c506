#include "features/membership/presentation/membership_purchase_page.h"

#include "app/routes/app_router.h"

namespace lk {

const QUrl MembershipPurchasePage::kComponent(
    QStringLiteral("qrc:/Tavikora/features/membership/presentation/MembershipPurchasePage.qml"));

PageSpec MembershipPurchasePage::build() {
  PageSpec spec;
  spec.component = kComponent;
  spec.transition = RouteTransition::BottomPage;
  return spec;
}

}  // namespace lk

LK_REGISTER_ROUTE_PAGE(membership_purchase, "membership-purchase",
                       [](const ::lk::RouterState&) -> std::optional<::lk::PageSpec> {
                         return ::lk::MembershipPurchasePage::build();
                       })
