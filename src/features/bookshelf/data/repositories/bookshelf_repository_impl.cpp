#include "features/bookshelf/data/repositories/bookshelf_repository_impl.h"

#include <set>

#include "features/bookshelf/data/session_answer_guard.h"
#include "features/bookshelf/domain/entities/resource_type.h"
#include "features/bookshelf/domain/exceptions/format_exception.h"

namespace lk {

namespace {

// Accepted only when `success` is true and a `result` is present; the code is not consulted.
template <typename T>
const T& acceptedResult(const BaseResponse<T>& response, const QString& prefix) {
  if (!response.success || !response.result) throw AppException(prefix + response.msg);
  return *response.result;
}

}  // namespace

qint64 BookshelfRepositoryImpl::parseId(const QString& text) {
  bool ok = false;
  const qint64 value = text.toLongLong(&ok, 10);
  if (!ok) throw FormatException(QStringLiteral("无效的编号: ") + text);
  return value;
}

QCoro::Task<AlbumBooksResult> BookshelfRepositoryImpl::getAlbumBooks(std::optional<QString> albumId,
                                                                     QString albumType, int pageNo, int pageSize,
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
    const bool listable = dto.resourceType == ResourceType::pictureBookGroup ||
                          dto.resourceType == ResourceType::pictureBookAlbum;
    if (dto.resourceId < 1 || !listable) continue;
    auto item = dto.toEntity();
    if (!seen.insert(item.identityKey()).second) continue;
    items.push_back(std::move(item));
  }
  co_return items;
}

}  // namespace lk
