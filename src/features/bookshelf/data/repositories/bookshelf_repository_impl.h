#pragma once
// BookshelfRepository over one BookshelfApi; keeps nothing in memory.
#include "features/bookshelf/data/datasources/bookshelf_api.h"
#include "features/bookshelf/domain/repositories/bookshelf_repository.h"

namespace lk {

class BookshelfRepositoryImpl : public BookshelfRepository {
 public:
  explicit BookshelfRepositoryImpl(BookshelfApi api) : api_(api) {}

  QCoro::Task<AlbumBooksResult> getAlbumBooks(std::optional<QString> albumId, QString albumType, int pageNo,
                                              int pageSize, std::optional<QString> groupId = std::nullopt) override;
  QCoro::Task<ResourceInfoResult> getResourceInfo(QString resourceId, QString resourceType) override;
  QCoro::Task<CategoryDetailResult> getCategoryDetail(int pageNo, int pageSize, QString resourceType,
                                                      std::optional<QString> subCategoryId = std::nullopt) override;
  QCoro::Task<std::vector<PictureLibraryItemEntity>> getPictureBookCatalog(QString resourceType) override;
  QCoro::Task<std::vector<BannerItem>> getBanners(QString brandCode, QString position) override;
  QCoro::Task<std::vector<BannerItem>> getCachedBanners(QString position) override;

  // The integer of a decimal id text; FormatException otherwise.
  static qint64 parseId(const QString& text);

 private:
  BookshelfApi api_;
};

}  // namespace lk
