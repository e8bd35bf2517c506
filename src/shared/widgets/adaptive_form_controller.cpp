#include "shared/widgets/adaptive_form_controller.h"

#include <QDebug>

namespace lk {

AdaptiveFormController::AdaptiveFormController(QObject* parent) : QObject(parent) {}

void AdaptiveFormController::setCanSubmit(bool canSubmit) {
  if (canSubmit_ == canSubmit) return;
  canSubmit_ = canSubmit;
  Q_EMIT canSubmitChanged();
}

void AdaptiveFormController::setRoute(ModalRouteItem* route) {
  if (route_ == route) return;
  route_ = route;
  Q_EMIT routeChanged();
}

void AdaptiveFormController::setSubmitting(bool submitting) {
  if (submitting_ == submitting) return;
  submitting_ = submitting;
  Q_EMIT submittingChanged();
}

void AdaptiveFormController::setHasError(bool hasError) {
  if (hasError_ == hasError) return;
  hasError_ = hasError;
  Q_EMIT hasErrorChanged();
}

int AdaptiveFormController::begin() {
  if (!canBegin()) return -1;
  const int generation = ++submitGeneration_;
  setSubmitting(true);
  setHasError(false);
  // Take the keyboard focus from the field that holds it.
  if (route_) route_->forceActiveFocus();
  return generation;
}

void AdaptiveFormController::complete(int generation, const QVariant& result) {
  if (!current(generation)) return;
  const bool present = result.isValid() && !result.isNull();
  if (present && route_ && route_->isCurrent()) route_->close(result);
  setSubmitting(false);
}

void AdaptiveFormController::fail(int generation) {
  if (!current(generation)) return;
  setHasError(true);
  setSubmitting(false);
}

void AdaptiveFormController::invalidate() { ++submitGeneration_; }

QCoro::Task<void> AdaptiveFormController::submit(SubmitAction action, std::function<bool()> validate) {
  if (!canBegin()) co_return;
  if (validate && !validate()) co_return;
  const int generation = begin();
  QPointer<AdaptiveFormController> self(this);
  std::optional<QVariant> result;
  bool failed = false;
  try {
    result = co_await action();
  } catch (const std::exception& error) {
    qWarning().noquote() << "form submission failed:" << error.what();
    failed = true;
  } catch (...) {
    failed = true;
  }
  if (!self) co_return;
  if (failed)
    fail(generation);
  else
    complete(generation, result.value_or(QVariant()));
}

}  // namespace lk
