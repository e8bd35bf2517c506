// Frame pacing of the evaluation stream (scripts/bench, not a test): 20 s of
// PCM arriving in 20 ms chunks, as the microphone gives it, through the frame
// writer on the system clock; prints the p50 and p99 of each gap's distance
// from the 40 ms grid.
#include "features/speech_assessment/data/services/ise_pcm_frame_writer.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  using SteadyClock = std::chrono::steady_clock;
  std::vector<SteadyClock::time_point> sends;
  lk::IsePcmFrameWriter writer([&sends](const QByteArray&) { sends.push_back(SteadyClock::now()); });
  constexpr int kChunkMs = 20;
  constexpr int kChunks = 20000 / kChunkMs;
  int produced = 0;
  QTimer microphone;
  microphone.setTimerType(Qt::PreciseTimer);
  QObject::connect(&microphone, &QTimer::timeout, [&] {
    writer.add(QByteArray(kChunkMs * 32, '\0'));
    if (++produced == kChunks) {
      microphone.stop();
      writer.finish();
      QTimer::singleShot(200, &app, &QCoreApplication::quit);
    }
  });
  microphone.start(kChunkMs);
  app.exec();

  std::vector<double> distances;
  for (size_t i = 1; i < sends.size(); ++i) {
    const double gapMs = std::chrono::duration<double, std::milli>(sends[i] - sends[i - 1]).count();
    distances.push_back(std::fabs(gapMs - 40.0));
  }
  if (distances.empty()) {
    std::fprintf(stderr, "frame pacing bench: no frames were sent\n");
    return 1;
  }
  std::sort(distances.begin(), distances.end());
  const auto at = [&distances](double q) { return distances[std::min(distances.size() - 1, size_t(q * distances.size()))]; };
  std::printf("frame pacing over 20 s (%zu frames): gap distance from the 40 ms grid p50 %.3f ms, p99 %.3f ms\n",
              sends.size(), at(0.50), at(0.99));
  return 0;
}
