#pragma once
// One page of a category addressed by resource type and, optionally, a
// sub-category code. The code is resolved through the category's sub-category
// directory (its first page of size 1), fetched once per resource type and
// shared by concurrent calls; a failed directory request is not kept. Each
// consumer owns its instance, so directories live as long as the page.
//
// clear() overtakes running calls: they raise
// BookshelfCategoryRequestInvalidatedException instead of delivering.
#include <QHash>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include "features/bookshelf/domain/entities/book_sub_category.h"
#include "features/bookshelf/domain/repositories/bookshelf_repository.h"
#include "features/bookshelf/domain/support/shared_task.h"

namespace lk {

class GetBookshelfCategoryPage {
 public:
  explicit GetBookshelfCategoryPage(std::shared_ptr<BookshelfRepository> repository)
      : repository_(std::move(repository)) {}

  // Raises BookshelfCategoryUnavailableException when the code does not name
  // exactly one sub category with a positive id,
  // BookshelfCategoryRequestInvalidatedException when a clear() overtook the
  // call, or what the repository raises. The loader must outlive the call.
  QCoro::Task<CategoryDetailResult> call(int pageNo, int pageSize, QString resourceType,
                                         std::optional<QString> subCategoryCode = std::nullopt);

  // Without a resource type: every running call is overtaken and every
  // directory forgotten; with one: only that type's.
  void clear(std::optional<QString> resourceType = std::nullopt);
  // Forgets one type's directory; running calls still deliver.
  void forgetDirectory(const QString& resourceType);

 private:
  using Directory = std::vector<BookSubCategory>;

  QCoro::Task<Directory> directoryFor(QString resourceType);
  bool isCurrent(int generation, const QString& resourceType, int typeGeneration) const;

  std::shared_ptr<BookshelfRepository> repository_;
  QHash<QString, std::shared_ptr<SharedTask<Directory>>> directories_;
  QHash<QString, int> typeGenerations_;
  int generation_ = 0;
};

}  // namespace lk
