// tavikora_portable_gap_bench: portable listening's silent gaps through the
// app's audio engine (libmpv, null output). Each round is what a word said
// twice is: a short word clip (a file in the app's folders), the same clip
// again, then a 2 s gap; the figure is how much longer than configured the
// gap took, from the clip's end to the gap's end. Beside it, the same for the
// clip played back to back (the clip's length being the configured time),
// which is the engine's own cost of one cue, and for the clip after a gap,
// which loads it again. p50 and p99 over 24 rounds each. Used by scripts/bench.
#include "features/vocabulary/presentation/services/portable_listening_playback_service.h"
#include "platform/storage/app_folders.h"
#include "tests/support/test_helpers.h"
#include "tests/support/test_wav.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kGapBenchRounds = 24;
constexpr int kGapBenchClipMs = 300;

double gapBenchPercentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  const std::size_t at = std::min(values.size() - 1, std::size_t(p * double(values.size() - 1) + 0.5));
  return values[at];
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("LK_MPV_AUDIO_OUTPUT", "null");
  QCoreApplication app(argc, argv);
  QTemporaryDir data;
  qputenv("TAVIKORA_DATA_DIR", data.path().toUtf8());
  const QString clip = QDir(lk::AppFolders::cacheDir()).filePath(QStringLiteral("gap_bench_word.wav"));
  QDir().mkpath(QFileInfo(clip).absolutePath());
  if (!lk::test::writeWav(clip, kGapBenchClipMs)) {
    std::fprintf(stderr, "cannot write the clip\n");
    return 1;
  }
  lk::AudioPlayerHandler engine;
  lk::PortableListeningPlaybackServiceImpl service(engine);
  lk::test::await(service.claim());
  lk::WordDetail word;
  word.word = QStringLiteral("bench");
  const QString url = QUrl::fromLocalFile(clip).toString();

  std::vector<double> gapErrors;
  std::vector<double> cueErrors;
  std::vector<double> afterGapErrors;
  QElapsedTimer timer;
  for (int round = 0; round <= kGapBenchRounds; ++round) {
    // The first round only puts a gap before the next one's first clip.
    timer.start();
    lk::test::await(service.playCue(url, lk::PortableListeningAudioCue::word, word), 10000);
    if (round > 0) afterGapErrors.push_back(double(timer.nsecsElapsed()) / 1e6 - kGapBenchClipMs);
    timer.start();
    lk::test::await(service.playCue(url, lk::PortableListeningAudioCue::word, word), 10000);
    if (round > 0) cueErrors.push_back(double(timer.nsecsElapsed()) / 1e6 - kGapBenchClipMs);
    timer.start();
    lk::test::await(service.playInterval(std::chrono::seconds(2)), 10000);
    if (round > 0) gapErrors.push_back(double(timer.nsecsElapsed()) / 1e6 - 2000.0);
  }
  lk::test::await(service.dispose());
  std::printf("portable gap of 2 s over %d gaps: p50 %+.1f ms p99 %+.1f ms (measured - configured)\n",
              kGapBenchRounds, gapBenchPercentile(gapErrors, 0.5), gapBenchPercentile(gapErrors, 0.99));
  std::printf("back-to-back cue of %d ms over %d cues: p50 %+.1f ms p99 %+.1f ms (measured - clip length)\n",
              kGapBenchClipMs, kGapBenchRounds, gapBenchPercentile(cueErrors, 0.5),
              gapBenchPercentile(cueErrors, 0.99));
  std::printf("cue of %d ms after a gap over %d cues: p50 %+.1f ms p99 %+.1f ms (measured - clip length)\n",
              kGapBenchClipMs, kGapBenchRounds, gapBenchPercentile(afterGapErrors, 0.5),
              gapBenchPercentile(afterGapErrors, 0.99));
  return 0;
}
