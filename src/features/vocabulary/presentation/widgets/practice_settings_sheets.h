#pragma once
// The two practice settings editors: a bottom sheet below 768 (a tap outside
// or a drag down closes it with nothing), a dialog from 768 that a tap
// outside does not close. Each opens with the given values, offers the fixed
// choices and completes with the edited record on "保存设置", else nothing.
// Neither stores anything.
#include "features/vocabulary/domain/entities/portable_listening_settings.h"
#include "platform/router/router.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lk {

class DictationSettingsSheet {
 public:
  static const QUrl kContent;
  static QCoro::Task<std::optional<DictationSettings>> show(Router& router, DictationSettings current);
};

class PortableListeningSettingsSheet {
 public:
  static const QUrl kContent;
  static QCoro::Task<std::optional<PortableListeningSettings>> show(Router& router, PortableListeningSettings current);
};

// What the sheets' QML reads: the choices, their labels and the slider stop
// of a held value.
class PracticeSettingsChoices : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QVariantList playCounts READ playCounts CONSTANT)
  Q_PROPERTY(QVariantList intervalSeconds READ intervalSeconds CONSTANT)

 public:
  explicit PracticeSettingsChoices(QObject* parent = nullptr) : QObject(parent) {}
  static QVariantList playCounts();
  static QVariantList intervalSeconds();
  // The index of `value` among `choices`; the first stop for a value that is not one.
  Q_INVOKABLE static int stopOf(const QVariantList& choices, int value);
  // "<n>次" / "<n>秒"
  Q_INVOKABLE static QString countLabel(int count) { return QString::number(count) + QStringLiteral("次"); }
  Q_INVOKABLE static QString secondsLabel(int seconds) { return QString::number(seconds) + QStringLiteral("秒"); }
};

}  // namespace lk
