#pragma once
// Reads of the service's resource catalogue. Every operation is one request;
// a refused answer (envelope `success` not true, or no `result`) throws
// AppException "<operation>失败: <msg>"; an answer of an older sign-in session
// throws BookshelfSessionChangedException; an answer that does not read throws
// JsonReadError; transport errors and the interceptors' refusals pass as
// HttpException. Ids arrive as decimal texts; one that is not a decimal integer
// throws FormatException before anything is sent.
#include <QCoroTask>
#include <QString>
#include <optional>
#include <vector>

#include "features/bookshelf/domain/entities/album_books_result.h"
#include "features/bookshelf/domain/entities/banner_item.h"
#include "features/bookshelf/domain/entities/category_detail_result.h"
#include "features/bookshelf/domain/entities/picture_library_item_entity.h"
#include "features/bookshelf/domain/entities/resource_info_result.h"

namespace lk {

class BookshelfRepository {
 public:
  virtual ~BookshelfRepository() = default;

  // One page of an album's books, or of every album of a group when only the
  // group is given. "获取绘本列表失败: <msg>".
  virtual QCoro::Task<AlbumBooksResult> getAlbumBooks(std::optional<QString> albumId, QString albumType, int pageNo,
                                                      int pageSize, std::optional<QString> groupId = std::nullopt) = 0;
  // An album or group with its sub albums. "获取资源详情失败: <msg>".
  virtual QCoro::Task<ResourceInfoResult> getResourceInfo(QString resourceId, QString resourceType) = 0;
  // A category (or one sub category) with one page of its resources. "获取分类详情失败: <msg>".
  virtual QCoro::Task<CategoryDetailResult> getCategoryDetail(int pageNo, int pageSize, QString resourceType,
                                                              std::optional<QString> subCategoryId = std::nullopt) = 0;
  // The picture library's catalogue of one library language: groups and albums
  // with an id of at least 1, each type and id once (the first wins), in the
  // answer's order. "获取绘本馆目录失败: <msg>".
  virtual QCoro::Task<std::vector<PictureLibraryItemEntity>> getPictureBookCatalog(QString resourceType) = 0;
  // The banners of a position, in the service's order, stored in the banner
  // cache on success. Any failure of the request answers from the cache when
  // it holds banners; otherwise it throws AppException "获取Banner失败: <error>".
  // An unreadable cache counts as an empty one.
  virtual QCoro::Task<std::vector<BannerItem>> getBanners(QString brandCode, QString position) = 0;
  // The banners stored for a position, without a request; none when nothing
  // readable is stored.
  virtual QCoro::Task<std::vector<BannerItem>> getCachedBanners(QString position) = 0;
};

}  // namespace lk
