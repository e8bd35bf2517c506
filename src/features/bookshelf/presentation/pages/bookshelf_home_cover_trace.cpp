#include "features/bookshelf/presentation/pages/bookshelf_home_cover_trace.h"

#include "core/utils/process_memory.h"
#include "features/bookshelf/presentation/bloc/bookshelf_home_bloc.h"

#include <QUrl>

#include <cstdio>

namespace lk {

namespace {

constexpr int kCoverTraceImageNull = 0;
constexpr int kCoverTraceImageLoading = 2;

void coverTraceCount(QQuickItem* item, const QString& name, const QRectF& area,
                     BookshelfHomeCoverTrace::CoverCount& count) {
  for (QQuickItem* child : item->childItems()) {
    if (child->objectName() == name) {
      // A cover may show only once loaded; its box is what is on screen.
      QQuickItem* box = child->parentItem();
      const QRectF rect = child->mapRectToScene(QRectF(0, 0, child->width(), child->height()));
      if (box && box->isVisible() && rect.intersects(area)) {
        ++count.inside;
        // A card without a cover address has nothing to wait for; a NetworkImage
        // with one starts loading a turn after it is made (hasUsableUrl).
        const int status = child->property("status").toInt();
        const bool pending = status == kCoverTraceImageLoading ||
                             (status == kCoverTraceImageNull && (!child->property("source").toUrl().isEmpty() ||
                                                                 child->property("hasUsableUrl").toBool()));
        if (pending) ++count.loading;
      }
    }
    if (child->isVisible()) coverTraceCount(child, name, area, count);
  }
}

}  // namespace

void BookshelfHomeCoverTrace::attachIfTracing(QQuickItem* page, BookshelfHomeBloc* bloc) {
  if (page == nullptr || bloc == nullptr || !qEnvironmentVariableIsSet("TAVIKORA_TRACE_FIRST_FRAME")) return;
  new BookshelfHomeCoverTrace(page, bloc);
}

BookshelfHomeCoverTrace::BookshelfHomeCoverTrace(QQuickItem* page, BookshelfHomeBloc* bloc)
    : QObject(page), page_(page), bloc_(bloc) {
  connect(page, &QQuickItem::windowChanged, this, &BookshelfHomeCoverTrace::watch);
  watch(page->window());
}

BookshelfHomeCoverTrace::CoverCount BookshelfHomeCoverTrace::countCovers(QQuickItem* root, const QString& objectName,
                                                                         const QRectF& area) {
  CoverCount count;
  if (root != nullptr) coverTraceCount(root, objectName, area, count);
  return count;
}

bool BookshelfHomeCoverTrace::coversShown(QQuickItem* page, const BookshelfHomeBloc* bloc) {
  if (page == nullptr || bloc == nullptr || page->window() == nullptr) return false;
  if (!bloc->hasConfig() || bloc->isBusy()) return false;
  const QQuickWindow* window = page->window();
  const CoverCount count =
      countCovers(page, QStringLiteral("previewCardCover"), QRectF(0, 0, window->width(), window->height()));
  return count.inside > 0 && count.loading == 0;
}

void BookshelfHomeCoverTrace::watch(QQuickWindow* window) {
  if (window_) disconnect(window_, nullptr, this, nullptr);
  window_ = window;
  if (!window || done_) return;
  // Judged before the scene is handed to the renderer, printed once that
  // frame is on screen.
  connect(window, &QQuickWindow::afterAnimating, this, [this] {
    if (!shownBeforeSync_) shownBeforeSync_ = coversShown(page_, bloc_);
  });
  connect(
      window, &QQuickWindow::frameSwapped, this,
      [this] {
        if (!shownBeforeSync_ || done_) return;
        done_ = true;
        disconnect(window_, nullptr, this, nullptr);
        std::fprintf(stderr, "tavikora_reader: bookshelf home covers shown; peak-rss-kb=%ld\n",
                     peakResidentMemoryKb());
        std::fflush(stderr);
      },
      Qt::QueuedConnection);
}

}  // namespace lk
