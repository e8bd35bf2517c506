#pragma once
// The search pages' builders: "/search" (SearchPage with the extra as its
// optional SearchParams), "/search-result" (SearchResultPage with the query's
// "keyword" and the extra), and the result page the entry page pushes as a
// plain page, outside the route table.
#include "platform/router/router.h"

#include <QString>
#include <QVariant>

namespace lk {

class SearchResultPageRoute {
 public:
  static PageSpec searchPage(const QVariant& searchParams);
  static PageSpec resultPage(const QString& keyword, const QVariant& searchParams, bool embedded);
  // Pushes a result page on the router; completes when it closes.
  static QCoro::Task<QVariant> push(Router& router, const QString& keyword, const QVariant& searchParams);
};

}  // namespace lk
