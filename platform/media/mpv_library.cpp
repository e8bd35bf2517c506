#include "platform/media/mpv_library.h"

#include <QLibrary>
#include <QLoggingCategory>
#include <QThreadPool>

#include <atomic>
#include <mutex>
#include <optional>

namespace lk {

Q_LOGGING_CATEGORY(lcMpvLibrary, "lk.media.library")

namespace {

template <typename F>
void resolve(QLibrary& library, const char* name, F& target, QStringList& missing) {
  target = reinterpret_cast<F>(library.resolve(name));
  if (!target) missing << QString::fromLatin1(name);
}

// Resolves every function from an opened library; empty `missing` on success.
MpvApi resolveAll(QLibrary& library, QStringList& missing) {
  MpvApi api;
  resolve(library, "mpv_client_api_version", api.client_api_version, missing);
  resolve(library, "mpv_error_string", api.error_string, missing);
  resolve(library, "mpv_free", api.free, missing);
  resolve(library, "mpv_create", api.create, missing);
  resolve(library, "mpv_initialize", api.initialize, missing);
  resolve(library, "mpv_terminate_destroy", api.terminate_destroy, missing);
  resolve(library, "mpv_set_option_string", api.set_option_string, missing);
  resolve(library, "mpv_command_node", api.command_node, missing);
  resolve(library, "mpv_command_node_async", api.command_node_async, missing);
  resolve(library, "mpv_set_property", api.set_property, missing);
  resolve(library, "mpv_set_property_async", api.set_property_async, missing);
  resolve(library, "mpv_get_property", api.get_property, missing);
  resolve(library, "mpv_get_property_async", api.get_property_async, missing);
  resolve(library, "mpv_observe_property", api.observe_property, missing);
  resolve(library, "mpv_unobserve_property", api.unobserve_property, missing);
  resolve(library, "mpv_request_log_messages", api.request_log_messages, missing);
  resolve(library, "mpv_wait_event", api.wait_event, missing);
  resolve(library, "mpv_set_wakeup_callback", api.set_wakeup_callback, missing);
  resolve(library, "mpv_free_node_contents", api.free_node_contents, missing);
  api.stream_cb_add_ro = reinterpret_cast<decltype(api.stream_cb_add_ro)>(library.resolve("mpv_stream_cb_add_ro"));
  api.render_context_create =
      reinterpret_cast<decltype(api.render_context_create)>(library.resolve("mpv_render_context_create"));
  api.render_context_set_update_callback = reinterpret_cast<decltype(api.render_context_set_update_callback)>(
      library.resolve("mpv_render_context_set_update_callback"));
  api.render_context_render =
      reinterpret_cast<decltype(api.render_context_render)>(library.resolve("mpv_render_context_render"));
  api.render_context_free =
      reinterpret_cast<decltype(api.render_context_free)>(library.resolve("mpv_render_context_free"));
  api.render_context_update =
      reinterpret_cast<decltype(api.render_context_update)>(library.resolve("mpv_render_context_update"));
  return api;
}

std::mutex& loadMutex() {
  static std::mutex mutex;
  return mutex;
}

std::optional<MpvApi>& loaded() {
  static std::optional<MpvApi> api;
  return api;
}

// Set once loaded() holds the library; read without waiting for a load in progress.
std::atomic<bool> loadedFlag{false};

}  // namespace

QStringList MpvLibrary::candidates() {
  const QString configured = qEnvironmentVariable("LIBMPV_LIBRARY_PATH");
  if (!configured.trimmed().isEmpty()) return {configured};
#ifdef Q_OS_WIN
  return {QStringLiteral("libmpv-2.dll"), QStringLiteral("mpv-2.dll"), QStringLiteral("mpv-1.dll")};
#else
  return {QStringLiteral("libmpv.so.2"), QStringLiteral("libmpv.so.1")};
#endif
}

namespace {
// The loaded library, held for the process on purpose (so no leak is reported).
QLibrary* keptMpvLibrary = nullptr;
}  // namespace

MpvApi MpvLibrary::loadFrom(const QStringList& names) {
  QStringList problems;
  for (const QString& name : names) {
    // The library stays loaded for the process once its functions are handed out.
    auto* library = new QLibrary(name);
    if (!library->load()) {
      problems << QStringLiteral("%1: %2").arg(name, library->errorString());
      delete library;
      continue;
    }
    QStringList missing;
    MpvApi api = resolveAll(*library, missing);
    if (!missing.isEmpty()) {
      problems << QStringLiteral("%1: missing %2").arg(name, missing.join(QStringLiteral(", ")));
      library->unload();
      delete library;
      continue;
    }
    const unsigned long version = api.client_api_version();
    const unsigned long major = version >> 16;
    if (major < 1 || major > 2) {
      problems << QStringLiteral("%1: unsupported client API %2.%3").arg(name).arg(major).arg(version & 0xFFFF);
      library->unload();
      delete library;
      continue;
    }
    qCInfo(lcMpvLibrary) << "media engine loaded from" << name << "client API" << major << (version & 0xFFFF);
    keptMpvLibrary = library;
    return api;
  }
  throw MediaEngineError(QStringLiteral("媒体引擎 libmpv 不可用 (%1)").arg(problems.join(QStringLiteral("; "))));
}

const MpvApi& MpvLibrary::api() {
  std::lock_guard lock(loadMutex());
  if (!loaded()) {
    loaded() = loadFrom(candidates());
    loadedFlag = true;
  }
  return *loaded();
}

bool MpvLibrary::isAvailable(QString* reason) {
  try {
    api();
    return true;
  } catch (const MediaEngineError& error) {
    if (reason) *reason = error.message();
    return false;
  }
}

void MpvLibrary::loadInBackground() {
  if (isLoaded()) return;
  // The global pool: the application waits for its work before the process's
  // statics go, so a load never runs into the exit.
  QThreadPool::globalInstance()->start([] {
    QString problem;
    if (!isAvailable(&problem)) qCWarning(lcMpvLibrary).noquote() << "media engine not loaded:" << problem;
  });
}

bool MpvLibrary::isLoaded() { return loadedFlag; }

}  // namespace lk
