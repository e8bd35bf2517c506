// The video player's endpoints of the fake service: the sample video albums
// 501..505 with two subtitle variants each (the English one holds the first
// episode only), the addresses of their episodes, the clips themselves (MP4,
// served with byte ranges), their LRC transcripts and the recommendations. Album 505 is for members
// only: its playlist and addresses answer code 4001. The recommendation request names no album: the
// service leaves out the album whose playlist it sent last, the one the app asks them for.
#include "tests/support/fake_service/byte_range_response.h"
#include "tests/support/fake_service/fake_route_table.h"
#include "tests/support/fake_service/sample/bookshelf_catalogue.h"
#include "tests/support/fake_service/sample/video_sample.h"

#include <QTimer>

#include <memory>

namespace {

using lk::test::BookshelfCatalogue;
using lk::test::FakeRequest;
using lk::test::FakeResponder;
using lk::test::FakeResponse;
using Json = nlohmann::ordered_json;

constexpr qint64 kVideoRoutesMembersOnlyAlbum = 505;
// Every episode has a timed transcript but these two: one has none at all,
// the other names a file the service does not have.
constexpr qint64 kVideoRoutesWithoutTranscript = 5003;
constexpr qint64 kVideoRoutesMissingTranscript = 5006;
// How long a recommendation waits for the playlist asked with it.
constexpr int kVideoRoutesRecommendPauseMs = 200;

// A short LRC transcript for an episode, one line every two seconds.
QString videoRoutesTranscript(const QString& title) {
  const QStringList lines = {
      QStringLiteral("Hello! Welcome to %1.").arg(title),
      QStringLiteral("Look, a little rabbit is hopping in the grass."),
      QStringLiteral("How many carrots can you see?"),
      QStringLiteral("One, two, three red carrots!"),
      QStringLiteral("The rabbit says thank you to his friends."),
      QStringLiteral("See you next time. Bye-bye!"),
  };
  QString out = QStringLiteral("[ti:%1]\n[by:岫禾编辑部]\n").arg(title);
  for (int i = 0; i < lines.size(); ++i)
    out += QStringLiteral("[00:%1.00]%2\n").arg(i * 2, 2, 10, QLatin1Char('0')).arg(lines[i]);
  return out;
}

// Two episodes have SRT transcripts: 5004 bilingual (English, then Chinese in
// each cue), 5005 English only.
constexpr qint64 kVideoRoutesBilingualSrt = 5004;
constexpr qint64 kVideoRoutesEnglishSrt = 5005;

bool videoRoutesHasSrt(qint64 id) { return id == kVideoRoutesBilingualSrt || id == kVideoRoutesEnglishSrt; }

QString videoRoutesSrtTranscript(const QString& title, bool bilingual) {
  const QList<QPair<QString, QString>> cues = {
      {QStringLiteral("Hello! Welcome to %1.").arg(title), QStringLiteral("你好！欢迎来到%1。").arg(title)},
      {QStringLiteral("Let's count the apples together."), QStringLiteral("我们一起数苹果吧。")},
      {QStringLiteral("One, two, three, four, five!"), QStringLiteral("一、二、三、四、五！")},
      {QStringLiteral("Five apples in the basket."), QStringLiteral("篮子里有五个苹果。")},
      {QStringLiteral("Great job! See you next time."), QStringLiteral("真棒！下次见。")},
  };
  QString out;
  for (int i = 0; i < cues.size(); ++i) {
    const auto stamp = [](int ms) {
      return QStringLiteral("00:00:%1,%2").arg(ms / 1000, 2, 10, QLatin1Char('0')).arg(ms % 1000, 3, 10, QLatin1Char('0'));
    };
    out += QStringLiteral("%1\n%2 --> %3\n%4\n").arg(i + 1).arg(stamp(i * 2500 + 500)).arg(stamp(i * 2500 + 2400)).arg(cues[i].first);
    if (bilingual) out += cues[i].second + QStringLiteral("\n");
    out += QStringLiteral("\n");
  }
  return out;
}

QString videoRoutesBase(const FakeRequest& request) {
  const QString prefix = request.fullPath.left(request.fullPath.size() - request.path.size());
  return QStringLiteral("http://") + request.header(QStringLiteral("Host")) + prefix;
}

std::optional<qint64> videoRoutesId(const FakeRequest& request) {
  bool ok = false;
  const qint64 id = request.queryValue(QStringLiteral("resourceId")).toLongLong(&ok);
  return ok ? std::optional<qint64>(id) : std::nullopt;
}

// The album holding a video, for the members-only check of its addresses.
qint64 videoRoutesAlbumOf(const BookshelfCatalogue& catalogue, qint64 videoId) {
  const QString key = BookshelfCatalogue::key(QStringLiteral("video"), videoId);
  for (qint64 album = 501; album <= 505; ++album) {
    const auto* resource = catalogue.find(BookshelfCatalogue::key(QStringLiteral("video_album"), album));
    if (resource && std::find(resource->members.begin(), resource->members.end(), key) != resource->members.end())
      return album;
  }
  return 0;
}

Json videoRoutesItem(const BookshelfCatalogue::Resource& video, qint64 albumId, const QString& base) {
  return {{"id", video.id},
          {"resourceType", "video"},
          {"resourceTypeName", video.typeName.toStdString()},
          {"title", video.title.toStdString()},
          {"coverUrl", QStringLiteral("%1/sample/covers/video_%2.png").arg(base).arg(video.id).toStdString()},
          {"sortNum", video.id},
          {"albumId", albumId}};
}

}  // namespace

LK_FAKE_ROUTES(video) {
  auto catalogue = std::make_shared<const BookshelfCatalogue>();
  auto lastAlbum = std::make_shared<qint64>(0);

  routes.get("/v2/resource/video/playlist", [catalogue, lastAlbum](const FakeRequest& request) {
    const auto id = videoRoutesId(request);
    const auto* album = id && request.queryValue(QStringLiteral("resourceType")) == QLatin1String("video_album")
                            ? catalogue->find(BookshelfCatalogue::key(QStringLiteral("video_album"), *id))
                            : nullptr;
    if (!album) return FakeResponse::fail(404, QStringLiteral("专辑不存在"));
    if (album->id == kVideoRoutesMembersOnlyAlbum) return FakeResponse::fail(4001, QStringLiteral("需要会员权限"));
    *lastAlbum = album->id;
    const QString base = videoRoutesBase(request);
    auto bilingual = Json::array();
    auto english = Json::array();
    for (const QString& key : album->members) {
      const auto* video = catalogue->find(key);
      if (!video) continue;
      bilingual.push_back(videoRoutesItem(*video, album->id, base));
      if (english.empty()) english.push_back(videoRoutesItem(*video, album->id, base));
    }
    Json answer;
    answer["zhName"] = album->title.toStdString();
    answer["enName"] = album->title.section(QLatin1Char(' '), 0, 1).toStdString();
    answer["coverImg"] = QStringLiteral("%1/sample/covers/video_album_%2.png").arg(base).arg(album->id).toStdString();
    answer["ageGroup"] = "3-6岁";
    answer["author"] = album->author.isEmpty() ? std::string("岫禾编辑部") : album->author.toStdString();
    answer["introduction"] = album->description.toStdString();
    answer["subtitleMap"] = {{"bilingual_subtitle", bilingual}, {"english_subtitle", english}};
    answer["inBookshelf"] = false;
    return FakeResponse::ok(answer);
  });

  routes.get("/v2/resource/video/url", [catalogue](const FakeRequest& request) {
    const auto id = videoRoutesId(request);
    const auto* video = id && request.queryValue(QStringLiteral("resourceType")) == QLatin1String("video")
                            ? catalogue->find(BookshelfCatalogue::key(QStringLiteral("video"), *id))
                            : nullptr;
    if (!video) return FakeResponse::fail(404, QStringLiteral("资源不存在"));
    if (videoRoutesAlbumOf(*catalogue, video->id) == kVideoRoutesMembersOnlyAlbum)
      return FakeResponse::fail(4001, QStringLiteral("需要会员权限"));
    const QString base = videoRoutesBase(request);
    Json answer;
    answer["id"] = video->id;
    answer["name"] = video->title.toStdString();
    answer["coverImg"] = QStringLiteral("%1/sample/covers/video_%2.png").arg(base).arg(video->id).toStdString();
    if (video->id == kVideoRoutesWithoutTranscript)
      answer["lyricsUrl"] = nullptr;
    else
      answer["lyricsUrl"] = QStringLiteral("%1/sample/transcripts/video_%2.%3")
                                .arg(base)
                                .arg(video->id)
                                .arg(videoRoutesHasSrt(video->id) ? QStringLiteral("srt") : QStringLiteral("lrc"))
                                .toStdString();
    answer["resourceUrl"] = QStringLiteral("%1/sample/video/video_%2.mp4").arg(base).arg(video->id).toStdString();
    return FakeResponse::ok(answer);
  });

  routes.get("/sample/video/*", [catalogue](const FakeRequest& request) {
    QString name = request.path.section(QLatin1Char('/'), -1);
    bool ok = false;
    const qint64 id = name.startsWith(QLatin1String("video_")) && name.endsWith(QLatin1String(".mp4"))
                          ? name.mid(6, name.size() - 10).toLongLong(&ok)
                          : 0;
    const auto* video = ok ? catalogue->find(BookshelfCatalogue::key(QStringLiteral("video"), id)) : nullptr;
    const auto clip = video ? lk::test::VideoSample::clip(id) : std::nullopt;
    if (!clip) return FakeResponse::text(QStringLiteral("not found"), 404);
    return lk::test::rangedBytes(*clip, QStringLiteral("video/mp4"), request);
  });

  routes.get("/sample/transcripts/*", [catalogue](const FakeRequest& request) {
    const QString name = request.path.section(QLatin1Char('/'), -1);
    bool ok = false;
    const bool srt = name.endsWith(QLatin1String(".srt"));
    const qint64 id = name.startsWith(QLatin1String("video_")) && (srt || name.endsWith(QLatin1String(".lrc")))
                          ? name.mid(6, name.size() - 10).toLongLong(&ok)
                          : 0;
    const auto* video = ok ? catalogue->find(BookshelfCatalogue::key(QStringLiteral("video"), id)) : nullptr;
    if (!video || id == kVideoRoutesMissingTranscript || id == kVideoRoutesWithoutTranscript ||
        srt != videoRoutesHasSrt(id))
      return FakeResponse::text(QStringLiteral("not found"), 404);
    if (srt) return FakeResponse::text(videoRoutesSrtTranscript(video->title, id == kVideoRoutesBilingualSrt));
    return FakeResponse::text(videoRoutesTranscript(video->title));
  });

  // The app asks for an album's playlist and its recommendations together, on two connections, and
  // the service may read either first: the answer waits a moment for the playlist asked first, so
  // it leaves out the album being opened however a busy machine orders the two.
  routes.addAsync(QStringLiteral("GET"), QStringLiteral("/v2/resource/video/recommend"),
                  [catalogue, lastAlbum](const FakeRequest& request, FakeResponder respond) {
                    const QString base = videoRoutesBase(request);
                    QTimer::singleShot(kVideoRoutesRecommendPauseMs, [catalogue, lastAlbum, base, respond] {
                      auto items = Json::array();
                      for (qint64 id = 501; id <= 505; ++id) {
                        if (id == *lastAlbum) continue;
                        const auto* album = catalogue->find(BookshelfCatalogue::key(QStringLiteral("video_album"), id));
                        if (!album) continue;
                        items.push_back(
                            {{"id", album->id},
                             {"resourceType", "video_album"},
                             {"resourceTypeDesc", album->typeName.toStdString()},
                             {"title", album->title.toStdString()},
                             {"cover", QStringLiteral("%1/sample/covers/video_album_%2.png").arg(base).arg(id).toStdString()},
                             {"author", album->author.isEmpty() ? Json(nullptr) : Json(album->author.toStdString())},
                             {"sortOrder", id - 500},
                             {"isNew", id == 505},
                             {"description", album->description.toStdString()}});
                      }
                      respond(FakeResponse::ok(items));
                    });
                  });
}
