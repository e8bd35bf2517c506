#include "features/settings/data/repositories/bookshelf_layout_repository_impl.h"

#include <QDebug>

#include <stdexcept>

namespace lk {

QCoro::Task<std::shared_ptr<BookshelfLayoutRepositoryImpl>> BookshelfLayoutRepositoryImpl::load(
    std::shared_ptr<BookshelfLayoutLocalDataSource> dataSource, bool customizationAvailable) {
  BookshelfLayout stored = BookshelfLayout::modern;
  try {
    const std::optional<QString> text = co_await dataSource->read();
    if (text) stored = bookshelfLayoutFromStored(*text);
  } catch (const std::exception& e) {
    qWarning().noquote() << "bookshelf layout could not be read:" << e.what();
  } catch (...) {
    qWarning("bookshelf layout could not be read");
  }
  const BookshelfLayout active = customizationAvailable ? stored : BookshelfLayout::modern;
  co_return std::make_shared<BookshelfLayoutRepositoryImpl>(std::move(dataSource), active, customizationAvailable,
                                                            stored);
}

BookshelfLayoutRepositoryImpl::BookshelfLayoutRepositoryImpl(std::shared_ptr<BookshelfLayoutLocalDataSource> dataSource,
                                                             BookshelfLayout activeLayout, bool customizationAvailable,
                                                             BookshelfLayout savedLayout)
    : dataSource_(std::move(dataSource)),
      activeLayout_(activeLayout),
      customizationAvailable_(customizationAvailable),
      savedLayout_(savedLayout) {}

QCoro::Task<void> BookshelfLayoutRepositoryImpl::saveLayout(BookshelfLayout layout) {
  if (!customizationAvailable_) throw std::logic_error(kUnavailableMessage);
  const bool written = co_await dataSource_->write(bookshelfLayoutName(layout));
  if (!written) throw std::logic_error(kSaveFailedMessage);
  savedLayout_ = layout;
}

}  // namespace lk
