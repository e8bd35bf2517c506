#pragma once
// The install sheet's texts and rules as functions: the status title of each
// stage, the byte counter, the device row's button, the manual form's
// validation and address, and whether a help address may be opened.
// QML reaches the form and link rules through the TvInstallFormat singleton.
#include "features/tv_install/presentation/bloc/tv_install_state.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lk::tvInstallFormat {

QString statusTitle(const TvInstallState& state);
// "<done> / <total> MB" with one decimal (1 MB = 1048576 bytes).
QString byteCounter(qint64 done, qint64 total);

struct DeviceButton {
  QString label;
  bool enabled = false;
  bool primary = true;
};
DeviceButton deviceButton(const TvInstallState& state, const AdbEndpoint& endpoint);

// The field's error text, or empty when valid.
QString validateHost(const QString& text);
QString validatePort(const QString& text);
// The endpoint the two fields describe (leading zeros dropped), when both are valid.
std::optional<AdbEndpoint> manualEndpoint(const QString& host, const QString& port);

// An http(s) address with a host and no user information, after trimming.
bool isUsableHelpUrl(const QString& address);

}  // namespace lk::tvInstallFormat

namespace lk {

class TvInstallFormat : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  explicit TvInstallFormat(QObject* parent = nullptr) : QObject(parent) {}
  Q_INVOKABLE QString validateHost(const QString& text) const { return tvInstallFormat::validateHost(text); }
  Q_INVOKABLE QString validatePort(const QString& text) const { return tvInstallFormat::validatePort(text); }
  // {host, port} or an empty map.
  Q_INVOKABLE QVariantMap manualEndpoint(const QString& host, const QString& port) const;
};

}  // namespace lk
