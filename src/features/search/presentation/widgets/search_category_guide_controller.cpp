#include "features/search/presentation/widgets/search_category_guide_controller.h"

namespace lk {

SearchCategoryGuideController::SearchCategoryGuideController(QObject* parent) : QObject(parent) {}

void SearchCategoryGuideController::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled_ && routeCurrent_) checkCompletion();
  Q_EMIT changed();
}

void SearchCategoryGuideController::setRouteCurrent(bool current) {
  if (current == routeCurrent_) return;
  routeCurrent_ = current;
  if (routeCurrent_ && enabled_) checkCompletion();
  Q_EMIT changed();
}

void SearchCategoryGuideController::checkCompletion() {
  if (completion_ == Completed) return;
  completion_ = Checking;
  const int generation = ++generation_;
  const std::optional<bool> stored = repository_.isCompleted();
  if (!stored || generation != generation_ || !enabled_ || !routeCurrent_) return;
  completion_ = *stored ? Completed : Pending;
  Q_EMIT changed();
}

void SearchCategoryGuideController::complete() {
  if (!enabled_ || !routeCurrent_ || completion_ == Completed) return;
  completion_ = Completed;
  Q_EMIT changed();
  repository_.complete();  // a failed write only means the guide returns on the next result page
}

}  // namespace lk
