#include "features/bookshelf/presentation/pages/bookshelf_home_first_covers.h"

#include "app/first_frame.h"
#include "core/utils/process_memory.h"
#include "features/bookshelf/presentation/bloc/bookshelf_home_bloc.h"

#include <QUrl>

#include <cstdio>

namespace lk {

namespace {

constexpr int kFirstCoversImageNull = 0;
constexpr int kFirstCoversImageLoading = 2;

void firstCoversCount(QQuickItem* item, const QString& name, const QRectF& area,
                      BookshelfHomeFirstCovers::CoverCount& count) {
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
        const bool pending = status == kFirstCoversImageLoading ||
                             (status == kFirstCoversImageNull && (!child->property("source").toUrl().isEmpty() ||
                                                                  child->property("hasUsableUrl").toBool()));
        if (pending) ++count.loading;
      }
    }
    if (child->isVisible()) firstCoversCount(child, name, area, count);
  }
}

BookshelfHomeFirstCovers::CoverCount firstCoversInWindow(QQuickItem* page) {
  const QQuickWindow* window = page->window();
  return BookshelfHomeFirstCovers::countCovers(page, QStringLiteral("previewCardCover"),
                                               QRectF(0, 0, window->width(), window->height()));
}

}  // namespace

void BookshelfHomeFirstCovers::watch(QQuickItem* page, BookshelfHomeBloc* bloc) {
  if (page == nullptr || bloc == nullptr) return;
  const bool holding = !FirstFrame::instance().settled();
  const bool tracing = qEnvironmentVariableIsSet("TAVIKORA_TRACE_FIRST_FRAME");
  if (!holding && !tracing) return;
  new BookshelfHomeFirstCovers(page, bloc, holding, tracing);
}

BookshelfHomeFirstCovers::BookshelfHomeFirstCovers(QQuickItem* page, BookshelfHomeBloc* bloc, bool holding,
                                                   bool tracing)
    : QObject(page), page_(page), bloc_(bloc), holding_(holding), tracing_(tracing) {
  if (holding_) FirstFrame::instance().hold(this);
  connect(page, &QQuickItem::windowChanged, this, &BookshelfHomeFirstCovers::watchWindow);
  watchWindow(page->window());
}

BookshelfHomeFirstCovers::CoverCount BookshelfHomeFirstCovers::countCovers(QQuickItem* root, const QString& objectName,
                                                                           const QRectF& area) {
  CoverCount count;
  if (root != nullptr) firstCoversCount(root, objectName, area, count);
  return count;
}

bool BookshelfHomeFirstCovers::coversShown(QQuickItem* page, const BookshelfHomeBloc* bloc) {
  if (page == nullptr || bloc == nullptr || page->window() == nullptr) return false;
  if (!bloc->hasConfig() || bloc->isBusy()) return false;
  const CoverCount count = firstCoversInWindow(page);
  return count.inside > 0 && count.loading == 0;
}

bool BookshelfHomeFirstCovers::firstContentShown(QQuickItem* page, const BookshelfHomeBloc* bloc) {
  if (page == nullptr || bloc == nullptr || page->window() == nullptr) return false;
  if (bloc->isBusy() || !(bloc->hasConfig() || bloc->hasConfigError())) return false;
  return firstCoversInWindow(page).loading == 0;
}

void BookshelfHomeFirstCovers::watchWindow(QQuickWindow* window) {
  if (window_) disconnect(window_, nullptr, this, nullptr);
  window_ = window;
  if (!window || (!holding_ && !tracing_)) return;
  // Judged before the scene is handed to the renderer, acted on once that
  // frame is on screen.
  connect(window, &QQuickWindow::afterAnimating, this, [this] {
    if (tracing_ && !coversBeforeSync_) coversBeforeSync_ = coversShown(page_, bloc_);
    if (holding_ && !contentBeforeSync_) contentBeforeSync_ = firstContentShown(page_, bloc_);
  });
  connect(window, &QQuickWindow::frameSwapped, this, &BookshelfHomeFirstCovers::frameShown, Qt::QueuedConnection);
}

void BookshelfHomeFirstCovers::frameShown() {
  if (tracing_ && coversBeforeSync_) {
    tracing_ = false;
    std::fprintf(stderr, "tavikora_reader: bookshelf home covers shown; peak-rss-kb=%ld\n", peakResidentMemoryKb());
    std::fflush(stderr);
  }
  if (holding_ && contentBeforeSync_) {
    holding_ = false;
    FirstFrame::instance().release(this);
  }
  if (!holding_ && !tracing_ && window_) disconnect(window_, nullptr, this, nullptr);
}

}  // namespace lk
