#include "features/bookshelf/domain/usecases/get_bookshelf_category_page.h"

#include "features/bookshelf/domain/exceptions/bookshelf_category_request_invalidated_exception.h"
#include "features/bookshelf/domain/exceptions/bookshelf_category_unavailable_exception.h"

namespace lk {

namespace {

QCoro::Task<std::vector<BookSubCategory>> fetchDirectory(std::shared_ptr<BookshelfRepository> repository,
                                                         QString resourceType) {
  const CategoryDetailResult first = co_await repository->getCategoryDetail(1, 1, resourceType, std::nullopt);
  co_return first.subCategories;
}

}  // namespace

bool GetBookshelfCategoryPage::isCurrent(int generation, const QString& resourceType, int typeGeneration) const {
  return generation_ == generation && typeGenerations_.value(resourceType, 0) == typeGeneration;
}

QCoro::Task<CategoryDetailResult> GetBookshelfCategoryPage::call(int pageNo, int pageSize, QString resourceType,
                                                                 std::optional<QString> subCategoryCode) {
  const int generation = generation_;
  const int typeGeneration = typeGenerations_.value(resourceType, 0);

  std::optional<QString> subCategoryId;
  if (subCategoryCode) {
    const Directory directory = co_await directoryFor(resourceType);
    if (!isCurrent(generation, resourceType, typeGeneration)) throw BookshelfCategoryRequestInvalidatedException();
    const BookSubCategory* match = nullptr;
    int matches = 0;
    for (const auto& sub : directory) {
      if (sub.code == subCategoryCode) {
        match = &sub;
        ++matches;
      }
    }
    if (matches != 1) throw BookshelfCategoryUnavailableException();
    bool isNumber = false;
    const qint64 id = match->id.toLongLong(&isNumber);
    if (!isNumber || id < 1) throw BookshelfCategoryUnavailableException();
    subCategoryId = match->id;
  }

  CategoryDetailResult page = co_await repository_->getCategoryDetail(pageNo, pageSize, resourceType, subCategoryId);
  if (!isCurrent(generation, resourceType, typeGeneration)) throw BookshelfCategoryRequestInvalidatedException();
  co_return page;
}

QCoro::Task<GetBookshelfCategoryPage::Directory> GetBookshelfCategoryPage::directoryFor(QString resourceType) {
  std::shared_ptr<SharedTask<Directory>> request = directories_.value(resourceType);
  if (!request) {
    request = std::make_shared<SharedTask<Directory>>(fetchDirectory(repository_, resourceType));
    directories_.insert(resourceType, request);
  }
  std::exception_ptr error;
  try {
    co_return co_await *request;
  } catch (...) {
    error = std::current_exception();
  }
  // A failed directory is not kept: the next call asks again.
  if (directories_.value(resourceType) == request) directories_.remove(resourceType);
  std::rethrow_exception(error);
}

void GetBookshelfCategoryPage::clear(std::optional<QString> resourceType) {
  if (!resourceType) {
    ++generation_;
    directories_.clear();
    typeGenerations_.clear();
    return;
  }
  typeGenerations_[*resourceType] = typeGenerations_.value(*resourceType, 0) + 1;
  directories_.remove(*resourceType);
}

void GetBookshelfCategoryPage::forgetDirectory(const QString& resourceType) { directories_.remove(resourceType); }

}  // namespace lk
