#include "core/services/startup_stand_ins.h"

#include "core/config/flavor_config.h"
#include "platform/http/http_client.h"

#include <QDebug>

namespace lk {

QCoro::Task<> StartupStandIns::loadMenuList(HttpClient& client) {
  const QString path = QStringLiteral("/v2/user/") + FlavorConfig::instance().apiCode + QStringLiteral("/menu/list");
  try {
    const HttpResponse response = co_await client.get(path);
    const nlohmann::ordered_json& body = response.json();
    const auto result = body.is_object() ? body.find("result") : body.end();
    const bool ok = body.is_object() && body.value("success", false) == true && body.value("code", 0) == 200 &&
                    result != body.end() && !result->is_null();
    if (ok) {
      const auto count = result->is_array() ? result->size() : 0;
      qInfo().noquote() << QStringLiteral("✅ App 启动时菜单加载成功: %1 项").arg(count);
    } else {
      const QString msg = body.is_object() && body.contains("msg") && body["msg"].is_string()
                              ? QString::fromStdString(body["msg"].get<std::string>())
                              : QString();
      qInfo().noquote() << QStringLiteral("⚠️ App 启动时加载菜单失败: ") + msg;
    }
  } catch (const std::exception& error) {
    qInfo().noquote() << QStringLiteral("⚠️ App 启动时加载菜单异常: ") + QString::fromUtf8(error.what());
  }
}

}  // namespace lk
