#pragma once
// The rules of the study-plan cards that QML binds to: whether a task's cover
// address is shown, the type tag and placeholder icon of a task resource, and
// the plan card's progress fill.
#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace lk {

class PlanCardStyle : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  // A non-empty address that parses as a URL with an absolute path ("a.png"
  // or "https://host" show the placeholder).
  Q_INVOKABLE static bool taskCoverUsable(const QString& coverUrl);
  // { label, color } of the type tag: 绘本 / 视频 / 儿歌; an empty label for
  // any other type.
  Q_INVOKABLE static QVariantMap taskTag(const QString& resourceType);
  // The placeholder's Material icon by resource type.
  Q_INVOKABLE static QString taskPlaceholderIcon(const QString& resourceType);
  // The filled share of the plan card's bar: progress clamped to [0, 1].
  Q_INVOKABLE static double progressFill(double progress);
};

}  // namespace lk
