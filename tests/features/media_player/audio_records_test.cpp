// The audio player's value records: which keys each record requires, how
// durations and numbers are read, the key order they are written in, the
// play-list item → track mapping and the track key.
#include "features/media_player/data/models/audio_playlist_item_dto.h"
#include "features/media_player/data/models/audio_resource_url_dto.h"
#include "features/media_player/data/services/audio_progress_storage_service.h"
#include "features/media_player/domain/entities/recent_listening/recent_listening_album_page.h"
#include "features/media_player/domain/entities/recent_listening/recent_listening_snapshot.h"
#include "features/media_player/domain/entities/track.h"
#include "platform/storage/key_value_store.h"
#include "tests/support/test_helpers.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

using namespace std::chrono_literals;

Json parsed(const char* text) { return parseJson(QByteArray(text)); }

std::vector<std::string> keysOf(const Json& object) {
  std::vector<std::string> keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
  return keys;
}

template <typename Record>
bool reads(const Json& json) {
  try {
    Record::fromJson(JsonReader(json));
    return true;
  } catch (const JsonReadError&) {
    return false;
  }
}

const char* kFullTrack =
    R"({"id":"42","title":"Row","artist":"","audioUrl":"http://a/x.mp3","coverUrl":"http://a/c.png",)"
    R"("duration":1500000,"lyricsUrl":"http://a/x.lrc","albumName":"Songs","resourceType":"song"})";

TEST(TrackRecordTest, ReadsRequiredAndOptionalKeysAndWritesAllNineInOrder) {
  const Track full = Track::fromJson(JsonReader(parsed(kFullTrack)));
  EXPECT_EQ(full.duration, 1500000us);
  EXPECT_EQ(full.toJson(), parsed(kFullTrack)) << "written back unchanged, in the table's order";

  const Track minimal = Track::fromJson(JsonReader(parsed(R"({"id":"7","title":"T","artist":"A"})")));
  EXPECT_EQ(minimal.duration, 0us);
  EXPECT_FALSE(minimal.audioUrl || minimal.coverUrl || minimal.lyricsUrl || minimal.albumName || minimal.resourceType);
  EXPECT_EQ(keysOf(minimal.toJson()), (std::vector<std::string>{"id", "title", "artist", "audioUrl", "coverUrl",
                                                                 "duration", "lyricsUrl", "albumName", "resourceType"}));
  EXPECT_TRUE(minimal.toJson()["audioUrl"].is_null());

  struct Case {
    const char* json;
    bool reads;
    const char* why;
  } cases[] = {
      {R"({"id":"7","title":"T","artist":"A","duration":null})", true, "null duration is zero"},
      {R"({"id":"7","title":"T","artist":"A","duration":2.9})", true, "fractional duration truncated"},
      {R"({"id":"7","title":"T"})", false, "artist is required"},
      {R"({"id":7,"title":"T","artist":"A"})", false, "id must be text"},
      {R"({"id":"7","title":"T","artist":"A","duration":"10"})", false, "duration must be a number"},
      {R"({"id":"7","title":"T","artist":"A","coverUrl":3})", false, "optional text of another kind"},
  };
  for (const auto& c : cases) EXPECT_EQ(reads<Track>(parsed(c.json)), c.reads) << c.why;
  EXPECT_EQ(Track::fromJson(JsonReader(parsed(R"({"id":"7","title":"T","artist":"A","duration":2.9})"))).duration, 2us);
}

TEST(TrackRecordTest, EqualityHashAndKey) {
  const Track a = Track::fromJson(JsonReader(parsed(kFullTrack)));
  Track b = a;
  EXPECT_EQ(a, b);
  EXPECT_EQ(qHash(a), qHash(b));
  b.audioUrl = QStringLiteral("http://a/other.mp3");
  EXPECT_NE(a, b);
  EXPECT_EQ(trackKey(a), QStringLiteral("song:42"));
  EXPECT_TRUE(a.toString().contains(QStringLiteral("lyricsUrl: http://a/x.lrc")));
}

TEST(AudioDtoTest, PlaylistItemKeysAndMappingToATrack) {
  const Json item = parsed(R"({"id":42.7,"resourceType":"song","resourceTypeName":"音频","title":"Row",)"
                           R"("coverUrl":"http://a/c.png","sortNum":3,"albumId":401})");
  const auto dto = AudioPlaylistItemDto::fromJson(JsonReader(item));
  EXPECT_EQ(dto.id, 42);
  EXPECT_EQ(keysOf(dto.toJson()),
            (std::vector<std::string>{"id", "resourceType", "resourceTypeName", "title", "coverUrl", "sortNum", "albumId"}));

  const Track track = dto.toTrack();
  EXPECT_EQ(track.id, QStringLiteral("42"));
  EXPECT_EQ(track.artist, QString());
  EXPECT_EQ(track.albumName, QString());
  EXPECT_EQ(track.duration, 0us);
  EXPECT_EQ(track.coverUrl, QStringLiteral("http://a/c.png"));
  EXPECT_FALSE(track.audioUrl || track.lyricsUrl);
  EXPECT_EQ(trackKey(track), QStringLiteral("song:42"));

  Json withoutSort = item;
  withoutSort.erase("sortNum");
  EXPECT_TRUE(reads<AudioPlaylistItemDto>(withoutSort));
  Json withoutCover = item;
  withoutCover.erase("coverUrl");
  EXPECT_FALSE(reads<AudioPlaylistItemDto>(withoutCover));
  Json nullAlbum = item;
  nullAlbum["albumId"] = nullptr;
  EXPECT_FALSE(reads<AudioPlaylistItemDto>(nullAlbum));
}

TEST(AudioDtoTest, AudioAddressLyricsAreOptionalTheRestRequired) {
  const Json answer = parsed(R"({"id":4001,"name":"Row","coverImg":"c","resourceUrl":"http://a/x.wav"})");
  const auto dto = AudioResourceUrlDto::fromJson(JsonReader(answer));
  EXPECT_EQ(dto.lyricsUrl, std::nullopt);
  EXPECT_EQ(keysOf(dto.toJson()), (std::vector<std::string>{"id", "name", "coverImg", "resourceUrl", "lyricsUrl"}));
  Json withoutCover = answer;
  withoutCover.erase("coverImg");
  EXPECT_FALSE(reads<AudioResourceUrlDto>(withoutCover));
}

TEST(RecentListeningRecordTest, SnapshotDefaultsAndRequiredKeys) {
  const auto empty = RecentListeningSnapshot::fromJson(JsonReader(parsed(R"({"currentTrackKey":"song:1"})")));
  EXPECT_TRUE(empty.entries.empty());
  EXPECT_TRUE(empty.pendingAlbums.empty());
  EXPECT_EQ(empty.currentTrackKey, QStringLiteral("song:1"));

  const auto pending = RecentListeningPendingAlbum::fromJson(
      JsonReader(parsed(R"({"album":{"albumId":401.9,"resourceType":"song_album","albumName":"A"}})")));
  EXPECT_EQ(pending.nextPage, 1);
  EXPECT_EQ(pending.album.albumId, 401);
  EXPECT_EQ(pending.album.coverUrl, std::nullopt);

  EXPECT_FALSE(reads<RecentListeningEntry>(parsed(
      R"({"track":{"id":"7","title":"T","artist":""},"album":{"albumId":1,"resourceType":"song_album"}})")))
      << "an album without a name";
  EXPECT_FALSE(reads<RecentListeningEntry>(parsed(R"({"album":{"albumId":1,"resourceType":"song_album","albumName":"A"}})")))
      << "an entry without a track";
}

TEST(RecentListeningRecordTest, WritesNestedRecordsInTableOrder) {
  RecentListeningEntry entry;
  entry.track.id = QStringLiteral("7");
  entry.track.title = QStringLiteral("T");
  entry.track.resourceType = QStringLiteral("song");
  entry.album = {401, QStringLiteral("song_album"), QStringLiteral("A"), std::nullopt};
  RecentListeningSnapshot snapshot{{entry}, QStringLiteral("song:7"), {{entry.album, 2}}};
  const Json json = snapshot.toJson();
  EXPECT_EQ(keysOf(json), (std::vector<std::string>{"entries", "currentTrackKey", "pendingAlbums"}));
  EXPECT_EQ(keysOf(json["entries"][0]), (std::vector<std::string>{"track", "album"}));
  EXPECT_EQ(keysOf(json["entries"][0]["album"]),
            (std::vector<std::string>{"albumId", "resourceType", "albumName", "coverUrl"}));
  EXPECT_EQ(keysOf(json["pendingAlbums"][0]), (std::vector<std::string>{"album", "nextPage"}));
  EXPECT_EQ(RecentListeningSnapshot::fromJson(JsonReader(json)), snapshot);
  EXPECT_EQ(entry.key(), QStringLiteral("song:7"));

  const RecentListeningAlbumPage page{{entry}, true, 9, 1, 1};
  EXPECT_EQ(keysOf(page.toJson()), (std::vector<std::string>{"entries", "hasMore", "total", "pageNo"}));
}

TEST(RecentListeningRecordTest, AlbumTypesAndTheirTrackTypes) {
  struct Case {
    qint64 id;
    const char* type;
    std::optional<QString> trackType;
    bool valid;
  } cases[] = {
      {1, "song_album", QStringLiteral("song"), true},
      {201, "picture_book_album", QStringLiteral("picture_book"), true},
      {501, "video_album", QStringLiteral("video"), true},
      {0, "song_album", QStringLiteral("song"), false},
      {301, "picture_book_group", std::nullopt, false},
      {4001, "song", std::nullopt, false},
  };
  for (const auto& c : cases) {
    const RecentListeningAlbum album{c.id, QString::fromLatin1(c.type), QStringLiteral("A"), std::nullopt};
    EXPECT_EQ(recentListeningTrackType(album.resourceType), c.trackType) << c.type;
    EXPECT_EQ(isValidRecentListeningAlbum(album), c.valid) << c.type << " " << c.id;
  }
}

class AudioProgressStorageTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    store_ = std::make_unique<KeyValueStore>(dataDir() + QStringLiteral("/settings.json"));
    KeyValueStore::setShared(store_.get());
  }
  void TearDown() override {
    KeyValueStore::setShared(nullptr);
    store_.reset();
    DataDirTest::TearDown();
  }
  std::unique_ptr<KeyValueStore> store_;
};

TEST_F(AudioProgressStorageTest, KeepsOneIndexPerAlbumKey) {
  using test::await;
  EXPECT_EQ(await(AudioProgressStorageService::getProgress(QStringLiteral("song_album_12"))), 0);
  await(AudioProgressStorageService::saveProgress(QStringLiteral("song_album_12"), 3));
  EXPECT_EQ(store_->getInt(QStringLiteral("audio_progress_song_album_12")), 3);
  EXPECT_EQ(await(AudioProgressStorageService::getProgress(QStringLiteral("song_album_12"))), 3);
  await(AudioProgressStorageService::saveProgress(QStringLiteral("song_album_12"), 5));
  EXPECT_EQ(await(AudioProgressStorageService::getProgress(QStringLiteral("song_album_12"))), 5);
  EXPECT_EQ(await(AudioProgressStorageService::getProgress(QStringLiteral("video_album_12"))), 0)
      << "the same id under another album type";
  store_->setString(QStringLiteral("audio_progress_song_album_13"), QStringLiteral("3"));
  EXPECT_EQ(await(AudioProgressStorageService::getProgress(QStringLiteral("song_album_13"))), 0);
}

}  // namespace
}  // namespace lk
