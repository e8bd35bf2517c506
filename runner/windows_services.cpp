#include "runner/windows_services.h"

#ifdef _WIN32
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QQuickWindow>

#include <cstdio>
#include <io.h>
#include <iostream>
#include <windows.h>
#include <dwmapi.h>
#include <objbase.h>

namespace lk {

void OpenDebugConsole() {
  if (::AttachConsole(ATTACH_PARENT_PROCESS) || !::IsDebuggerPresent()) return;
  if (!::AllocConsole()) return;
  FILE* unused = nullptr;
  if (freopen_s(&unused, "CONOUT$", "w", stdout)) _dup2(_fileno(stdout), 1);
  if (freopen_s(&unused, "CONOUT$", "w", stderr)) _dup2(_fileno(stdout), 2);
  std::ios::sync_with_stdio();
}

void InitializeCom() { ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
void UninitializeCom() { ::CoUninitialize(); }

void ApplyWindowsTitleBarTheme(QQuickWindow* window) {
  if (!window) return;
  DWORD light = 1;
  DWORD size = sizeof(light);
  const LSTATUS status = ::RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                                        L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size);
  if (status != ERROR_SUCCESS) return;
  const BOOL dark = light == 0 ? TRUE : FALSE;
  constexpr DWORD kUseImmersiveDarkMode = 20;
  ::DwmSetWindowAttribute(reinterpret_cast<HWND>(window->winId()), kUseImmersiveDarkMode, &dark, sizeof(dark));
}

namespace {
class ThemeChangeFilter : public QAbstractNativeEventFilter {
 public:
  explicit ThemeChangeFilter(QQuickWindow* window) : window_(window) {}
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "windows_generic_MSG" || !window_) return false;
    const MSG* msg = static_cast<const MSG*>(message);
    if (msg->message == WM_DWMCOLORIZATIONCOLORCHANGED && msg->hwnd == reinterpret_cast<HWND>(window_->winId()))
      ApplyWindowsTitleBarTheme(window_);
    return false;
  }

 private:
  QPointer<QQuickWindow> window_;
};
}  // namespace

void InstallThemeChangeWatcher(QQuickWindow* window) {
  static ThemeChangeFilter* filter = nullptr;
  if (filter) QCoreApplication::instance()->removeNativeEventFilter(filter);
  delete filter;
  filter = new ThemeChangeFilter(window);
  QCoreApplication::instance()->installNativeEventFilter(filter);
}

}  // namespace lk
#endif
