#pragma once
// The state of an adaptive form modal's submission. Each submission gets a
// generation; its outcome counts only while that generation is current, so a
// result that arrives after the modal closed, after a newer submission began,
// or while another route lies above the modal changes nothing.
//
// QML drives it from AdaptiveFormModal (begin → the caller's action →
// complete or fail); C++ callers use submit().
#include "shared/widgets/modal_route_item.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace lk {

class AdaptiveFormController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool submitting READ submitting NOTIFY submittingChanged)
  Q_PROPERTY(bool hasError READ hasError NOTIFY hasErrorChanged)
  Q_PROPERTY(bool canSubmit READ canSubmit WRITE setCanSubmit NOTIFY canSubmitChanged)
  // The modal the form is shown in; a present result closes it.
  Q_PROPERTY(lk::ModalRouteItem* route READ route WRITE setRoute NOTIFY routeChanged)

 public:
  using SubmitAction = std::function<QCoro::Task<std::optional<QVariant>>()>;

  explicit AdaptiveFormController(QObject* parent = nullptr);

  bool submitting() const { return submitting_; }
  bool hasError() const { return hasError_; }
  bool canSubmit() const { return canSubmit_; }
  void setCanSubmit(bool canSubmit);
  ModalRouteItem* route() const { return route_; }
  void setRoute(ModalRouteItem* route);
  int submitGeneration() const { return submitGeneration_; }

  // Whether a submission may start now (none running, submitting allowed).
  Q_INVOKABLE bool canBegin() const { return !submitting_ && canSubmit_; }
  // Starts a submission (after the form validated): its generation, or -1
  // when none may start.
  Q_INVOKABLE int begin();
  // The action's value; an invalid or null value is no result and leaves the modal open.
  Q_INVOKABLE void complete(int generation, const QVariant& result);
  Q_INVOKABLE void fail(int generation);
  // The form's view is going away: running submissions change nothing afterwards.
  Q_INVOKABLE void invalidate();

  // Runs a whole submission: validation (when given), then the action.
  QCoro::Task<void> submit(SubmitAction action, std::function<bool()> validate = {});

 Q_SIGNALS:
  void submittingChanged();
  void hasErrorChanged();
  void canSubmitChanged();
  void routeChanged();

 private:
  void setSubmitting(bool submitting);
  void setHasError(bool hasError);
  bool current(int generation) const { return generation == submitGeneration_; }

  bool submitting_ = false;
  bool hasError_ = false;
  bool canSubmit_ = true;
  int submitGeneration_ = 0;
  QPointer<ModalRouteItem> route_;
};

}  // namespace lk
