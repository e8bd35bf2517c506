// tavikora_video_frame_bench: one run of the video picture's start, as the
// page draws it: from the start of the process, a window on the OpenGL scene
// graph (basic render loop), the libmpv player opening the given clip and the
// video item drawing it, until the first frame with a picture. Prints
// "first frame: <ms> ms" and exits; scripts/bench runs it five times under
// Xvfb beside mpv's own player on the same file and reads its peak memory.
//   --file F   the clip (a local path)
#include "platform/media/mpv_video_item.h"
#include "platform/media/video_player.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
  QElapsedTimer sinceStart;
  sinceStart.start();
  if (qEnvironmentVariableIsEmpty("QSG_RENDER_LOOP")) qputenv("QSG_RENDER_LOOP", "basic");
  if (qEnvironmentVariableIsEmpty("LK_MPV_AUDIO_OUTPUT")) qputenv("LK_MPV_AUDIO_OUTPUT", "null");
  QGuiApplication app(argc, argv);
  QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
  QString file;
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); ++i)
    if (args[i] == QLatin1String("--file")) file = args[i + 1];
  if (file.isEmpty()) {
    std::fprintf(stderr, "usage: tavikora_video_frame_bench --file <clip>\n");
    return 2;
  }
  QQuickWindow window;
  window.resize(640, 360);
  auto* item = new lk::MpvVideoItem(window.contentItem());
  item->setSize(QSizeF(640, 360));
  window.show();
  lk::VideoPlayer player(lk::VideoSource{lk::VideoSource::Kind::File, file});
  item->setController(&player);
  auto opening = player.initialize();
  QObject::connect(&player, &lk::VideoPlayerController::valueChanged, item, [item] { item->update(); });
  QObject::connect(item, &lk::MpvVideoItem::frameDrawn, &app, [&] {
    std::printf("first frame: %lld ms\n", static_cast<long long>(sinceStart.elapsed()));
    std::fflush(stdout);
    app.quit();
  });
  QTimer::singleShot(60000, &app, [&] {
    std::fprintf(stderr, "no frame within 60 s: %s\n",
                 qPrintable(player.value().errorDescription.value_or(QStringLiteral("no error"))));
    app.exit(1);
  });
  return app.exec();
}
