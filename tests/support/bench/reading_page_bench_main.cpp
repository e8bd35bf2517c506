// tavikora_reading_page_bench: the reader page on the real root view in a
// window (run under Xvfb by scripts/bench). With the 20-page sample book's
// files already cached, the time from pushing "/reading" until the frame
// that shows its first page's picture (median of 10 visits; the home's
// start-up notice closed first, as a user must), and from a page
// turn until the frame that shows the next page settled (median of 10
// turns). Null audio output.
//   --base-url U   the API base address (the sample service's)
//   --runs N       visits and turns (default 10)
#include "tests/support/bench/bench_loop.h"
#include "app/routes/app_router.h"
#include "features/reading/presentation/pages/reading_page_state.h"
#include "features/reading/presentation/reading_params.h"
#include "tests/support/bench/bench_root_view.h"
#include "platform/storage/key_value_store.h"
#include "tests/support/api_clients.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

lk::ReadingPageState* readingBenchState() {
  const auto& stack = lk::AppRouter::router().stack();
  if (stack.size() < 2 || !stack.back()->view) return nullptr;
  return stack.back()->view->property("pageState").value<lk::ReadingPageState*>();
}

// The picture of page `index` is on screen (its image is decoded and shown).
bool readingBenchPictureReady(QQuickWindow& window, int index) {
  const QString name = QStringLiteral("reading-page-item-%1").arg(index);
  QQuickItem* page = window.contentItem()->findChild<QQuickItem*>(name);
  if (!page) {
    std::function<QQuickItem*(QQuickItem*)> search = [&](QQuickItem* from) -> QQuickItem* {
      for (QQuickItem* child : from->childItems()) {
        if (child->objectName() == name) return child;
        if (QQuickItem* found = search(child)) return found;
      }
      return nullptr;
    };
    page = search(window.contentItem());
  }
  if (!page) return false;
  for (QQuickItem* region : page->findChildren<QQuickItem*>()) {
    if (region->objectName() == QLatin1String("reading-image-region"))
      return region->property("ready").toBool();
  }
  return false;
}

// Waits for the next frame the window swaps.
bool readingBenchNextFrame(QQuickWindow& window) {
  bool swapped = false;
  const auto connection = QObject::connect(&window, &QQuickWindow::frameSwapped, [&] { swapped = true; });
  window.update();
  const bool ok = lk::bench::waitUntil([&] { return swapped; }, 5000);
  QObject::disconnect(connection);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const auto args = lk::bench::serviceBenchArgs(app, 10, QStringLiteral("Visits and turns."));
  if (!args) return 2;
  QTemporaryDir data;
  qputenv("TAVIKORA_DATA_DIR", data.path().toUtf8());
  qputenv("LK_MPV_AUDIO_OUTPUT", "null");
  lk::test::installApiClients(args->baseUrl);
  lk::KeyValueStore::shared().setBool(QStringLiteral("reading_controls_guide_completed_v1"), true);
  const int runs = args->runs;

  QQmlEngine engine;
  QQuickWindow window;
  if (!lk::bench::startRootView(engine, window, lk::BookshelfLayout::classic)) return 1;
  window.show();
  lk::bench::waitUntil([] { return false; }, 1500);
  if (!lk::bench::closeStartUpDialogs()) {
    std::fprintf(stderr, "reading page bench: a dialog over the home did not close\n");
    return 1;
  }

  lk::ReadingParams params;
  params.bookId = 1001;
  std::vector<qint64> opens;
  std::vector<qint64> turns;
  for (int run = -1; run < runs; ++run) {  // run -1 caches the book's files
    QElapsedTimer timer;
    timer.start();
    lk::AppRouter::router().push(QStringLiteral("/reading"), QVariant::fromValue(params));
    const bool shown = lk::bench::waitUntil(
        [&] {
          lk::ReadingPageState* state = readingBenchState();
          return state && !state->view().value(QStringLiteral("isLoadingResources"), true).toBool() &&
                 state->view().value(QStringLiteral("kind")) == QStringLiteral("loaded") &&
                 readingBenchPictureReady(window, 0);
        },
        60000);
    if (!shown || !readingBenchNextFrame(window)) {
      std::fprintf(stderr, "reading page bench: the first page did not show\n");
      return 1;
    }
    const qint64 open = timer.elapsed();
    if (run >= 0) {
      opens.push_back(open);
      lk::ReadingPageState* state = readingBenchState();
      const int from = state->view().value(QStringLiteral("currentPageIndex")).toInt();
      lk::bench::waitUntil([] { return false; }, 300);
      QElapsedTimer turn;
      turn.start();
      state->turnDesktopPage(1);
      const bool turned = lk::bench::waitUntil(
          [&] {
            lk::ReadingPageState* now = readingBenchState();
            return now && now->view().value(QStringLiteral("currentPageIndex")).toInt() == from + 1 &&
                   readingBenchPictureReady(window, from + 1);
          },
          10000);
      // The turn animates for 250 ms: the next page has settled when the pager stops.
      lk::bench::waitUntil([] { return false; }, 0);
      if (!turned || !readingBenchNextFrame(window)) {
        std::fprintf(stderr, "reading page bench: the page did not turn\n");
        return 1;
      }
      turns.push_back(turn.elapsed());
    }
    lk::AppRouter::router().pop();
    lk::bench::waitUntil([] { return false; }, 600);
  }
  std::printf("reading page, route push to the first page's frame (cached 20-page book): %lld ms\n",
              static_cast<long long>(lk::bench::median(opens)));
  std::printf("reading page, page turn to the next page's frame: %lld ms\n",
              static_cast<long long>(lk::bench::median(turns)));
  return 0;
}
