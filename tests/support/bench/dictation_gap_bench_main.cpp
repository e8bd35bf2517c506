// tavikora_dictation_gap_bench: a dictation round over sample clips (libmpv,
// null audio output, the system clock) with 2 plays a word and a 2 s
// interval; each gap is timed from the end of one clip to the start of the
// next as the engine plays them, minus the configured 2 s, for the repeat gaps and the
// intervals; beside them, the same clips played back to back on the same
// player (configured gap 0). Prints p50 and p99 of each. Used by scripts/bench.
#include "features/vocabulary/data/repositories/practice_settings_repositories_impl.h"
#include "features/vocabulary/presentation/bloc/dictation_bloc.h"
#include "platform/media/audio_player.h"
#include "tests/support/api_clients.h"
#include "tests/support/bench/bench_loop.h"
#include "tests/support/fake_service/sample/word_study_sample.h"
#include "tests/support/test_helpers.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>
#include <utility>

namespace {

constexpr int kGapBenchWords = 21;

// Times each clip by the engine's own clock of what is heard, its positions
// as it plays: a clip starts at the moment its first position inside it was
// read minus that position, and ends at its last such reading plus what was
// left of it. (The engine's end event and its position reports come tens of
// milliseconds after the sound they describe.)
class GapTimedPlayer : public lk::FreePracticeAudioPlayer {
 public:
  GapTimedPlayer() {
    QObject::connect(impl_.engine(), &lk::AudioPlayer::positionChanged, &context_, [this](qint64 position) {
      const lk::AudioPlayer* engine = impl_.engine();
      if (!engine->playing() || position <= 0 || !engine->duration() || position >= *engine->duration()) return;
      const qint64 now = clock.nsecsElapsed();
      lastReading_ = {now, position};
      if (waitingForSound_) {
        waitingForSound_ = false;
        starts.push_back(now - position * 1000000);
      }
    });
    clock.start();
  }
  QCoro::Task<bool> play(QString source) override {
    waitingForSound_ = true;
    lastReading_.reset();
    const bool heard = co_await impl_.play(source);
    if (heard) {
      const auto length = impl_.engine()->duration();
      ends.push_back(lastReading_ && length ? lastReading_->first + (*length - lastReading_->second) * 1000000
                                            : clock.nsecsElapsed());
    }
    co_return heard;
  }
  QCoro::Task<void> stop() override { co_await impl_.stop(); }
  QCoro::Task<void> pause() override { co_await impl_.pause(); }
  void resume() override { impl_.resume(); }
  QCoro::Task<void> dispose() override { co_await impl_.dispose(); }
  void prepare(QString source) override { impl_.prepare(std::move(source)); }
  std::optional<qint64> heardEndAt() const override { return impl_.heardEndAt(); }

  // Milliseconds from each clip's end to the next clip's start.
  std::vector<double> gaps() const {
    std::vector<double> out;
    for (std::size_t i = 0; i + 1 < starts.size() && i < ends.size(); ++i)
      out.push_back(double(starts[i + 1] - ends[i]) / 1e6);
    return out;
  }

  QElapsedTimer clock;
  std::vector<qint64> starts;
  std::vector<qint64> ends;

 private:
  QObject context_;
  lk::FreePracticeAudioPlayerImpl impl_;
  bool waitingForSound_ = false;
  std::optional<std::pair<qint64, qint64>> lastReading_;  // {clock ns, position ms}
};

double gapBenchPercentile(std::vector<double> values, double p) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  const std::size_t index = std::min(values.size() - 1, std::size_t(p * double(values.size() - 1) + 0.5));
  return values[index];
}

void gapBenchPrint(const char* what, std::vector<double> overshoot) {
  std::printf("dictation gap, %s: p50 %+.1f ms, p99 %+.1f ms over %zu gaps\n", what,
              gapBenchPercentile(overshoot, 0.5), gapBenchPercentile(overshoot, 0.99), overshoot.size());
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const auto args = lk::bench::serviceBenchArgs(app, 1, QStringLiteral("Unused."));
  if (!args) return 2;
  QTemporaryDir data;
  qputenv("TAVIKORA_DATA_DIR", data.path().toUtf8());
  qputenv("LK_MPV_AUDIO_OUTPUT", "null");
  lk::test::installApiClients(args->baseUrl);

  lk::FreePracticeDictationParams params;
  params.session.mode = lk::PracticeModeType::dictation;
  params.settings = lk::DictationSettings{2, 2};
  QStringList urls;
  for (int i = 0; i < kGapBenchWords; ++i) {
    lk::WordDetail word;
    word.wordInfoId = i + 1;
    word.word = lk::test::WordStudySample::wordList()[std::size_t(i)].word;
    word.audioUrl = args->baseUrl + QStringLiteral("/sample/word-audio/%1.wav").arg(word.word);
    urls << word.audioUrl;
    params.session.words << word;
  }

  // The service speaks each clip once on first request: fetch them all first.
  {
    auto warm = std::make_shared<GapTimedPlayer>();
    for (const QString& url : urls) lk::test::await(warm->play(url), 30000);
    lk::test::await(warm->dispose());
  }

  auto timed = std::make_shared<GapTimedPlayer>();
  lk::DictationBloc bloc(params, std::make_shared<lk::DictationSettingsRepositoryImpl>(), nullptr, timed);
  std::vector<int> repeatAfter;  // per clip end: 1 when a repeat gap followed, 0 for an interval
  QObject::connect(&bloc, &lk::DictationBloc::stateUpdated, [&] {
    const lk::DictationPhase phase = bloc.state().phase;
    if (phase == lk::DictationPhase::repeatInterval && repeatAfter.size() < timed->ends.size())
      repeatAfter.push_back(1);
    if (phase == lk::DictationPhase::interval && repeatAfter.size() < timed->ends.size()) repeatAfter.push_back(0);
  });
  bloc.add(lk::DictationStartedEvent{});
  if (!lk::bench::waitUntil([&] { return bloc.state().phase == lk::DictationPhase::completed ||
                                          bloc.state().phase == lk::DictationPhase::failed; },
                            600000, 5) ||
      bloc.state().phase != lk::DictationPhase::completed) {
    std::fprintf(stderr, "bench failed: the round did not complete (%s)\n",
                 qPrintable(bloc.state().errorMessage.value_or(QString())));
    return 1;
  }
  std::vector<double> repeatGaps;
  std::vector<double> intervalGaps;
  const std::vector<double> gaps = timed->gaps();
  for (std::size_t i = 0; i < gaps.size() && i < repeatAfter.size(); ++i)
    (repeatAfter[i] ? repeatGaps : intervalGaps).push_back(gaps[i] - lk::DictationBloc::kRepeatGapMs);

  // The same clips back to back on one player: what the engine itself needs between clips.
  auto backToBack = std::make_shared<GapTimedPlayer>();
  for (int i = 0; i <= kGapBenchWords; ++i) lk::test::await(backToBack->play(urls[i % urls.size()]), 30000);
  lk::test::await(backToBack->dispose());

  gapBenchPrint("2 s repeat gap, measured - configured", repeatGaps);
  gapBenchPrint("2 s interval, measured - configured", intervalGaps);
  gapBenchPrint("back-to-back plays, measured - 0", backToBack->gaps());
  return 0;
}
