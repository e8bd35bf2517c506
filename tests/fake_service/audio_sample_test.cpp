// The fake service's audio: play lists of the song, picture-book and video
// albums, the address of each member, playable WAV audio of 15 to 40 s served
// by byte ranges, and lyrics timed to the tune.
#include "platform/http/http_client.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/sample/audio_sample.h"
#include "tests/support/test_helpers.h"

#include <QRegularExpression>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using lk::HttpException;
using lk::HttpResponse;
using lk::test::await;
using Json = nlohmann::ordered_json;

class AudioSampleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(service.start());
    lk::BaseOptions options;
    options.baseUrl = service.baseUrl();
    options.receiveTimeout = 5s;
    client = std::make_unique<lk::HttpClient>(options);
  }

  Json get(const QString& path, const QString& type, qint64 id) {
    lk::RequestOptions options;
    options.responseType = lk::ResponseType::Json;
    options.queryParameters = {{QStringLiteral("resourceType"), type}, {QStringLiteral("resourceId"), QString::number(id)}};
    return await(client->get(path, options)).json();
  }

  HttpResponse bytes(const QString& url, const QString& range = {}) {
    lk::RequestOptions options;
    options.responseType = lk::ResponseType::Bytes;
    options.validateStatus = [](int) { return true; };
    if (!range.isEmpty()) options.headers.set(QStringLiteral("Range"), range);
    return await(client->get(url, options));
  }

  lk::test::FakeService service;
  std::unique_ptr<lk::HttpClient> client;
};

TEST_F(AudioSampleTest, EveryAlbumMemberHasPlayableAudioOfFifteenToFortySeconds) {
  struct Album {
    const char* type;
    qint64 first;
    qint64 last;
  } albums[] = {{"song_album", 401, 403}, {"picture_book_album", 201, 206}, {"video_album", 501, 505}};
  int tracks = 0;
  for (const auto& album : albums) {
    for (qint64 id = album.first; id <= album.last; ++id) {
      const Json list = get(QStringLiteral("/v2/resource/audio/playlist"), QString::fromLatin1(album.type), id);
      ASSERT_EQ(list["code"], 200) << album.type << id;
      ASSERT_FALSE(list["result"].empty());
      for (const Json& item : list["result"]) {
        EXPECT_EQ(item["albumId"], id);
        const Json address = get(QStringLiteral("/v2/resource/audio/url"),
                                 QString::fromStdString(item["resourceType"].get<std::string>()), item["id"].get<qint64>());
        ASSERT_EQ(address["code"], 200);
        const HttpResponse head = bytes(QString::fromStdString(address["result"]["resourceUrl"].get<std::string>()),
                                        QStringLiteral("bytes=0-43"));
        ASSERT_EQ(head.statusCode, 206);
        const QByteArray header = head.bytes();
        ASSERT_EQ(header.left(4), QByteArray("RIFF"));
        const double seconds =
            qFromLittleEndian<quint32>(header.constData() + 40) / double(lk::test::AudioSample::kSampleRate * 2);
        EXPECT_GE(seconds, 15.0) << item.dump();
        EXPECT_LE(seconds, 40.0) << item.dump();
        ++tracks;
      }
    }
  }
  EXPECT_EQ(tracks, 9 + 28 + 12);
  EXPECT_EQ(get(QStringLiteral("/v2/resource/audio/playlist"), QStringLiteral("song_album"), 499)["code"], 404);
}

TEST_F(AudioSampleTest, AudioAndBookFilesAreServedByByteRanges) {
  // A book's narration is sought into over the network while the book is not yet cached.
  for (const char* path : {"/sample/audio/song_4002.wav", "/sample/books/1002/book.wav"}) {
    SCOPED_TRACE(path);
    const QString url = service.url(QString::fromLatin1(path));
    const HttpResponse whole = bytes(url);
    EXPECT_EQ(whole.statusCode, 200);
    EXPECT_EQ(whole.headers.value(QStringLiteral("Accept-Ranges")), QStringLiteral("bytes"));
    const QByteArray all = whole.bytes();
    ASSERT_GT(all.size(), 2000);

    const HttpResponse middle = bytes(url, QStringLiteral("bytes=1000-1999"));
    EXPECT_EQ(middle.statusCode, 206);
    EXPECT_EQ(middle.headers.value(QStringLiteral("Content-Range")), QStringLiteral("bytes 1000-1999/%1").arg(all.size()));
    EXPECT_EQ(middle.bytes(), all.mid(1000, 1000));
    EXPECT_EQ(bytes(url, QStringLiteral("bytes=%1-").arg(all.size() - 10)).bytes(), all.right(10));
    EXPECT_EQ(bytes(url, QStringLiteral("bytes=-10")).bytes(), all.right(10));
    EXPECT_EQ(bytes(url, QStringLiteral("bytes=%1-").arg(all.size())).statusCode, 416);
  }
}

TEST_F(AudioSampleTest, LyricsAreTimedToTheTuneExceptForTwoSongs) {
  const auto lyricsOf = [&](qint64 id) {
    return get(QStringLiteral("/v2/resource/audio/url"), QStringLiteral("song"), id)["result"]["lyricsUrl"];
  };
  const Json timed = lyricsOf(4001);
  ASSERT_TRUE(timed.is_string());
  const QString text = QString::fromUtf8(bytes(QString::fromStdString(timed.get<std::string>())).bytes());
  EXPECT_TRUE(text.contains(QStringLiteral("[00:01.00]Twinkle, twinkle, little star\n")));
  EXPECT_TRUE(text.contains(QStringLiteral("[00:04.00]Shining bright up where you are\n")));
  EXPECT_TRUE(text.startsWith(QStringLiteral("[ti:Twinkle Little Star]")));

  EXPECT_TRUE(lyricsOf(4009).is_null()) << "one song has no lyrics";
  const Json tagsOnly = lyricsOf(4007);
  ASSERT_TRUE(tagsOnly.is_string());
  const QString tags = QString::fromUtf8(bytes(QString::fromStdString(tagsOnly.get<std::string>())).bytes());
  EXPECT_TRUE(tags.contains(QStringLiteral("[ti:")));
  EXPECT_FALSE(tags.contains(QRegularExpression(QStringLiteral("\\[\\d\\d:\\d\\d"))));
  EXPECT_TRUE(get(QStringLiteral("/v2/resource/audio/url"), QStringLiteral("video"), 5001)["result"]["lyricsUrl"].is_null());
}

}  // namespace
