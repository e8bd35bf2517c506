// The audio player's endpoints of the fake service: the play list of song,
// picture-book and video albums, the playable address of their members, and
// the sample audio and lyrics those addresses lead to (served with byte
// ranges, so players can seek).
#include "tests/support/fake_service/byte_range_response.h"
#include "tests/support/fake_service/fake_route_table.h"
#include "tests/support/fake_service/sample/audio_sample.h"
#include "tests/support/fake_service/sample/bookshelf_catalogue.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

namespace {

using lk::test::AudioSample;
using lk::test::BookshelfCatalogue;
using lk::test::FakeRequest;
using lk::test::FakeResponse;
using Json = nlohmann::ordered_json;

QString audioRoutesBase(const FakeRequest& request) {
  const QString prefix = request.fullPath.left(request.fullPath.size() - request.path.size());
  return QStringLiteral("http://") + request.header(QStringLiteral("Host")) + prefix;
}

bool audioRoutesPlayable(const QString& type) {
  return type == QLatin1String("song") || type == QLatin1String("picture_book") || type == QLatin1String("video");
}

bool audioRoutesAlbum(const QString& type) {
  return type == QLatin1String("song_album") || type == QLatin1String("picture_book_album") ||
         type == QLatin1String("video_album");
}

// The catalogue resource named by the query, when it has the wanted kind.
const BookshelfCatalogue::Resource* audioRoutesResource(const BookshelfCatalogue& catalogue, const FakeRequest& request,
                                                        bool (*kind)(const QString&)) {
  bool ok = false;
  const qint64 id = request.queryValue(QStringLiteral("resourceId")).toLongLong(&ok);
  const QString type = request.queryValue(QStringLiteral("resourceType"));
  if (!ok || !kind(type)) return nullptr;
  return catalogue.find(BookshelfCatalogue::key(type, id));
}

// The album a track belongs to (its first), for the lyrics' album tag.
QString audioRoutesAlbumName(const BookshelfCatalogue& catalogue, const QString& trackKey) {
  for (const QString& type : {QStringLiteral("song_album"), QStringLiteral("picture_book_album"),
                              QStringLiteral("video_album")}) {
    for (qint64 id = 1; id < 1000; ++id) {
      const auto* album = catalogue.find(BookshelfCatalogue::key(type, id));
      if (album && std::find(album->members.begin(), album->members.end(), trackKey) != album->members.end())
        return album->title;
    }
  }
  return QString();
}

// "<type>_<id>.<extension>" at the end of the path, for a playable resource.
const BookshelfCatalogue::Resource* audioRoutesFileResource(const BookshelfCatalogue& catalogue,
                                                            const FakeRequest& request, const QString& extension) {
  QString name = request.path.section(QLatin1Char('/'), -1);
  if (!name.endsWith(extension)) return nullptr;
  name.chop(extension.size());
  const int underscore = name.lastIndexOf(QLatin1Char('_'));
  bool ok = false;
  const qint64 id = name.mid(underscore + 1).toLongLong(&ok);
  if (underscore <= 0 || !ok || !audioRoutesPlayable(name.left(underscore))) return nullptr;
  return catalogue.find(BookshelfCatalogue::key(name.left(underscore), id));
}

struct AudioRoutesCache {
  std::mutex mutex;
  std::map<QString, QByteArray> wavs;
};

}  // namespace

LK_FAKE_ROUTES(audio) {
  auto catalogue = std::make_shared<const BookshelfCatalogue>();
  auto cache = std::make_shared<AudioRoutesCache>();

  routes.get("/v2/resource/audio/playlist", [catalogue](const FakeRequest& request) {
    const auto* album = audioRoutesResource(*catalogue, request, &audioRoutesAlbum);
    if (!album) return FakeResponse::fail(404, QStringLiteral("专辑不存在"));
    const QString base = audioRoutesBase(request);
    auto items = Json::array();
    for (const QString& key : album->members) {
      const auto* track = catalogue->find(key);
      if (!track) continue;
      items.push_back({{"id", track->id},
                       {"resourceType", track->type.toStdString()},
                       {"resourceTypeName", track->typeName.toStdString()},
                       {"title", track->title.toStdString()},
                       {"coverUrl", QStringLiteral("%1/sample/covers/%2_%3.png")
                                        .arg(base, track->type)
                                        .arg(track->id)
                                        .toStdString()},
                       {"sortNum", track->id},
                       {"albumId", album->id}});
    }
    return FakeResponse::ok(items);
  });

  routes.get("/v2/resource/audio/url", [catalogue](const FakeRequest& request) {
    const auto* track = audioRoutesResource(*catalogue, request, &audioRoutesPlayable);
    if (!track) return FakeResponse::fail(404, QStringLiteral("资源不存在"));
    const QString base = audioRoutesBase(request);
    const QString file = QStringLiteral("%1_%2").arg(track->type).arg(track->id);
    Json answer;
    answer["id"] = track->id;
    answer["name"] = track->title.toStdString();
    answer["coverImg"] = (base + QStringLiteral("/sample/covers/") + file + QStringLiteral(".png")).toStdString();
    answer["resourceUrl"] = (base + QStringLiteral("/sample/audio/") + file + QStringLiteral(".wav")).toStdString();
    answer["lyricsUrl"] = AudioSample::hasLyrics(track->type, track->id)
                              ? Json((base + QStringLiteral("/sample/lyrics/") + file + QStringLiteral(".lrc")).toStdString())
                              : Json(nullptr);
    return FakeResponse::ok(answer);
  });

  routes.get("/sample/audio/*", [catalogue, cache](const FakeRequest& request) {
    const auto* track = audioRoutesFileResource(*catalogue, request, QStringLiteral(".wav"));
    if (!track) return FakeResponse::text(QStringLiteral("not found"), 404);
    const QString key = BookshelfCatalogue::key(track->type, track->id);
    QByteArray bytes;
    {
      std::lock_guard lock(cache->mutex);
      auto& cached = cache->wavs[key];
      if (cached.isEmpty()) cached = AudioSample::wav(track->type, track->id, track->title);
      bytes = cached;
    }
    return lk::test::rangedBytes(bytes, QStringLiteral("audio/wav"), request);
  });

  routes.get("/sample/lyrics/*", [catalogue](const FakeRequest& request) {
    const auto* track = audioRoutesFileResource(*catalogue, request, QStringLiteral(".lrc"));
    const auto text = track ? AudioSample::lyrics(track->type, track->id, track->title,
                                                  audioRoutesAlbumName(*catalogue, BookshelfCatalogue::key(track->type, track->id)))
                            : std::nullopt;
    if (!text) return FakeResponse::text(QStringLiteral("not found"), 404);
    return lk::test::rangedBytes(text->toUtf8(), QStringLiteral("text/plain; charset=utf-8"), request);
  });
}
