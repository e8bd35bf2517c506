#include "app/routes/page_closer.h"

namespace lk {

PageCloser::PageCloser(Router* router, QObject* page) : QObject(page), router_(router), page_(page) {}

PageCloser* PageCloser::attach(Router* router, QObject* page) {
  auto* closer = new PageCloser(router, page);
  page->setProperty("closer", QVariant::fromValue(closer));
  return closer;
}

void PageCloser::close(const QVariant& result) {
  if (router_ && page_) router_->popPage(page_, result);
}

}  // namespace lk
