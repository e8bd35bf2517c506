#pragma once
// libmpv, loaded at run time. Only mpv's headers are used at build time; the
// library itself is looked up when the first player starts, or earlier on a
// worker thread (loadInBackground):
//   LIBMPV_LIBRARY_PATH when set (only that file), else
//   libmpv.so.2, libmpv.so.1 (Linux) or libmpv-2.dll, mpv-2.dll, mpv-1.dll (Windows).
// A library that is missing, too old or lacks a function is reported as a
// MediaEngineError, never a crash. A successful load is kept for the process.
#include <mpv/client.h>
#include <mpv/render.h>
#include <mpv/stream_cb.h>

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace lk {

// The media engine cannot be used: library missing, unusable or failing to start.
class MediaEngineError : public std::runtime_error {
 public:
  explicit MediaEngineError(const QString& message) : std::runtime_error(message.toStdString()) {}
  QString message() const { return QString::fromUtf8(what()); }
};

// The functions of libmpv the media layer calls.
struct MpvApi {
  decltype(&mpv_client_api_version) client_api_version = nullptr;
  decltype(&mpv_error_string) error_string = nullptr;
  decltype(&mpv_free) free = nullptr;
  decltype(&mpv_create) create = nullptr;
  decltype(&mpv_initialize) initialize = nullptr;
  decltype(&mpv_terminate_destroy) terminate_destroy = nullptr;
  decltype(&mpv_set_option_string) set_option_string = nullptr;
  decltype(&mpv_command_node) command_node = nullptr;
  decltype(&mpv_command_node_async) command_node_async = nullptr;
  decltype(&mpv_set_property) set_property = nullptr;
  decltype(&mpv_set_property_async) set_property_async = nullptr;
  decltype(&mpv_get_property) get_property = nullptr;
  decltype(&mpv_get_property_async) get_property_async = nullptr;
  decltype(&mpv_observe_property) observe_property = nullptr;
  decltype(&mpv_unobserve_property) unobserve_property = nullptr;
  decltype(&mpv_request_log_messages) request_log_messages = nullptr;
  decltype(&mpv_wait_event) wait_event = nullptr;
  decltype(&mpv_set_wakeup_callback) set_wakeup_callback = nullptr;
  decltype(&mpv_free_node_contents) free_node_contents = nullptr;
  // Optional: app-made streams (StreamAudioSource); null when the library lacks it.
  decltype(&mpv_stream_cb_add_ro) stream_cb_add_ro = nullptr;
  // Optional: the render API that draws video into the app's own OpenGL
  // surfaces (MpvRenderContext); all null when the library lacks one of them.
  decltype(&mpv_render_context_create) render_context_create = nullptr;
  decltype(&mpv_render_context_set_update_callback) render_context_set_update_callback = nullptr;
  decltype(&mpv_render_context_render) render_context_render = nullptr;
  decltype(&mpv_render_context_free) render_context_free = nullptr;
  // Optional within the render API: which updates are pending (null: ask by rendering).
  decltype(&mpv_render_context_update) render_context_update = nullptr;
  bool hasRenderApi() const {
    return render_context_create && render_context_set_update_callback && render_context_render && render_context_free;
  }
};

class MpvLibrary {
 public:
  // The loaded functions; loads the library on first use. Throws MediaEngineError.
  static const MpvApi& api();
  // Whether api() would succeed; `reason` receives the error otherwise.
  static bool isAvailable(QString* reason = nullptr);
  // Starts loading the library on a worker thread (it and what it pulls in
  // take a few hundred milliseconds and tens of MiB), so that the first player
  // finds it ready; an api() call meanwhile waits for that load. A failure is
  // only logged: the next api() tries again and reports it.
  static void loadInBackground();
  // Whether the library has been loaded in this process.
  static bool isLoaded();

  // The file names tried, in order, under the current environment.
  static QStringList candidates();
  // Loads the first usable library among `names` without keeping it as the
  // process's library (tests of the error path). Throws MediaEngineError.
  static MpvApi loadFrom(const QStringList& names);
};

}  // namespace lk
