#pragma once
// The signed-in user's own shelf on the service. Refused answers throw
// AppException with the service's `msg` unchanged (no prefix); an answer of an
// older sign-in session throws BookshelfSessionChangedException; an answer that
// does not read throws JsonReadError; transport errors and the interceptors'
// refusals pass as HttpException. Nothing is retried or cached.
#include <QCoroTask>
#include <QString>
#include <utility>
#include <vector>

#include "features/bookshelf/domain/entities/book.h"

namespace lk {

class MyBookshelfRepository {
 public:
  virtual ~MyBookshelfRepository() = default;

  // One page (from 1) of the shelf: its books and whether more pages follow.
  // A successful answer without `result` throws FormatException "书架列表响应缺少数据".
  virtual QCoro::Task<std::pair<std::vector<Book>, bool>> getList(int page, int pageSize) = 0;
  virtual QCoro::Task<void> addToBookshelf(QString resourceType, qint64 resourceId) = 0;
  virtual QCoro::Task<void> removeFromBookshelf(QString resourceType, qint64 resourceId) = 0;
  // True when the resource is on the shelf.
  virtual QCoro::Task<bool> checkInBookshelf(QString resourceType, qint64 resourceId) = 0;
};

}  // namespace lk
