#pragma once
// The app's snack bar: one short message at the bottom of the window at a
// time, for a few seconds, with an optional action. Shown by AppSnackBar.qml
// in the root view; C++ and QML both ask through the one instance.
//   SnackBarMessenger::instance().show("该资源暂不可用");
//   QML: SnackBarMessenger.show("…", 4000, "重试", function() { … })
#include <QJSValue>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QQmlEngine;
class QJSEngine;

namespace lk {

class SnackBarMessenger : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QString text READ text NOTIFY shown)
  Q_PROPERTY(QString actionLabel READ actionLabel NOTIFY shown)
  Q_PROPERTY(int durationMs READ durationMs NOTIFY shown)
  // Raised by every show(), so the view restarts its timer for a repeated text.
  Q_PROPERTY(int revision READ revision NOTIFY shown)

 public:
  static constexpr int kDefaultDurationMs = 4000;

  static SnackBarMessenger& instance();
  static SnackBarMessenger* create(QQmlEngine*, QJSEngine*) { return &instance(); }

  void show(const QString& text, int durationMs = kDefaultDurationMs, const QString& actionLabel = {},
            std::function<void()> action = {});
  Q_INVOKABLE void show(const QString& text, int durationMs, const QString& actionLabel, const QJSValue& action);
  Q_INVOKABLE void showText(const QString& text) { show(text); }
  // The action of the message shown (the view calls it on a tap).
  Q_INVOKABLE void triggerAction();

  QString text() const { return text_; }
  QString actionLabel() const { return actionLabel_; }
  int durationMs() const { return durationMs_; }
  int revision() const { return revision_; }

 Q_SIGNALS:
  void shown();

 private:
  SnackBarMessenger() = default;
  QString text_;
  QString actionLabel_;
  int durationMs_ = kDefaultDurationMs;
  int revision_ = 0;
  std::function<void()> action_;
};

}  // namespace lk
