#pragma once
// The native services the app relies on, registered once in a fixed order when
// the engine has started. Each entry prepares the platform layer behind it.
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

namespace lk {

class PluginRegistrar {
 public:
  explicit PluginRegistrar(QString name) : name_(std::move(name)) {}
  const QString& name() const { return name_; }

 private:
  QString name_;
};

class PluginRegistry {
 public:
  PluginRegistrar* GetRegistrarForPlugin(const QString& name);
  // Names in the order their registrars were handed out.
  const QStringList& registeredNames() const { return order_; }

 private:
  std::map<QString, std::unique_ptr<PluginRegistrar>> registrars_;
  QStringList order_;
};

struct NativePlugin {
  const char* registrationName;
  const char* backedBy;  // the platform layer that serves it here
  void (*registerWith)(PluginRegistrar*);
};

// The ten plug-ins in registration order.
const std::vector<NativePlugin>& NativePluginTable();
void RegisterNativePlugins(PluginRegistry* registry);

}  // namespace lk
