#include "features/tv_install/presentation/tv_install_format.h"

#include <QRegularExpression>
#include <QUrl>

namespace lk::tvInstallFormat {

QString statusTitle(const TvInstallState& state) {
  switch (state.stage) {
    case TvInstallStage::initial:
    case TvInstallStage::loading: return QStringLiteral("正在准备...");
    case TvInstallStage::scanning: return QStringLiteral("正在扫描中...");
    case TvInstallStage::idle:
      return state.devices.isEmpty() ? QStringLiteral("未发现可连接的电视") : QStringLiteral("请选择一台电视连接");
    case TvInstallStage::noWifi: return QStringLiteral("请连接Wi-Fi后重新扫描");
    case TvInstallStage::connecting: return QStringLiteral("正在连接电视...");
    case TvInstallStage::awaitingAuthorization: return QStringLiteral("请在电视上允许 ADB 调试授权");
    case TvInstallStage::ready: return QStringLiteral("已连接，可以下载并安装");
    case TvInstallStage::downloading: return QStringLiteral("正在下载安装包");
    case TvInstallStage::transferring: return QStringLiteral("正在传输到电视");
    case TvInstallStage::installing: return QStringLiteral("正在电视上安装");
    case TvInstallStage::verifying: return QStringLiteral("正在核验安装结果");
    case TvInstallStage::success: return QStringLiteral("安装成功");
    case TvInstallStage::error: return QStringLiteral("操作未完成");
    case TvInstallStage::resultUnknown: return QStringLiteral("安装结果待确认");
  }
  return {};
}

QString byteCounter(qint64 done, qint64 total) {
  const auto mb = [](qint64 bytes) { return QString::number(static_cast<double>(bytes) / 1048576.0, 'f', 1); };
  return mb(done) + QStringLiteral(" / ") + mb(total) + QStringLiteral(" MB");
}

DeviceButton deviceButton(const TvInstallState& state, const AdbEndpoint& endpoint) {
  if (state.selected && *state.selected == endpoint) {
    switch (state.stage) {
      case TvInstallStage::awaitingAuthorization: return {QStringLiteral("待授权"), false, true};
      case TvInstallStage::connecting: return {QStringLiteral("连接中"), false, true};
      case TvInstallStage::success: return {QStringLiteral("已完成"), false, false};
      case TvInstallStage::ready:
      case TvInstallStage::downloading:
      case TvInstallStage::transferring:
      case TvInstallStage::installing:
      case TvInstallStage::verifying: return {QStringLiteral("已连接"), false, false};
      default: break;
    }
  }
  return {QStringLiteral("连接"), !state.busy() && state.stage != TvInstallStage::noWifi, true};
}

QString validateHost(const QString& text) {
  const QStringList parts = text.trimmed().split(QLatin1Char('.'));
  static const QRegularExpression kDigits(QStringLiteral("^[0-9]{1,3}$"));
  bool valid = parts.size() == 4;
  for (const QString& part : parts) valid = valid && kDigits.match(part).hasMatch() && part.toInt() <= 255;
  if (!valid) return QStringLiteral("请输入有效的 IPv4 地址");
  const int first = parts.front().toInt();
  if (first == 0 || first == 127 || first >= 224) return QStringLiteral("请输入电视的局域网 IP");
  return {};
}

QString validatePort(const QString& text) {
  static const QRegularExpression kPortDigits(QStringLiteral("^[0-9]{1,5}$"));
  const QString trimmed = text.trimmed();
  const int port = trimmed.toInt();
  if (!kPortDigits.match(trimmed).hasMatch() || port < 1 || port > 65535) return QStringLiteral("范围 1–65535");
  return {};
}

std::optional<AdbEndpoint> manualEndpoint(const QString& host, const QString& port) {
  if (!validateHost(host).isEmpty() || !validatePort(port).isEmpty()) return std::nullopt;
  QStringList numbers;
  for (const QString& part : host.trimmed().split(QLatin1Char('.'))) numbers << QString::number(part.toInt());
  return AdbEndpoint{numbers.join(QLatin1Char('.')), port.trimmed().toInt()};
}

bool isUsableHelpUrl(const QString& address) {
  const QUrl url(address.trimmed(), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == QLatin1String("https") || scheme == QLatin1String("http")) &&
         !url.host().isEmpty() && url.userInfo().isEmpty();
}

}  // namespace lk::tvInstallFormat

namespace lk {

QVariantMap TvInstallFormat::manualEndpoint(const QString& host, const QString& port) const {
  const std::optional<AdbEndpoint> endpoint = tvInstallFormat::manualEndpoint(host, port);
  if (!endpoint) return {};
  return {{QStringLiteral("host"), endpoint->host}, {QStringLiteral("port"), endpoint->port}};
}

}  // namespace lk
