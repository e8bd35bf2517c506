#include "features/my_bookshelf/data/repositories/my_bookshelf_repository_impl.h"

#include "features/bookshelf/data/session_answer_guard.h"
#include "features/bookshelf/domain/exceptions/format_exception.h"

namespace lk {

QCoro::Task<std::pair<std::vector<Book>, bool>> MyBookshelfRepositoryImpl::getList(int page, int pageSize) {
  const SessionAnswerGuard session;
  const auto response = co_await api_.getList(page, pageSize);
  session.ensureCurrent();
  if (!response.success) throw AppException(response.msg);
  if (!response.result) throw FormatException(QStringLiteral("书架列表响应缺少数据"));

  std::vector<Book> books;
  books.reserve(response.result->content.size());
  for (const auto& item : response.result->content) books.push_back(item.toEntity());
  co_return std::pair{std::move(books), response.result->hasMore};
}

QCoro::Task<void> MyBookshelfRepositoryImpl::addToBookshelf(QString resourceType, qint64 resourceId) {
  const SessionAnswerGuard session;
  const auto response = co_await api_.addToBookshelf(std::move(resourceType), resourceId);
  session.ensureCurrent();
  if (!response.success) throw AppException(response.msg);
}

QCoro::Task<void> MyBookshelfRepositoryImpl::removeFromBookshelf(QString resourceType, qint64 resourceId) {
  const SessionAnswerGuard session;
  const auto response = co_await api_.removeFromBookshelf(std::move(resourceType), resourceId);
  session.ensureCurrent();
  if (!response.success) throw AppException(response.msg);
}

QCoro::Task<bool> MyBookshelfRepositoryImpl::checkInBookshelf(QString resourceType, qint64 resourceId) {
  const SessionAnswerGuard session;
  const auto response = co_await api_.checkInBookshelf(std::move(resourceType), resourceId);
  session.ensureCurrent();
  if (!response.success || !response.result) throw AppException(response.msg);
  co_return *response.result;
}

}  // namespace lk
