// The app-wide music player on libmpv through sound outputs other than the
// tests' null one: an output that never reports its drain and no sound device
// at all. Each track ends once and the next one begins (each case runs again
// in a child with that output).
#include "core/network/dio_client.h"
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
#include "tests/support/audio_output_child.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/test_helpers.h"
#include "tests/support/test_wav.h"

#include <QTest>

#include <gtest/gtest.h>

namespace lk {
namespace {

class MusicPlayerSoundOutputTest : public test::DataDirTest,
                                   public ::testing::WithParamInterface<test::AudioOutputKind> {
 protected:
  static QCoro::Task<QString> guestScope() { co_return QStringLiteral("test:tavikora:guest"); }
};

TEST_P(MusicPlayerSoundOutputTest, EachTrackEndsOnceAndTheNextBegins) {
  if (test::ranOnAudioOutput(GetParam(), 150000)) return;
  test::FakeService fake;
  ASSERT_TRUE(fake.start());
  test::installApiClients(fake.baseUrl());
  std::vector<Track> tracks;
  for (int i = 0; i < 3; ++i) {
    const QString path = QStringLiteral("/media/track%1.wav").arg(i);
    fake.serveBytes(path, test::makeWav(1200), QStringLiteral("audio/wav"));
    Track track;
    track.id = QString::number(4101 + i);
    track.title = QStringLiteral("Track %1").arg(i);
    track.resourceType = QStringLiteral("song");
    track.audioUrl = fake.url(path);
    tracks.push_back(track);
  }
  AudioPlayerHandler handler;  // the engine itself
  auto bookshelf = std::make_shared<BookshelfRepositoryImpl>(BookshelfApi(DioClient::dio()));
  MusicPlayerBloc bloc(handler, std::make_shared<MyBookshelfRepositoryImpl>(MyBookshelfApi(DioClient::dio())),
                       std::make_shared<LearningReportService>(DioClient::dio()),
                       std::make_shared<RecentListeningRepositoryImpl>(bookshelf, [] { return guestScope(); }),
                       std::make_shared<AudioPlayerRepositoryImpl>(AudioApi(DioClient::dio())));
  QList<int> started;  // the index of every track that began to play (the engine starts it as it loads)
  QObject::connect(&handler, &AudioPlayerHandler::playingChanged, [&](bool playing) {
    if (playing && handler.mediaItem()) started << handler.mediaItem()->id.toInt() - 4101;
  });
  bloc.add(MusicPlayerInitializeFromTracksEvent{tracks, 0, QStringLiteral("List"), false});
  ASSERT_TRUE(QTest::qWaitFor([&] { return started.size() >= 4; }, 100000))
      << "started " << started.size() << " tracks, at " << bloc.currentIndex() << " position " << bloc.positionMs();
  EXPECT_EQ(started.mid(0, 4), (QList<int>{0, 1, 2, 0})) << "the list plays round, every track once";
  bloc.add(MusicPlayerStopEvent{});
  ASSERT_TRUE(QTest::qWaitFor([&] { return std::holds_alternative<MusicPlayerInitialState>(bloc.state()); }, 5000));
}

INSTANTIATE_TEST_SUITE_P(Outputs, MusicPlayerSoundOutputTest, test::audioOutputs(), test::audioOutputName);

}  // namespace
}  // namespace lk
