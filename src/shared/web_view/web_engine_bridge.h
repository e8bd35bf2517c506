#pragma once
// The web engine's part of the in-app web pages lives in a library of its own,
// web_engine.so (web_engine.dll) beside the app library, loaded when the first
// page needs it. Linked into the app, the engine's libraries were loaded with
// the app at every start, before the first screen, which never shows a web
// page: some 23 MiB and tens of milliseconds. The app talks to the engine only
// through this interface; the pages' QML imports the engine's QML module,
// which Qt loads when the first such page is compiled.
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace lk {

class WebEngineBridge {
 public:
  // The headers a request gets, asked for every request the engine makes.
  using HeaderSource = std::function<std::optional<QVariantMap>(const QUrl& url, bool mainFrame)>;

  struct ProfileSettings {
    bool offTheRecord = true;
    // Used only when the profile keeps its data.
    QString storageName;
    QString persistentStoragePath;
    QString cachePath;
  };

  virtual ~WebEngineBridge() = default;

  // The engine's version as it reports it; empty when it reports none.
  virtual QString chromiumVersion() = 0;
  // A new engine profile (a QQuickWebEngineProfile) owned by `parent`, whose
  // requests get the headers `headers` gives.
  virtual QObject* createProfile(QObject* parent, const ProfileSettings& settings, HeaderSource headers) = 0;
  // Deletes a profile's cookies and its HTTP cache.
  virtual void clearCookiesAndCache(QObject* profile) = 0;

  // The bridge, its library loaded on the first call and kept for the process;
  // null when the library is missing or unusable (`error` says why).
  static WebEngineBridge* instance(QString* error = nullptr);
  // The library's file, beside the app library.
  static QString libraryPath();
};

}  // namespace lk

// The library's one exported function: `lk::WebEngineBridge* lk_web_engine_bridge()`.
inline constexpr char kWebEngineBridgeEntrySymbol[] = "lk_web_engine_bridge";
