#include "features/bookshelf/data/repositories/bookshelf_repository_impl.h"

#include <QDebug>
#include <set>

#include "features/bookshelf/data/datasources/banner_cache_service.h"
#include "features/bookshelf/data/session_answer_guard.h"
#include "features/bookshelf/domain/entities/resource_type.h"
#include "features/bookshelf/domain/exceptions/bookshelf_session_changed_exception.h"
#include "features/bookshelf/domain/exceptions/format_exception.h"
#include "platform/http/http_exception.h"

namespace lk {

namespace {

// Accepted only when `success` is true and a `result` is present; the code is not consulted.
template <typename T>
const T& acceptedResult(const BaseResponse<T>& response, const QString& prefix) {
  if (!response.success || !response.result) throw AppException(prefix + response.msg);
  return *response.result;
}

// The banners stored for a position. Anything unreadable in the cache makes
// the whole cache count as empty: a damaged entry must never stand in for an
// answer the network could still give.
QCoro::Task<std::vector<BannerItem>> readCachedBanners(QString position) {
  const std::vector<Json> list = co_await BannerCacheService::getBannerList(position);
  std::vector<BannerItem> items;
  try {
    for (const Json& element : list) items.push_back(BannerDto::fromJson(JsonReader(element)).toEntity());
  } catch (const std::exception& error) {
    qWarning() << "banner cache: unreadable entry:" << error.what();
    items.clear();
  }
  co_return items;
}

QString errorText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const AppException& e) {
    return e.message();
  } catch (const HttpException& e) {
    return e.message();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
  }
  return QStringLiteral("未知错误");
}

}  // namespace

qint64 BookshelfRepositoryImpl::parseId(const QString& text) {
  bool ok = false;
  const qint64 value = text.toLongLong(&ok, 10);
  if (!ok) throw FormatException(QStringLiteral("无效的编号: ") + text);
  return value;
}

QCoro::Task<AlbumBooksResult> BookshelfRepositoryImpl::getAlbumBooks(std::optional<QString> albumId, QString albumType,
                                                                     int pageNo, int pageSize,
                                                                     std::optional<QString> groupId) {
  Json body = Json::object();
  if (albumId) body["albumId"] = parseId(*albumId);
  if (groupId) body["groupId"] = parseId(*groupId);
  body["albumType"] = albumType.toStdString();
  body["pageNo"] = pageNo;
  body["pageSize"] = pageSize;

  const SessionAnswerGuard session;
  const auto response = co_await api_.getAlbumBooks(std::move(body));
  session.ensureCurrent();
  const auto& page = acceptedResult(response, QStringLiteral("获取绘本列表失败: "));

  AlbumBooksResult result;
  result.books.reserve(page.items.size());
  for (const auto& item : page.items) result.books.push_back(item.toEntity());
  result.pageNo = page.pageNo;
  result.total = page.total;
  result.hasMore = page.hasMore;
  co_return result;
}

QCoro::Task<ResourceInfoResult> BookshelfRepositoryImpl::getResourceInfo(QString resourceId, QString resourceType) {
  Json body = Json::object();
  body["resourceId"] = parseId(resourceId);
  body["resourceType"] = resourceType.toStdString();

  const SessionAnswerGuard session;
  const auto response = co_await api_.getResourceInfo(std::move(body));
  session.ensureCurrent();
  const auto& answer = acceptedResult(response, QStringLiteral("获取资源详情失败: "));

  ResourceInfoResult result;
  result.name = answer.resourceInfo.name;
  result.description = answer.resourceInfo.description;
  result.author = answer.resourceInfo.author;
  result.albums.reserve(answer.albumList.size());
  for (const auto& album : answer.albumList) result.albums.push_back(album.toSubAlbum());
  result.inBookshelf = answer.resourceInfo.inBookshelf;
  co_return result;
}

QCoro::Task<CategoryDetailResult> BookshelfRepositoryImpl::getCategoryDetail(int pageNo, int pageSize,
                                                                             QString resourceType,
                                                                             std::optional<QString> subCategoryId) {
  Json body = Json::object();
  body["resourceType"] = resourceType.toStdString();
  body["pageNo"] = pageNo;
  body["pageSize"] = pageSize;
  if (subCategoryId) body["subCategoryId"] = parseId(*subCategoryId);

  const SessionAnswerGuard session;
  const auto response = co_await api_.getCategoryDetail(std::move(body));
  session.ensureCurrent();
  const auto& answer = acceptedResult(response, QStringLiteral("获取分类详情失败: "));

  CategoryDetailResult result;
  result.resourceType = answer.categoryInfo.categoryCode;
  result.categoryName = answer.categoryInfo.categoryName;
  result.categoryCode = answer.categoryInfo.categoryCode;
  result.subCategories.reserve(answer.subCategoryList.size());
  for (const auto& sub : answer.subCategoryList) result.subCategories.push_back(sub.toEntity());
  result.books.reserve(answer.bookList.items.size());
  for (const auto& item : answer.bookList.items) result.books.push_back(item.toEntity());
  result.pageNo = answer.bookList.pageNo;
  result.total = answer.bookList.total;
  result.hasMore = answer.bookList.hasMore;
  co_return result;
}

QCoro::Task<std::vector<PictureLibraryItemEntity>> BookshelfRepositoryImpl::getPictureBookCatalog(
    QString resourceType) {
  Json body = Json::object();
  body["resourceType"] = resourceType.toStdString();

  const SessionAnswerGuard session;
  const auto response = co_await api_.getPictureBookCatalog(std::move(body));
  session.ensureCurrent();
  const auto& answer = acceptedResult(response, QStringLiteral("获取绘本馆目录失败: "));

  std::vector<PictureLibraryItemEntity> items;
  std::set<QString> seen;
  for (const auto& dto : answer.items) {
    const bool listable =
        dto.resourceType == ResourceType::pictureBookGroup || dto.resourceType == ResourceType::pictureBookAlbum;
    if (dto.resourceId < 1 || !listable) continue;
    auto item = dto.toEntity();
    if (!seen.insert(item.identityKey()).second) continue;
    items.push_back(std::move(item));
  }
  co_return items;
}

QCoro::Task<std::vector<BannerItem>> BookshelfRepositoryImpl::getBanners(QString brandCode, QString position) {
  std::vector<BannerItem> items;
  Json stored = Json::array();
  std::exception_ptr networkError;
  try {
    const SessionAnswerGuard session;
    const auto response = co_await api_.getBanners(brandCode, position);
    session.ensureCurrent();
    const auto& answer = acceptedResult(response, QStringLiteral("获取Banner失败: "));
    for (const auto& banner : answer.banners) {
      items.push_back(banner.toEntity());
      stored.push_back(banner.toJson());
    }
  } catch (const BookshelfSessionChangedException&) {
    throw;  // an answer for an older session is dropped, not replaced by the cache
  } catch (...) {
    networkError = std::current_exception();
  }

  if (!networkError) {
    co_await BannerCacheService::saveBanners(QString::fromUtf8(dumpJson(stored)), position);
    co_return items;
  }
  std::vector<BannerItem> cached = co_await readCachedBanners(position);
  if (!cached.empty()) co_return cached;
  throw AppException(QStringLiteral("获取Banner失败: ") + errorText(networkError));
}

QCoro::Task<std::vector<BannerItem>> BookshelfRepositoryImpl::getCachedBanners(QString position) {
  co_return co_await readCachedBanners(position);
}

}  // namespace lk
