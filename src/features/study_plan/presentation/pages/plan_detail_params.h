#pragma once
// The extra of "/study-plan-detail" when the opener wants to hear of a join:
// the plan id and a callback given the account plan id. A plain integer plan
// id (int or qint64) is the other accepted extra.
#include <QMetaType>
#include <QVariant>

#include <functional>
#include <optional>

namespace lk {

struct PlanDetailParams {
  qint64 planId = 0;
  std::function<void(qint64 accountPlanId)> onJoined;

  // The extra as parameters; nothing when it is neither form.
  static std::optional<PlanDetailParams> fromExtra(const QVariant& extra);
};

}  // namespace lk

Q_DECLARE_METATYPE(lk::PlanDetailParams)

inline std::optional<lk::PlanDetailParams> lk::PlanDetailParams::fromExtra(const QVariant& extra) {
  if (extra.metaType() == QMetaType::fromType<PlanDetailParams>()) return extra.value<PlanDetailParams>();
  const int type = extra.typeId();
  if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt || type == QMetaType::ULongLong)
    return PlanDetailParams{extra.toLongLong(), {}};
  return std::nullopt;
}
