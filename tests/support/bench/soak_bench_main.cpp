// tavikora_soak_bench: whether the app's resident memory levels off in long
// use. The real root view in a window (run it on a display: the script starts
// Xvfb) against the sample service, with null audio output, goes through the
// same cycle again and again for the given time: each tab of the bar, a book
// (open, two pages on, back), a song album in the audio player (open, play a
// few seconds, back, pause from the mini player; opened again while paused,
// it is played from its page) and the search page (open, search, back).
// After each cycle the event loop runs for a while, then the
// current resident set (VmRSS) is read: what the process really holds, with no
// cache cleared for the measurement. Prints the figure after cycle 3 (caches
// that fill up and stay bounded are full by then) and at the end, and the
// growth between them. Used by scripts/bench.
//   --base-url U   the API base address (the sample service's)
//   --minutes M    how long to cycle (default 15); at least 4 cycles run
//   --steps S      the steps of a cycle, comma-separated, of tabs, book, audio
//                  and search (default all four), to find which one keeps memory
// After each step it also says on stderr where the memory is: resident set
// (anonymous and file-backed, from smaps_rollup), what the allocator has handed
// out and what it holds freed, and the decoded-image cache.
// With LK_SOAK_OBJECTS=1 it also says, after each cycle from the third on,
// which kinds of QObject grew in number since cycle 2 (to find what is kept).
// With LK_SOAK_EXIT=1 it exits right after the figure, tearing nothing down, so
// that a heap profiler sees everything still held as never freed.
#include "app/main_scaffold/main_scaffold_state.h"
#include "app/routes/app_router.h"
#include "core/utils/process_memory.h"
#include "core/utils/resource_navigator.h"
#include "features/media_player/presentation/bloc/music_player_bloc.h"
#include "features/reading/presentation/pages/reading_page_state.h"
#include "features/reading/presentation/reading_params.h"
#include "features/search/presentation/bloc/search_bloc.h"
#include "features/search/presentation/search_params.h"
#include "lanternkit.h"
#include "platform/host/allocator.h"
#include "platform/image/decoded_image_cache.h"
#include "tests/support/api_clients.h"
#include "tests/support/bench/bench_loop.h"
#include "tests/support/bench/bench_root_view.h"
#include "tests/support/test_credentials.h"

#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_set>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// Qt's hooks for tools that follow object lives (QtCore exports the table).
extern quintptr Q_CORE_EXPORT qtHookData[];

namespace {

// Every QObject alive, by the hooks Qt calls as one is made and destroyed.
// Objects are made on other threads too.
std::mutex& soakObjectsLock() {
  static std::mutex lock;
  return lock;
}
std::unordered_set<QObject*>& soakLiveObjects() {
  static std::unordered_set<QObject*> live;
  return live;
}

void soakFollowObjects() {
  constexpr int kAddQObject = 3;
  constexpr int kRemoveQObject = 4;
  using Hook = void (*)(QObject*);
  qtHookData[kAddQObject] = reinterpret_cast<quintptr>(static_cast<Hook>([](QObject* o) {
    const std::lock_guard<std::mutex> hold(soakObjectsLock());
    soakLiveObjects().insert(o);
  }));
  qtHookData[kRemoveQObject] = reinterpret_cast<quintptr>(static_cast<Hook>([](QObject* o) {
    const std::lock_guard<std::mutex> hold(soakObjectsLock());
    soakLiveObjects().erase(o);
  }));
}

std::map<QString, int> soakObjectCounts() {
  std::map<QString, int> counts;
  const std::lock_guard<std::mutex> hold(soakObjectsLock());
  for (QObject* o : soakLiveObjects()) ++counts[QString::fromLatin1(o->metaObject()->className())];
  return counts;
}

// A field of /proc/self/smaps_rollup in KiB (-1 when missing).
long smapsRollupKb(const QByteArray& rollup, const char* field) {
  const QByteArray key = QByteArray(field) + ':';
  const qsizetype at = rollup.indexOf('\n' + key);
  if (at < 0) return -1;
  return rollup.mid(at + 1 + key.size(), 32).trimmed().split(' ').value(0).toLong();
}

// Where the memory is after a step, on stderr.
void soakReportStep(int cycle, const char* step) {
  QFile rollupFile(QStringLiteral("/proc/self/smaps_rollup"));
  const QByteArray rollup = rollupFile.open(QIODevice::ReadOnly) ? rollupFile.readAll() : QByteArray();
  const long anon = smapsRollupKb(rollup, "Anonymous");
  const long rss = smapsRollupKb(rollup, "Rss");
  long inUse = -1, heldFree = -1, mapped = -1;
#if defined(__GLIBC__)
  const struct mallinfo2 info = mallinfo2();
  inUse = long((info.uordblks + info.hblkhd) / 1024);
  heldFree = long(info.fordblks / 1024);
  mapped = long(info.hblkhd / 1024);
#endif
  std::fprintf(stderr,
               "soak: cycle %d after %s: rss %ld KiB (anon %ld, file %ld), malloc in use %ld KiB (mmapped %ld), "
               "held free %ld KiB, decoded images %lld KiB\n",
               cycle, step, rss, anon, rss >= 0 && anon >= 0 ? rss - anon : -1, inUse, mapped, heldFree,
               static_cast<long long>(lk::DecodedImageCache::instance().sizeBytes() / 1024));
}

// Drives the mounted root view the way a user does, step by step; each step
// says on stderr what did not happen when it fails.
class SoakDriver {
 public:
  explicit SoakDriver(QQuickWindow& window) : window_(window) {}

  bool tabs() {
    lk::MainScaffoldState* scaffold = this->scaffold();
    if (!scaffold) return fail("the home page has no scaffold");
    for (const QString& tab : scaffold->tabNames()) {
      // What a tap on the tab's item in the bar does.
      scaffold->selectTab(tab);
      if (!wait([&] { return scaffold->currentTabName() == tab; }, 10000)) return fail("the tab did not open: " + tab);
      pause(1500);
    }
    return true;
  }

  bool book() {
    lk::ReadingParams params;
    params.bookId = 1001;
    auto opened = router().push(QStringLiteral("/reading"), QVariant::fromValue(params));
    if (!wait([&] { return readingPageAt(0); }, 60000)) return fail("the book did not show its first page");
    for (int page = 1; page <= 2; ++page) {
      pause(1000);
      reading()->turnDesktopPage(1);
      if (!wait([&] { return readingPageAt(page); }, 20000)) return fail("the book did not turn a page");
    }
    pause(1000);
    return back();
  }

  bool audio() {
    QObject* home = router().stack().front()->view.data();
    lk::MusicPlayerBloc& player = lk::Lanternkit::current()->musicPlayerBloc();
    // From the second cycle on the album is still open, paused from the mini
    // player: opening it again shows it as it is, and the child presses play.
    const bool reopening = player.hasPlayingState() && player.playlistName() == QLatin1String("Nursery Rhymes");
    auto opened = lk::ResourceNavigator::navigateToResource(home, std::nullopt, 401, QStringLiteral("song_album"),
                                                            QStringLiteral("Nursery Rhymes"));
    if (!wait([&] { return router().currentLocation().startsWith(QStringLiteral("/audio-player")); }, 20000))
      return fail("the audio player did not open");
    if (reopening) {
      settle();
      if (!player.isPlaying()) player.play();
    }
    if (!wait([&] { return player.isPlaying() && player.positionMs() > 0; }, 20000))
      return fail("the album did not play");
    pause(4000);
    if (!back()) return false;
    player.pause();
    if (!wait([&] { return !player.isPlaying(); }, 10000)) return fail("the player did not pause");
    return true;
  }

  bool search() {
    auto opened = router().push(QStringLiteral("/search"), QVariant::fromValue(lk::SearchParams::global()));
    if (!wait([&] { return find(QStringLiteral("searchField")) && find(QStringLiteral("searchBarButton")); }, 20000))
      return fail("the search page did not open");
    settle();
    // What the search button does with the field's text.
    find(QStringLiteral("searchField"))->setProperty("text", QStringLiteral("绘本"));
    QMetaObject::invokeMethod(find(QStringLiteral("searchPage")), "search", Q_ARG(QVariant, QStringLiteral("绘本")));
    if (!wait(
            [&] {
              QQuickItem* results = find(QStringLiteral("searchResultPage"));
              auto* bloc = results ? results->property("bloc").value<lk::SearchBloc*>() : nullptr;
              return bloc && bloc->stateKind() == QStringLiteral("loaded");
            },
            20000))
      return fail("the search showed no results");
    pause(1500);
    while (router().stack().size() > 1)
      if (!back()) return false;
    return true;
  }

 private:
  static lk::Router& router() { return lk::AppRouter::router(); }
  lk::MainScaffoldState* scaffold() {
    QObject* home = router().stack().empty() ? nullptr : router().stack().front()->view.data();
    return home ? home->property("scaffold").value<lk::MainScaffoldState*>() : nullptr;
  }
  lk::ReadingPageState* reading() {
    QObject* top = router().stack().size() < 2 ? nullptr : router().stack().back()->view.data();
    return top ? top->property("pageState").value<lk::ReadingPageState*>() : nullptr;
  }
  // The book shows page `index` with its picture.
  bool readingPageAt(int index) {
    lk::ReadingPageState* state = reading();
    if (!state || state->view().value(QStringLiteral("kind")) != QStringLiteral("loaded") ||
        state->view().value(QStringLiteral("currentPageIndex")).toInt() != index)
      return false;
    QQuickItem* page = find(QStringLiteral("reading-page-item-%1").arg(index));
    if (!page) return false;
    for (QQuickItem* region : page->findChildren<QQuickItem*>())
      if (region->objectName() == QLatin1String("reading-image-region")) return region->property("ready").toBool();
    return false;
  }
  // Back from the top page, as the window's back key does.
  bool back() {
    const size_t depth = router().stack().size();
    router().pop();
    if (!wait([&] { return router().stack().size() < depth; }, 10000)) return fail("the page did not close");
    settle();
    return true;
  }
  // The visible item of that name in the item tree.
  QQuickItem* find(const QString& name, QQuickItem* from = nullptr) {
    for (QQuickItem* child : (from ? from : window_.contentItem())->childItems()) {
      if (!child->isVisible()) continue;
      if (child->objectName() == name) return child;
      if (QQuickItem* found = find(name, child)) return found;
    }
    return nullptr;
  }
  static bool wait(const std::function<bool()>& done, int ms) { return lk::bench::waitUntil(done, ms, 10); }
  static void pause(int ms) {
    lk::bench::waitUntil([] { return false; }, ms, 10);
  }
  // Lets a page's transition end and its leftovers go.
  static void settle() { pause(800); }
  static bool fail(const QString& what) {
    std::fprintf(stderr, "soak: %s\n", qPrintable(what));
    return false;
  }

  QQuickWindow& window_;
};

}  // namespace

int main(int argc, char** argv) {
  // As the program does.
  lk::configureAllocator();
  const bool followObjects = qEnvironmentVariableIntValue("LK_SOAK_OBJECTS") == 1;
  if (followObjects) soakFollowObjects();
  QtWebEngineQuick::initialize();
  QGuiApplication app(argc, argv);
  QCommandLineParser parser;
  parser.addOption({QStringLiteral("base-url"), QStringLiteral("API base address."), QStringLiteral("U")});
  parser.addOption(
      {QStringLiteral("minutes"), QStringLiteral("How long to cycle."), QStringLiteral("M"), QStringLiteral("15")});
  parser.addOption({QStringLiteral("steps"), QStringLiteral("The steps of a cycle."), QStringLiteral("S"),
                    QStringLiteral("tabs,book,audio,search")});
  parser.process(app);
  const QStringList steps = parser.value(QStringLiteral("steps")).split(QLatin1Char(','));
  if (!parser.isSet(QStringLiteral("base-url"))) {
    std::fprintf(stderr, "--base-url is required\n");
    return 2;
  }
  const double minutes = parser.value(QStringLiteral("minutes")).toDouble();
  qputenv("LK_MPV_AUDIO_OUTPUT", "null");
  lk::bench::BenchSession session(parser.value(QStringLiteral("base-url")));
  // The one-time guides were seen in an earlier session.
  session.credentials().preferences().setBool(QStringLiteral("reading_controls_guide_completed_v1"), true);
  session.credentials().preferences().setBool(QStringLiteral("search_category_guide_completed_v1"), true);

  QQmlEngine engine;
  QQuickWindow window;
  if (!lk::bench::startRootView(engine, window)) {
    std::fprintf(stderr, "soak: the root view did not start\n");
    return 1;
  }
  const QString failureShot = qEnvironmentVariable("LK_SOAK_FAILURE_SHOT");
  window.show();
  lk::bench::waitUntil([] { return false; }, 3000, 10);

  SoakDriver driver(window);
  QElapsedTimer clock;
  clock.start();
  const qint64 runMs = qint64(minutes * 60000);
  long afterThird = -1;
  long last = -1;
  int cycles = 0;
  std::map<QString, int> objectsAfterSecond;
  while (cycles < 4 || clock.elapsed() < runMs) {
    const auto run = [&](const char* step, bool (SoakDriver::*how)()) {
      if (!steps.contains(QLatin1String(step))) return true;
      if (!(driver.*how)()) return false;
      soakReportStep(cycles + 1, step);
      return true;
    };
    if (!run("tabs", &SoakDriver::tabs) || !run("book", &SoakDriver::book) || !run("audio", &SoakDriver::audio) ||
        !run("search", &SoakDriver::search)) {
      std::fprintf(stderr, "soak: cycle %d failed\n", cycles + 1);
      if (!failureShot.isEmpty()) window.grabWindow().save(failureShot);
      return 1;
    }
    ++cycles;
    lk::bench::waitUntil([] { return false; }, 2000, 10);
    last = lk::residentMemoryKb();
    if (cycles == 3) afterThird = last;
    if (followObjects && cycles == 2) objectsAfterSecond = soakObjectCounts();
    if (followObjects && cycles >= 3) {
      for (const auto& [kind, count] : soakObjectCounts()) {
        const int before = objectsAfterSecond.count(kind) ? objectsAfterSecond.at(kind) : 0;
        if (count > before) std::fprintf(stderr, "soak: %s %d -> %d\n", qPrintable(kind), before, count);
      }
    }
    std::fprintf(stderr, "soak: cycle %d at %llds: %ld KiB\n", cycles, static_cast<long long>(clock.elapsed() / 1000),
                 last);
  }
  const double growth = afterThird > 0 ? 100.0 * double(last - afterThird) / double(afterThird) : 0.0;
  std::printf("soak: %d cycles, resident memory after cycle 3: %ld MiB, at the end: %ld MiB, growth %.1f %%\n", cycles,
              afterThird / 1024, last / 1024, growth);
  std::fflush(stdout);
  if (qEnvironmentVariableIntValue("LK_SOAK_EXIT") == 1) std::exit(0);
  // Items before the engine; a panel shown above a page dies with its page.
  QList<QPointer<QQuickItem>> roots;
  for (QQuickItem* child : window.contentItem()->childItems()) roots.append(child);
  for (const QPointer<QQuickItem>& child : roots) delete child.data();
  return 0;
}
