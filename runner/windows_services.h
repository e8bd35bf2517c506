#pragma once
// Windows-only steps of the program: the debug console, COM and the title-bar
// theme that follows the user's "AppsUseLightTheme" setting.
#ifdef _WIN32
class QQuickWindow;

namespace lk {
void OpenDebugConsole();
void InitializeCom();
void UninitializeCom();
void ApplyWindowsTitleBarTheme(QQuickWindow* window);
// Re-applies the theme when Windows reports a colourisation change.
void InstallThemeChangeWatcher(QQuickWindow* window);
}  // namespace lk
#endif
