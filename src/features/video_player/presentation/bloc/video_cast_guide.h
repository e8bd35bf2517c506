#pragma once
// The first-use cast guide: its controller (whether the guide is still due)
// and the layout of its overlay around the cast button. Nothing in this app
// makes a guide controller or gives the top bar a cast action, so the guide
// never shows; it is complete for a casting side to come.
#include "platform/bloc/bloc.h"

#include <QObject>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

#include <variant>

namespace lk {

enum class VideoCastGuideStatus { pending, showing, done };
// How a shown guide ended.
enum class VideoCastGuideResult { cast, dismissed, cancelled };

struct VideoCastGuideState {
  VideoCastGuideStatus status = VideoCastGuideStatus::pending;
  bool operator==(const VideoCastGuideState&) const = default;
};

struct VideoCastGuideShowEvent {
  bool operator==(const VideoCastGuideShowEvent&) const = default;
};
struct VideoCastGuideDismissEvent {
  bool operator==(const VideoCastGuideDismissEvent&) const = default;
};
struct VideoCastGuideCancelEvent {
  bool operator==(const VideoCastGuideCancelEvent&) const = default;
};
using VideoCastGuideEvent = std::variant<VideoCastGuideShowEvent, VideoCastGuideDismissEvent, VideoCastGuideCancelEvent>;

// Pending until the user has seen the guide (dismissed it or used the
// button); a guide withdrawn without an answer is due again. Kept in memory.
class VideoCastGuideBloc : public QObject, public Bloc<VideoCastGuideEvent, VideoCastGuideState> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by whoever enables casting")
  Q_PROPERTY(bool pending READ pending NOTIFY stateChanged)

 public:
  explicit VideoCastGuideBloc(QObject* parent = nullptr);
  bool pending() const { return state().status == VideoCastGuideStatus::pending; }
  Q_INVOKABLE void show() { add(VideoCastGuideShowEvent{}); }
  Q_INVOKABLE void dismiss() { add(VideoCastGuideDismissEvent{}); }
  Q_INVOKABLE void cancel() { add(VideoCastGuideCancelEvent{}); }

 Q_SIGNALS:
  void stateChanged();

 protected:
  void onStateChanged(const VideoCastGuideState&, const VideoCastGuideState&) override { Q_EMIT stateChanged(); }
};

// The overlay's geometry for a button at `target` in a W x H overlay.
struct VideoCastGuideLayout {
  QRectF hole;          // the highlighted window
  double cardWidth = 0;
  double cardLeft = 0;
  bool below = true;    // the card stands below the hole (arrow up), else above (arrow down)
  double cardTop = 0;   // below: its top; above: its bottom edge is cardTop + cardMaxHeight
  double cardMaxHeight = 0;
  double arrowAlignment = 0;  // -1 (left) .. 1 (right) across the card

  static VideoCastGuideLayout compute(QRectF target, double width, double height, double leftInset = 0,
                                      double topInset = 0, double rightInset = 0, double bottomInset = 0);
  // A measured button counts only when finite, not empty and on the overlay.
  static bool usableTarget(QRectF target, double width, double height);
};

class VideoCastGuideGeometry : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;
  // {hole, cardWidth, cardLeft, below, cardTop, cardMaxHeight, arrowAlignment}
  Q_INVOKABLE static QVariantMap layout(QRectF target, double width, double height);
  Q_INVOKABLE static bool usableTarget(QRectF target, double width, double height) {
    return VideoCastGuideLayout::usableTarget(target, width, height);
  }
};

}  // namespace lk
