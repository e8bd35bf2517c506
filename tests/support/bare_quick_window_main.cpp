// lk_bare_quick_window: the yardstick of the program's start-up tests and
// benchmarks. An empty Qt Quick window of the program's size; prints one line
// on stderr when its first frame is on screen, with the peak resident memory
// so far (read the same way as the program's own start-up lines), and quits.
#include <QFile>
#include <QGuiApplication>
#include <QQuickWindow>

#include <atomic>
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
  // Read at the swap itself, as the program reads its first frame.
  QObject::connect(
      &window, &QQuickWindow::frameSwapped, &application,
      [&application] {
        static std::atomic_bool done{false};
        if (done.exchange(true)) return;
        std::fprintf(stderr, "bare window: window visible; peak-rss-kb=%ld\n", peakResidentKb());
        std::fflush(stderr);
        QMetaObject::invokeMethod(&application, &QCoreApplication::quit, Qt::QueuedConnection);
      },
      Qt::DirectConnection);
  window.show();
  return QGuiApplication::exec();
}
