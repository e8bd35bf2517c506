// Portable listening and dictation on libmpv through sound outputs other than
// the tests' null one: an output that never reports its drain and no sound
// device at all. Every word's clip ends once and the round goes on to the next
// word and to its end (each case runs again in a child with that output).
#include "features/media_player/data/services/audio_player_handler.h"
#include "features/vocabulary/data/repositories/practice_settings_repositories_impl.h"
#include "features/vocabulary/presentation/bloc/dictation_bloc.h"
#include "features/vocabulary/presentation/bloc/portable_listening_bloc.h"
#include "features/vocabulary/presentation/services/portable_listening_playback_service.h"
#include "tests/features/vocabulary/free_practice_word_selection_fakes.h"
#include "tests/support/audio_output_child.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/test_helpers.h"
#include "tests/support/test_wav.h"

#include <QTest>

#include <gtest/gtest.h>

namespace lk {
namespace {

class PracticeSoundOutputTest : public test::DataDirTest, public ::testing::WithParamInterface<test::AudioOutputKind> {
 protected:
  // Three words whose clips (900 ms each) come from the fake service.
  FreePracticeSessionParams session(PracticeModeType mode) {
    EXPECT_TRUE(service.start());
    FreePracticeSessionParams s;
    s.mode = mode;
    for (const QString& word : {QStringLiteral("apple"), QStringLiteral("cat"), QStringLiteral("dog")}) {
      const QString path = QStringLiteral("/media/%1.wav").arg(word);
      service.serveBytes(path, test::makeWav(900), QStringLiteral("audio/wav"));
      s.words.push_back(test::practiceDetail(word, QStringLiteral("义"), service.url(path)));
      s.resolvedDetailWords.insert(word);
    }
    return s;
  }

  test::FakeService service;
  std::shared_ptr<test::FakePracticeDetails> details = std::make_shared<test::FakePracticeDetails>();
};

TEST_P(PracticeSoundOutputTest, PortableListeningPlaysEachWordOnceToTheEnd) {
  if (test::ranOnAudioOutput(GetParam(), 150000)) return;
  AudioPlayerHandler engine;
  auto settings = std::make_shared<PortableListeningSettingsRepositoryImpl>();
  test::await(settings->save(PortableListeningSettings{false, 1, 2}));
  PortableListeningBloc bloc(session(PracticeModeType::portableListening), settings,
                             std::make_shared<PortableListeningPlaybackServiceImpl>(engine), details);
  QList<int> words;
  QObject::connect(&bloc, &PortableListeningBloc::stateUpdated, [&] {
    if (bloc.phaseName() == QLatin1String("playingWord") && (words.isEmpty() || words.last() != bloc.currentIndex()))
      words << bloc.currentIndex();
  });
  bloc.add(PortableListeningStartedEvent{});
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc.state().completion.has_value(); }, 90000))
      << "stuck at word " << bloc.currentIndex() << " in " << bloc.phaseName().toStdString();
  EXPECT_EQ(words, (QList<int>{0, 1, 2}));
  // No clip ends sooner than its length after it was asked to play, however far ahead the engine's
  // clock runs; a gap runs from when the word stopped, less the engine's measured start latency.
  EXPECT_GE(bloc.state().completion->elapsed, std::chrono::milliseconds(3 * 900 + 2 * 2000 - 100));
  bloc.close();
  QTest::qWait(100);
}

TEST_P(PracticeSoundOutputTest, DictationPlaysEachWordItsCountToTheEnd) {
  if (test::ranOnAudioOutput(GetParam(), 150000)) return;
  DictationBloc bloc(FreePracticeDictationParams{session(PracticeModeType::dictation), DictationSettings{2, 2}},
                     std::make_shared<DictationSettingsRepositoryImpl>(), details);
  QStringList plays;  // "<word index>#<play>" as each play starts
  QObject::connect(&bloc, &DictationBloc::stateUpdated, [&, before = DictationPhase::ready]() mutable {
    const DictationState& s = bloc.state();
    if (s.phase == DictationPhase::playing && before != DictationPhase::playing)
      plays << QStringLiteral("%1#%2").arg(s.currentIndex).arg(s.completedPlayCount + 1);
    before = s.phase;
  });
  bloc.add(DictationStartedEvent{});
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc.state().completion.has_value(); }, 120000))
      << "stuck at " << plays.join(QLatin1Char(' ')).toStdString();
  EXPECT_EQ(plays, (QStringList{"0#1", "0#2", "1#1", "1#2", "2#1", "2#2"}));
  bloc.close();
  QTest::qWait(100);
}

INSTANTIATE_TEST_SUITE_P(Outputs, PracticeSoundOutputTest, test::audioOutputs(), test::audioOutputName);

}  // namespace
}  // namespace lk
