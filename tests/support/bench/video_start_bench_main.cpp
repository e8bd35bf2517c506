// tavikora_video_start_bench: how long the video player takes from an opening
// event for a sample album (playlist, episode address, open, play) until its
// ready state says playing, against a bare media-engine instance given the same
// clip's address until it reports a position above zero. Null video and audio
// outputs for both. Prints the median of each and their ratio. Used by scripts/bench.
//   --base-url U   the API base address (the sample service's)
//   --runs N       measured runs (default 7)
#include "features/my_bookshelf/data/datasources/my_bookshelf_api.h"
#include "features/my_bookshelf/data/repositories/my_bookshelf_repository_impl.h"
#include "features/reading/data/services/learning_report_service.h"
#include "features/video_player/data/repositories/video_player_repository_impl.h"
#include "features/video_player/data/services/video_player_service.h"
#include "features/video_player/presentation/bloc/video_player_bloc.h"
#include "platform/media/mpv_controller.h"
#include "tests/support/api_clients.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

bool videoBenchWait(const std::function<bool()>& done, int ms) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > ms) return false;
    QEventLoop loop;
    QTimer::singleShot(2, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return true;
}

qint64 videoBenchMedian(std::vector<qint64> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? -1 : values[values.size() / 2];
}

// One opening of a sample album; the time until the ready state says playing.
qint64 videoBenchControllerRun(qint64 album) {
  lk::VideoPlayerBloc bloc(std::make_shared<lk::MyBookshelfRepositoryImpl>(lk::MyBookshelfApi(lk::DioClient::dio())),
                           std::make_shared<lk::LearningReportService>(lk::DioClient::dio()),
                           std::make_shared<lk::VideoPlayerService>(),
                           std::make_shared<lk::VideoPlayerRepositoryImpl>(lk::VideoApi(lk::DioClient::dio())));
  QElapsedTimer timer;
  timer.start();
  bloc.add(lk::VideoPlayerInitializeFromApiEvent{QStringLiteral("video_album"), album, QStringLiteral("bench"), 0});
  if (!videoBenchWait([&] { return bloc.isPlaying(); }, 15000)) return -1;
  return timer.elapsed();
}

// The same clip given to a bare engine instance.
qint64 videoBenchBareRun(const QString& url) {
  lk::MpvController mpv({{QStringLiteral("vo"), QStringLiteral("null")},
                         {QStringLiteral("ao"), QStringLiteral("null")},
                         {QStringLiteral("ytdl"), QStringLiteral("no")}});
  double position = 0;
  QObject::connect(&mpv, &lk::MpvController::propertyChanged, [&](const QString& name, const QVariant& value) {
    if (name == QLatin1String("time-pos") && value.isValid()) position = value.toDouble();
  });
  mpv.observeProperty(QStringLiteral("time-pos"));
  QElapsedTimer timer;
  timer.start();
  auto load = mpv.commandAsync({QStringLiteral("loadfile"), url});
  if (!videoBenchWait([&] { return position > 0; }, 15000)) return -1;
  return timer.elapsed();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.addOption({QStringLiteral("base-url"), QStringLiteral("API base address."), QStringLiteral("U")});
  parser.addOption({QStringLiteral("runs"), QStringLiteral("Measured runs."), QStringLiteral("N"), QStringLiteral("7")});
  parser.process(app);
  if (!parser.isSet(QStringLiteral("base-url"))) {
    std::fprintf(stderr, "--base-url is required\n");
    return 2;
  }
  QTemporaryDir data;
  qputenv("TAVIKORA_DATA_DIR", data.path().toUtf8());
  qputenv("LK_MPV_AUDIO_OUTPUT", "null");
  qputenv("LK_MPV_VIDEO_OUTPUT", "null");
  const QString base = parser.value(QStringLiteral("base-url"));
  lk::test::installApiClients(base);
  const int runs = std::max(1, parser.value(QStringLiteral("runs")).toInt());

  // Albums 501..504 open their first episode (videos 5001, 5004, 5007, 5009).
  const qint64 albums[] = {501, 502, 503, 504};
  const qint64 firstVideos[] = {5001, 5004, 5007, 5009};
  for (qint64 album : albums) videoBenchControllerRun(album);  // warm-up: the service makes its clips once
  std::vector<qint64> controller;
  std::vector<qint64> bare;
  for (int i = 0; i < runs; ++i) {
    const qint64 c = videoBenchControllerRun(albums[i % 4]);
    const qint64 b = videoBenchBareRun(base + QStringLiteral("/sample/video/video_%1.mp4").arg(firstVideos[i % 4]));
    if (c < 0 || b < 0) {
      std::fprintf(stderr, "bench failed: not playing within 15 s\n");
      return 1;
    }
    controller.push_back(c);
    bare.push_back(b);
  }
  const qint64 c = videoBenchMedian(controller);
  const qint64 b = videoBenchMedian(bare);
  std::printf("video start, player (opening event to playing): %lld ms\n", static_cast<long long>(c));
  std::printf("video start, bare engine on the same clip: %lld ms\n", static_cast<long long>(b));
  std::printf("video start, ratio player/engine: %.2f\n", b > 0 ? double(c) / double(b) : 0.0);
  return 0;
}
