#pragma once
#include "features/settings/data/datasources/bookshelf_layout_local_data_source.h"
#include "features/settings/domain/repositories/bookshelf_layout_repository.h"

#include <memory>

namespace lk {

class BookshelfLayoutRepositoryImpl : public BookshelfLayoutRepository {
 public:
  static constexpr char kUnavailableMessage[] = "Layout customization is unavailable";
  static constexpr char kSaveFailedMessage[] = "书架布局保存失败";

  // Reads the stored choice; never fails: nothing stored, an unreadable
  // value or any text but "classic" is modern. Without customisation the
  // layout in force is modern whatever is stored.
  static QCoro::Task<std::shared_ptr<BookshelfLayoutRepositoryImpl>> load(
      std::shared_ptr<BookshelfLayoutLocalDataSource> dataSource, bool customizationAvailable);

  BookshelfLayoutRepositoryImpl(std::shared_ptr<BookshelfLayoutLocalDataSource> dataSource,
                                BookshelfLayout activeLayout, bool customizationAvailable,
                                BookshelfLayout savedLayout);

  BookshelfLayout activeLayout() const override { return activeLayout_; }
  bool customizationAvailable() const override { return customizationAvailable_; }
  BookshelfLayout savedLayout() const override { return savedLayout_; }
  QCoro::Task<void> saveLayout(BookshelfLayout layout) override;

 private:
  std::shared_ptr<BookshelfLayoutLocalDataSource> dataSource_;
  BookshelfLayout activeLayout_;
  bool customizationAvailable_;
  BookshelfLayout savedLayout_;
};

}  // namespace lk
