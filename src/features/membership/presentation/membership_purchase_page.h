#pragma once
// The page of "/membership-purchase": where to get a membership. No input,
// no state, no result.
#include "platform/router/router.h"

namespace lk {

class MembershipPurchasePage {
 public:
  static const QUrl kComponent;
  static PageSpec build();
};

}  // namespace lk
