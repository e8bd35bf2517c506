#include "platform/media/screen_wake_lock.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#ifdef _WIN32
#include <windows.h>
#else
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#endif

namespace lk {

Q_LOGGING_CATEGORY(lcWakeLock, "lk.media.wakelock")

namespace {

#ifdef _WIN32

class WindowsScreenWakeLock : public ScreenWakeLock {
 public:
  void setEnabled(bool enabled) override {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    SetThreadExecutionState(enabled ? (ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED) : ES_CONTINUOUS);
  }
  bool isEnabled() const override { return enabled_; }

 private:
  bool enabled_ = false;
};

#else

const QString kWakeLockService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kWakeLockPath = QStringLiteral("/org/freedesktop/ScreenSaver");

// The inhibition's cookie arrives asynchronously; a release asked for before
// it arrived is carried out when it does.
class DbusScreenWakeLock : public ScreenWakeLock {
 public:
  void setEnabled(bool enabled) override {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (enabled) inhibit();
    else release();
  }
  bool isEnabled() const override { return enabled_; }

 private:
  static bool available() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(kWakeLockService).value();
  }

  void inhibit() {
    if (pending_ || cookie_ || !available()) return;
    QDBusMessage call = QDBusMessage::createMethodCall(kWakeLockService, kWakeLockPath, kWakeLockService,
                                                       QStringLiteral("Inhibit"));
    call << QCoreApplication::applicationName() << QStringLiteral("正在播放视频");
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call));
    pending_ = true;
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [this, watcher] {
      watcher->deleteLater();
      pending_ = false;
      const QDBusPendingReply<uint> reply = *watcher;
      if (reply.isError()) {
        qCInfo(lcWakeLock) << "screen saver inhibition refused:" << reply.error().message();
        return;
      }
      cookie_ = reply.value();
      if (!enabled_) release();
    });
  }

  void release() {
    if (!cookie_) return;
    QDBusMessage call = QDBusMessage::createMethodCall(kWakeLockService, kWakeLockPath, kWakeLockService,
                                                       QStringLiteral("UnInhibit"));
    call << *cookie_;
    cookie_.reset();
    QDBusConnection::sessionBus().asyncCall(call);
  }

  bool enabled_ = false;
  bool pending_ = false;
  std::optional<uint> cookie_;
};

#endif

}  // namespace

std::shared_ptr<ScreenWakeLock> ScreenWakeLock::system() {
#ifdef _WIN32
  static const auto lock = std::make_shared<WindowsScreenWakeLock>();
#else
  // Kept for the process: a pending reply may still refer to it.
  static const auto lock = std::make_shared<DbusScreenWakeLock>();
#endif
  return lock;
}

}  // namespace lk
