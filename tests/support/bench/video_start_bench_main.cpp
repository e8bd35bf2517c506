// tavikora_video_start_bench: how long the video player takes from an opening
// event for a sample album (playlist, episode address, open, play) until its
// ready state says playing, against a bare media-engine instance, made and
// given the same clip's address, until it reports a position above zero. Null
// video and audio outputs for both. Prints the median of each and their ratio. Used by scripts/bench.
//   --base-url U   the API base address (the sample service's)
//   --runs N       measured runs (default 7)
#include "features/my_bookshelf/data/datasources/my_bookshelf_api.h"
#include "features/my_bookshelf/data/repositories/my_bookshelf_repository_impl.h"
#include "features/reading/data/services/learning_report_service.h"
#include "features/video_player/data/repositories/video_player_repository_impl.h"
#include "features/video_player/data/services/video_player_service.h"
#include "features/video_player/presentation/bloc/video_player_bloc.h"
#include "tests/support/api_clients.h"
#include "tests/support/bench/media_start_bench.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// One opening of a sample album; the time until the ready state says playing.
qint64 videoBenchControllerRun(qint64 album) {
  lk::VideoPlayerBloc bloc(std::make_shared<lk::MyBookshelfRepositoryImpl>(lk::MyBookshelfApi(lk::DioClient::dio())),
                           nullptr, std::make_shared<lk::LearningReportService>(lk::DioClient::dio()),
                           std::make_shared<lk::VideoPlayerService>(),
                           std::make_shared<lk::VideoPlayerRepositoryImpl>(lk::VideoApi(lk::DioClient::dio())));
  QElapsedTimer timer;
  timer.start();
  bloc.add(lk::VideoPlayerInitializeFromApiEvent{QStringLiteral("video_album"), album, QStringLiteral("bench"), 0});
  if (!lk::bench::waitUntil([&] { return bloc.isPlaying(); }, 15000)) return -1;
  return timer.elapsed();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const auto args = lk::bench::serviceBenchArgs(app, 7, QStringLiteral("Measured runs."));
  if (!args) return 2;
  QTemporaryDir data;
  qputenv("TAVIKORA_DATA_DIR", data.path().toUtf8());
  qputenv("LK_MPV_AUDIO_OUTPUT", "null");
  qputenv("LK_MPV_VIDEO_OUTPUT", "null");
  const QString base = args->baseUrl;
  lk::test::installApiClients(base);
  const int runs = args->runs;

  // Albums 501..504 open their first episode (videos 5001, 5004, 5007, 5009).
  const qint64 albums[] = {501, 502, 503, 504};
  const qint64 firstVideos[] = {5001, 5004, 5007, 5009};
  for (qint64 album : albums) videoBenchControllerRun(album);  // warm-up: the service makes its clips once
  std::vector<qint64> controller;
  std::vector<qint64> bare;
  for (int i = 0; i < runs; ++i) {
    const qint64 c = videoBenchControllerRun(albums[i % 4]);
    // The player makes an engine for every opening, so the bare run's clock counts its engine too.
    const qint64 b = lk::bench::bareEngineStart(
        {{QStringLiteral("vo"), QStringLiteral("null")}, {QStringLiteral("ao"), QStringLiteral("null")},
         {QStringLiteral("ytdl"), QStringLiteral("no")}},
        base + QStringLiteral("/sample/video/video_%1.mp4").arg(firstVideos[i % 4]), true);
    if (c < 0 || b < 0) {
      std::fprintf(stderr, "bench failed: not playing within 15 s\n");
      return 1;
    }
    controller.push_back(c);
    bare.push_back(b);
  }
  const qint64 c = lk::bench::median(controller);
  const qint64 b = lk::bench::median(bare);
  std::printf("video start, player (opening event to playing): %lld ms\n", static_cast<long long>(c));
  std::printf("video start, bare engine on the same clip: %lld ms\n", static_cast<long long>(b));
  std::printf("video start, ratio player/engine: %.2f\n", b > 0 ? double(c) / double(b) : 0.0);
  return 0;
}
