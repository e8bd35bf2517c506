// lk_bare_quick_window: the yardstick of the program's start-up tests and
// benchmarks. An empty Qt Quick window of the program's size; prints one line
// on stderr when its first frame is on screen, with the peak resident memory
// so far (read the same way as the program's own start-up lines), and quits.
#include <QFile>
#include <QGuiApplication>
#include <QQuickWindow>

#include <cstdio>

namespace {

long peakResidentKb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  QQuickWindow window;
  window.setGeometry(10, 10, 1280, 720);
  QObject::connect(
      &window, &QQuickWindow::frameSwapped, &application,
      [] {
        std::fprintf(stderr, "bare window: window visible; peak-rss-kb=%ld\n", peakResidentKb());
        std::fflush(stderr);
        QCoreApplication::quit();
      },
      Qt::QueuedConnection);
  window.show();
  return QGuiApplication::exec();
}
