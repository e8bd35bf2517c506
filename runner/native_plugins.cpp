#include "runner/native_plugins.h"

#include <memory>

namespace lk {

PluginRegistrar* PluginRegistry::GetRegistrarForPlugin(const QString& name) {
  auto& slot = registrars_[name];
  if (!slot) {
    slot = std::make_unique<PluginRegistrar>(name);
    order_.append(name);
  }
  return slot.get();
}

namespace {

// Layers that need no work at registration: they load or start on first use
// (libmpv is loaded by the media layer after the first frame; the web engine's
// libraries load with the first web page, only its set-up came before the
// application object; QNetworkInformation's back end loads with the first
// connectivity read, which waits for the first frame; SQLite sets itself up
// with the first database opened).
void registerNothing(PluginRegistrar*) {}

}  // namespace

const std::vector<NativePlugin>& NativePluginTable() {
  static const std::vector<NativePlugin> table = {
      {"lk.connectivity", "QNetworkInformation", registerNothing},
      {"lk.web_view", "QtWebEngine", registerNothing},
      {"lk.secure_storage", "QtKeychain / encrypted file store", registerNothing},
      {"lk.database", "SQLite", registerNothing},
      {"lk.media_engine", "libmpv, loaded at run time", registerNothing},
      {"lk.permissions", "none needed on the desktop", registerNothing},
      {"lk.audio_recorder", "QAudioSource", registerNothing},
      {"lk.share", "the file manager, opened on the shared file's folder", registerNothing},
      {"lk.link_launcher", "QDesktopServices", registerNothing},
      {"lk.video_player", "libmpv render API", registerNothing},
  };
  return table;
}

void RegisterNativePlugins(PluginRegistry* registry) {
  for (const NativePlugin& plugin : NativePluginTable())
    plugin.registerWith(registry->GetRegistrarForPlugin(QString::fromLatin1(plugin.registrationName)));
}

}  // namespace lk
