#include "features/media_player/data/repositories/recent_listening_repository_impl.h"

#include "core/config/environment_config.h"
#include "core/config/flavor_config.h"
#include "core/services/auth_session_service.h"
#include "core/storage/token_storage_service.h"
#include "features/media_player/domain/exceptions/recent_listening_exception.h"
#include "platform/storage/async_lock.h"
#include "platform/storage/key_value_store.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <set>

namespace lk {

namespace {

const QString kRecentListeningKeyPrefix = QStringLiteral("recent_listening_v1_");

QString recentListeningSha256(const QString& text) {
  return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString recentListeningScopePrefix() {
  return environmentName(EnvironmentConfig::current().environment) + QLatin1Char(':') +
         brandName(FlavorConfig::instance().brand) + QLatin1Char(':');
}

QString recentListeningCurrentEnvironment() { return environmentName(EnvironmentConfig::current().environment); }

RecentListeningStateException profileUnavailable() {
  return RecentListeningStateException(QStringLiteral("账号资料暂不可用，请稍后重试"));
}

RecentListeningArgumentException albumNotAllowed() {
  return RecentListeningArgumentException(QStringLiteral("该资源不能添加到最近听单"));
}

// The text form of a JSON value used as an account id.
std::optional<QString> recentListeningIdText(const Json& value) {
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  if (value.is_number_integer()) return QString::number(value.get<qint64>());
  if (value.is_number_unsigned()) return QString::number(value.get<quint64>());
  if (value.is_number_float()) return QString::number(value.get<double>(), 'g', 17);
  if (value.is_boolean()) return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
  return QString::fromStdString(value.dump());
}

std::optional<QString> accountSubject(const Json& info) {
  if (!info.is_object()) return std::nullopt;
  const Json* id = nullptr;
  if (const auto it = info.find("accountId"); it != info.end() && !it->is_null()) id = &*it;
  else if (const auto fallback = info.find("id"); fallback != info.end() && !fallback->is_null()) id = &*fallback;
  if (id) {
    const QString text = recentListeningIdText(*id).value_or(QString()).trimmed();
    if (!text.isEmpty()) return QStringLiteral("account:") + text;
  }
  if (const auto phone = info.find("phoneNum"); phone != info.end() && phone->is_string()) {
    const QString number = QString::fromStdString(phone->get<std::string>()).trimmed();
    if (!number.isEmpty()) return QStringLiteral("phone:") + number;
  }
  return std::nullopt;
}

QCoro::Task<KeyValueStore*> recentListeningAppStore() { co_return &KeyValueStore::shared(); }

}  // namespace

RecentListeningRepositoryImpl::RecentListeningRepositoryImpl(std::shared_ptr<BookshelfRepository> bookshelf,
                                                             ScopeFunction scope, StoreAccessor store)
    : bookshelf_(std::move(bookshelf)),
      scope_(scope ? std::move(scope) : ScopeFunction(&RecentListeningRepositoryImpl::resolveDeviceScope)),
      store_(store ? std::move(store) : StoreAccessor(&recentListeningAppStore)),
      writeChain_(std::make_shared<AsyncLock>()) {}

RecentListeningRepositoryImpl::~RecentListeningRepositoryImpl() = default;

QCoro::Task<QString> RecentListeningRepositoryImpl::getScope() {
  const ScopeFunction scope = scope_;
  const QString resolved = co_await scope();
  co_return resolved;
}

QCoro::Task<QString> RecentListeningRepositoryImpl::resolveDeviceScope() {
  const int revision = AuthSessionService::instance().authSessionRevision();
  const QString environment = recentListeningCurrentEnvironment();
  const std::optional<QString> userInfo = co_await TokenStorageService::getUserInfo();
  const std::optional<QString> token = co_await TokenStorageService::getToken();
  if (AuthSessionService::instance().authSessionRevision() != revision ||
      recentListeningCurrentEnvironment() != environment)
    throw RecentListeningStateException(QStringLiteral("账号状态已变化，请重新打开最近听单"));
  if (!token) co_return recentListeningScopePrefix() + QStringLiteral("guest");
  if (!userInfo) throw profileUnavailable();
  Json info;
  try {
    info = parseJson(userInfo->toUtf8());
  } catch (const JsonReadError&) {
    throw profileUnavailable();
  }
  const std::optional<QString> subject = accountSubject(info);
  if (!subject) throw profileUnavailable();
  co_return recentListeningScopePrefix() + QStringLiteral("account:") + recentListeningSha256(*subject);
}

QString RecentListeningRepositoryImpl::storageKey(const QString& scope) {
  return kRecentListeningKeyPrefix + recentListeningSha256(scope);
}

RecentListeningSnapshot RecentListeningRepositoryImpl::metadataOnly(const RecentListeningSnapshot& snapshot) {
  static const QRegularExpression keyPattern(QStringLiteral("^(picture_book|song|video):[1-9][0-9]*$"));
  for (const auto& pending : snapshot.pendingAlbums) {
    if (!isValidRecentListeningAlbum(pending.album)) throw albumNotAllowed();
    if (pending.nextPage < 1) throw RecentListeningFormatException(QStringLiteral("最近听单的分页记录无效"));
  }
  for (const auto& entry : snapshot.entries) {
    if (!isValidRecentListeningAlbum(entry.album)) throw albumNotAllowed();
    if (!keyPattern.match(entry.key()).hasMatch() ||
        entry.track.resourceType != recentListeningTrackType(entry.album.resourceType))
      throw RecentListeningFormatException(QStringLiteral("最近听单的资源类型无效"));
  }
  RecentListeningSnapshot out;
  std::set<QString> seen;
  for (const auto& entry : snapshot.entries) {
    if (!seen.insert(entry.key()).second) continue;
    RecentListeningEntry kept = entry;
    kept.track.audioUrl.reset();
    kept.track.lyricsUrl.reset();
    out.entries.push_back(std::move(kept));
  }
  if (snapshot.currentTrackKey && seen.contains(*snapshot.currentTrackKey))
    out.currentTrackKey = snapshot.currentTrackKey;
  else if (!out.entries.empty())
    out.currentTrackKey = out.entries.front().key();
  out.pendingAlbums = snapshot.pendingAlbums;
  return out;
}

QCoro::Task<std::optional<RecentListeningSnapshot>> RecentListeningRepositoryImpl::load(QString scope) {
  const std::shared_ptr<AsyncLock> chain = writeChain_;
  const StoreAccessor accessor = store_;
  {
    // Every save issued before this load has settled once the chain is ours.
    auto settled = co_await chain->acquire();
  }
  KeyValueStore* store = co_await accessor();
  const std::optional<QString> text = store->getString(storageKey(scope));
  if (!text || text->isEmpty()) co_return std::nullopt;
  try {
    const Json document = parseJson(text->toUtf8());
    if (!document.is_object()) co_return std::nullopt;
    const auto version = document.find("schemaVersion");
    if (version == document.end() || !version->is_number_integer() || version->get<qint64>() != 1)
      co_return std::nullopt;
    const auto snapshot = document.find("snapshot");
    if (snapshot == document.end() || !snapshot->is_object()) co_return std::nullopt;
    const RecentListeningSnapshot normalised =
        metadataOnly(RecentListeningSnapshot::fromJson(JsonReader(*snapshot, "snapshot")));
    co_return normalised;
  } catch (const JsonReadError&) {
  } catch (const RecentListeningArgumentException&) {
  } catch (const RecentListeningFormatException&) {
  }
  co_return std::nullopt;
}

QCoro::Task<> RecentListeningRepositoryImpl::save(QString scope, RecentListeningSnapshot snapshot) {
  // Checked and encoded before anything is queued: a bad snapshot fails at once.
  Json document = Json::object();
  document["schemaVersion"] = 1;
  document["snapshot"] = metadataOnly(snapshot).toJson();
  const QString text = QString::fromUtf8(dumpJson(document));
  const QString key = storageKey(scope);
  const std::shared_ptr<AsyncLock> chain = writeChain_;
  const StoreAccessor accessor = store_;
  auto turn = co_await chain->acquire();
  KeyValueStore* store = co_await accessor();
  if (!store->setString(key, text))
    throw RecentListeningStateException(QStringLiteral("最近听单保存失败，请稍后重试"));
}

QCoro::Task<RecentListeningAlbumPage> RecentListeningRepositoryImpl::getAlbumPage(RecentListeningAlbum album,
                                                                                  qint64 pageNumber) {
  if (!isValidRecentListeningAlbum(album)) throw albumNotAllowed();
  if (pageNumber < 1) throw RecentListeningArgumentException(QStringLiteral("专辑目录分页参数无效"));
  const std::shared_ptr<BookshelfRepository> bookshelf = bookshelf_;
  const QString trackType = *recentListeningTrackType(album.resourceType);
  const std::optional<QString> albumId = QString::number(album.albumId);
  const QString albumType = album.resourceType;
  const int pageNo = static_cast<int>(pageNumber);
  const AlbumBooksResult answer = co_await bookshelf->getAlbumBooks(albumId, albumType, pageNo, kAlbumPageSize);
  if (answer.pageNo != pageNumber || (answer.hasMore && answer.books.empty()))
    throw RecentListeningStateException(QStringLiteral("专辑目录分页数据异常，请重试"));

  RecentListeningAlbumPage page;
  for (const Book& book : answer.books) {
    // A nested album is no track of its own: skipping it keeps the sub-album's
    // id from being taken for a track id.
    if (book.id >= 1 && book.resourceType == album.resourceType) continue;
    if (book.id < 1 || book.resourceType != trackType)
      throw RecentListeningStateException(QStringLiteral("专辑包含不支持的音频资源"));
    Track track;
    track.id = QString::number(book.id);
    track.title = book.title;
    track.artist = book.author.value_or(album.albumName);
    track.coverUrl = book.cover.isEmpty() ? album.coverUrl : std::optional<QString>(book.cover);
    track.albumName = album.albumName;
    track.resourceType = trackType;
    page.entries.push_back({std::move(track), album});
  }
  page.hasMore = answer.hasMore;
  page.total = answer.total;
  page.pageNo = answer.pageNo;
  page.itemsRead = static_cast<qint64>(answer.books.size());
  co_return page;
}

}  // namespace lk
