// tavikora_music_start_bench: how long the audio player takes from a skip to a
// sample track whose address it has not fetched yet until its state shows a
// position above zero, against a bare media-engine instance given the same
// address until it reports a position above zero. Null audio output for both.
// Prints the median of each and their ratio. Used by scripts/bench.
//   --base-url U   the API base address (the sample service's)
//   --runs N       measured runs (default 7)
#include "features/bookshelf/data/datasources/bookshelf_api.h"
#include "features/bookshelf/data/repositories/bookshelf_repository_impl.h"
#include "features/media_player/data/datasources/audio_api.h"
#include "features/media_player/data/repositories/audio_player_repository_impl.h"
#include "features/media_player/data/repositories/recent_listening_repository_impl.h"
#include "features/media_player/data/services/audio_player_handler.h"
#include "features/media_player/presentation/bloc/music_player_bloc.h"
#include "features/my_bookshelf/data/datasources/my_bookshelf_api.h"
#include "features/my_bookshelf/data/repositories/my_bookshelf_repository_impl.h"
#include "features/reading/data/services/learning_report_service.h"
#include "tests/support/api_clients.h"
#include "tests/support/bench/media_start_bench.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// One skip to a not yet fetched track; the time until the state's position is above zero.
qint64 musicBenchControllerRun(int run) {
  lk::AudioPlayerHandler handler;
  auto bookshelf = std::make_shared<lk::BookshelfRepositoryImpl>(lk::BookshelfApi(lk::DioClient::dio()));
  lk::MusicPlayerBloc bloc(handler, std::make_shared<lk::MyBookshelfRepositoryImpl>(lk::MyBookshelfApi(lk::DioClient::dio())),
                           std::make_shared<lk::LearningReportService>(lk::DioClient::dio()),
                           std::make_shared<lk::RecentListeningRepositoryImpl>(bookshelf),
                           std::make_shared<lk::AudioPlayerRepositoryImpl>(lk::AudioApi(lk::DioClient::dio())));
  // A list of two songs of album 401; the second is skipped to, so its address is fetched then.
  std::vector<lk::Track> tracks;
  for (qint64 id : {4001, 4002 + run % 3}) {
    lk::Track track;
    track.id = QString::number(id);
    track.title = QStringLiteral("Song");
    track.resourceType = QStringLiteral("song");
    tracks.push_back(track);
  }
  bloc.add(lk::MusicPlayerInitializeFromTracksEvent{tracks, 0, QStringLiteral("bench"), true});
  if (!lk::bench::waitUntil([&] { return bloc.isPlaying(); }, 15000)) return -1;
  bloc.add(lk::MusicPlayerPauseEvent{});
  QElapsedTimer timer;
  timer.start();
  bloc.add(lk::MusicPlayerSkipToTrackEvent{1});
  if (!lk::bench::waitUntil([&] { return bloc.currentIndex() == 1 && bloc.positionMs() > 0; }, 15000)) return -1;
  const qint64 elapsed = timer.elapsed();
  bloc.close();
  return elapsed;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const auto args = lk::bench::serviceBenchArgs(app, 7, QStringLiteral("Measured runs."));
  if (!args) return 2;
  QTemporaryDir data;
  qputenv("TAVIKORA_DATA_DIR", data.path().toUtf8());
  qputenv("LK_MPV_AUDIO_OUTPUT", "null");
  const QString base = args->baseUrl;
  lk::test::installApiClients(base);
  const int runs = args->runs;

  std::vector<qint64> controller;
  std::vector<qint64> bare;
  musicBenchControllerRun(0);  // warm-up: the service makes its files once
  for (int i = 0; i < runs; ++i) {
    const qint64 c = musicBenchControllerRun(i);
    const qint64 b = lk::bench::bareEngineStart(
        {{QStringLiteral("ao"), QStringLiteral("null")}, {QStringLiteral("vid"), QStringLiteral("no")},
         {QStringLiteral("ytdl"), QStringLiteral("no")}},
        base + QStringLiteral("/sample/audio/song_%1.wav").arg(4002 + i % 3), false);
    if (c < 0 || b < 0) {
      std::fprintf(stderr, "bench failed: no position within 15 s\n");
      return 1;
    }
    controller.push_back(c);
    bare.push_back(b);
  }
  const qint64 c = lk::bench::median(controller);
  const qint64 b = lk::bench::median(bare);
  std::printf("audio start, player (skip to first position): %lld ms\n", static_cast<long long>(c));
  std::printf("audio start, bare engine on the same file: %lld ms\n", static_cast<long long>(b));
  std::printf("audio start, ratio player/engine: %.2f\n", b > 0 ? double(c) / double(b) : 0.0);
  return 0;
}
