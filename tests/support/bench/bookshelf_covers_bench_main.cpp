// tavikora_bookshelf_covers_bench: the peak resident memory of the app after
// a list of 300 covers was scrolled to its end and back. The real root view in
// a window (run it on a display: the script starts Xvfb) opens the sample
// service's Level D group (300 picture books, paged in as the list scrolls),
// waits at every step until the covers in view have loaded, then scrolls back
// to the top. Prints the peak resident memory then beside the peak before the
// first scroll (the first screen of covers shown) and their ratio, and how many
// covers the list held. Used by scripts/bench.
//   --base-url U   the API base address (the sample service's)
#include "app/routes/app_router.h"
#include "core/utils/memory_helper.h"
#include "core/utils/process_memory.h"
#include "features/bookshelf/presentation/pages/album_detail_page_state.h"
#include "features/bookshelf/presentation/pages/album_detail_params.h"
#include "features/bookshelf/presentation/pages/bookshelf_home_first_covers.h"
#include "platform/image/decoded_image_cache.h"
#include "tests/support/api_clients.h"
#include "tests/support/bench/bench_root_view.h"
#include "tests/support/test_credentials.h"

#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <QCommandLineParser>
#include <QCoroTask>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int kCoversBenchBooks = 300;

// A layout store in memory: the modern layout.
QQuickItem* coversBenchFind(QQuickItem* from, const QString& name) {
  for (QQuickItem* child : from->childItems()) {
    if (child->objectName() == name && child->isVisible()) return child;
    if (QQuickItem* found = coversBenchFind(child, name)) return found;
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  QtWebEngineQuick::initialize();
  QGuiApplication app(argc, argv);
  QCommandLineParser parser;
  parser.addOption({QStringLiteral("base-url"), QStringLiteral("API base address."), QStringLiteral("U")});
  parser.process(app);
  if (!parser.isSet(QStringLiteral("base-url"))) {
    std::fprintf(stderr, "--base-url is required\n");
    return 2;
  }
  lk::bench::BenchSession session(parser.value(QStringLiteral("base-url")));

  // Sized as the app's start-up sizes it (the root view alone leaves the defaults).
  lk::DecodedImageCache::instance().setMaximumSizeBytes(
      QCoro::waitFor(lk::MemoryHelper::getRecommendedImageCacheSizeBytes()));
  lk::DecodedImageCache::instance().setMaximumCount(QCoro::waitFor(lk::MemoryHelper::getRecommendedImageCacheCount()));

  QQmlEngine engine;
  QQuickWindow window;
  if (!lk::bench::startRootView(engine, window)) {
    std::fprintf(stderr, "bench: the root view did not start\n");
    return 1;
  }
  window.show();

  lk::AppRouter::router().push(
      QStringLiteral("/album-detail"),
      QVariant::fromValue(lk::AlbumDetailParams{QStringLiteral("305"), QStringLiteral("picture_book_group"),
                                                QStringLiteral("分级阅读 Level D"), std::nullopt}));
  lk::AlbumDetailPageState* album = nullptr;
  QQuickItem* page = nullptr;
  const bool opened = QTest::qWaitFor(
      [&] {
        // The page under whatever the home put above it (the sample's notice).
        page = nullptr;
        album = nullptr;
        for (const auto& entry : lk::AppRouter::router().stack()) {
          auto* view = qobject_cast<QQuickItem*>(entry->view.data());
          auto* state = view ? view->property("pageState").value<lk::AlbumDetailPageState*>() : nullptr;
          if (state) {
            page = view;
            album = state;
          }
        }
        return album && album->bloc() && album->bloc()->booksView() == QLatin1String("books");
      },
      60000);
  QQuickItem* list = opened ? coversBenchFind(window.contentItem(), QStringLiteral("albumDetailList")) : nullptr;
  if (!list) {
    std::fprintf(stderr, "bench: the Level D group did not open (books view \"%s\")\n",
                 album && album->bloc() ? qPrintable(album->bloc()->booksView()) : "no page");
    return 1;
  }
  const QRectF shown(0, 0, window.width(), window.height());
  auto coversSettled = [&] {
    return lk::BookshelfHomeFirstCovers::countCovers(page, QStringLiteral("bookCardCover"), shown).loading == 0;
  };
  if (!QTest::qWaitFor(coversSettled, 20000)) {
    std::fprintf(stderr, "bench: covers did not load within 20 s\n");
    return 1;
  }
  // The rows prepared below the view load their covers too.
  QTest::qWait(1000);
  const long beforeKb = lk::peakResidentMemoryKb();
  // Down a screen at a time until every book is in and the end is reached.
  int seen = 0;
  for (int step = 0; step < 400; ++step) {
    if (!QTest::qWaitFor(coversSettled, 20000)) {
      std::fprintf(stderr, "bench: covers did not load within 20 s\n");
      return 1;
    }
    const qreal end = std::max<qreal>(0, list->property("contentHeight").toReal() - list->height());
    const qreal y = list->property("contentY").toReal();
    seen = album->bloc()->books()->count();
    if (y >= end - 1 && !album->bloc()->hasMore() && seen >= kCoversBenchBooks) break;
    list->setProperty("contentY", std::min(end, y + list->height() * 0.8));
    QTest::qWait(30);
  }
  // And back up.
  while (list->property("contentY").toReal() > 0) {
    const qreal y = list->property("contentY").toReal();
    list->setProperty("contentY", std::max<qreal>(0, y - list->height() * 0.8));
    if (!QTest::qWaitFor(coversSettled, 20000)) {
      std::fprintf(stderr, "bench: covers did not load within 20 s\n");
      return 1;
    }
  }
  if (seen < kCoversBenchBooks) {
    std::fprintf(stderr, "bench: the list held %d books, not %d\n", seen, kCoversBenchBooks);
    return 1;
  }
  const long afterKb = lk::peakResidentMemoryKb();
  std::printf(
      "bookshelf covers: peak resident memory after scrolling %d covers to the end and back: %ld MiB, "
      "before scrolling: %ld MiB, ratio %.2f\n",
      kCoversBenchBooks, afterKb / 1024, beforeKb / 1024, beforeKb > 0 ? double(afterKb) / double(beforeKb) : 0.0);
  std::printf("bookshelf covers: the list held %d books\n", seen);
  std::fflush(stdout);
  // Items before the engine; a panel shown above a page dies with its page.
  QList<QPointer<QQuickItem>> roots;
  for (QQuickItem* child : window.contentItem()->childItems()) roots.append(child);
  for (const QPointer<QQuickItem>& child : roots) delete child.data();
  return 0;
}
