#pragma once
// MyBookshelfRepository over one MyBookshelfApi; keeps nothing.
#include "features/my_bookshelf/data/datasources/my_bookshelf_api.h"
#include "features/my_bookshelf/domain/repositories/my_bookshelf_repository.h"

namespace lk {

class MyBookshelfRepositoryImpl : public MyBookshelfRepository {
 public:
  explicit MyBookshelfRepositoryImpl(MyBookshelfApi api) : api_(api) {}

  QCoro::Task<std::pair<std::vector<Book>, bool>> getList(int page, int pageSize) override;
  QCoro::Task<void> addToBookshelf(QString resourceType, qint64 resourceId) override;
  QCoro::Task<void> removeFromBookshelf(QString resourceType, qint64 resourceId) override;
  QCoro::Task<bool> checkInBookshelf(QString resourceType, qint64 resourceId) override;

 private:
  MyBookshelfApi api_;
};

}  // namespace lk
