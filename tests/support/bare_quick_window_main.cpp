// lk_bare_quick_window: the yardstick of the program's start-up tests. An
// empty Qt Quick window of the program's size; prints one line on stderr when
// its first frame is on screen and quits.
#include <QGuiApplication>
#include <QQuickWindow>

#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  QQuickWindow window;
  window.setGeometry(10, 10, 1280, 720);
  QObject::connect(
      &window, &QQuickWindow::frameSwapped, &application,
      [] {
        std::fprintf(stderr, "bare window: window visible\n");
        std::fflush(stderr);
        QCoreApplication::quit();
      },
      Qt::QueuedConnection);
  window.show();
  return QGuiApplication::exec();
}
