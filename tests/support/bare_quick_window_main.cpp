// lk_bare_quick_window: the yardstick of the program's start-up
// benchmarks. An empty Qt Quick window of the program's size; prints one line
// on stderr when its first frame is on screen, with the peak resident memory
// so far (read the same way as the program's own start-up lines), and quits.
// With --one-rectangle it draws one plain rectangle: on a software OpenGL
// renderer, the first thing drawn costs the shader compiler's memory, which
// an empty window never pays.
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGSimpleRectNode>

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

class PlainRectangle : public QQuickItem {
 public:
  explicit PlainRectangle(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents); }
  QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData*) override {
    return node ? node : new QSGSimpleRectNode(boundingRect(), QColor(0xF5, 0x9E, 0x0B));
  }
};

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  QQuickWindow window;
  window.setGeometry(10, 10, 1280, 720);
  if (QCoreApplication::arguments().contains(QStringLiteral("--one-rectangle"))) {
    auto* rectangle = new PlainRectangle(window.contentItem());
    rectangle->setSize(QSizeF(200, 100));
  }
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
