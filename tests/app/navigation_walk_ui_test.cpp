// A randomized walk through the real root view over the fake service, as a
// family taps through the app: with a fixed seed it taps what the top route
// shows (cards, buttons, tabs, sheet and dialog actions, notices, guides),
// sometimes without waiting for the page to come to rest, presses Esc and
// goes back, and after every step checks that the router's stack and the
// stack on screen agree entry for entry, that back from a pushed page shows
// the page beneath within a bound, that the app is up and that nothing warned.
// scripts/walk runs a long walk: LK_WALK_SEED, LK_WALK_STEPS and
// LK_WALK_SECONDS choose it, LK_WALK_TRACE=1 prints every step.
#include "core/storage/token_storage_service.h"
#include "core/utils/link_navigator.h"
#include "shared/widgets/modal_route_item.h"
#include "tests/support/fake_service/sample/auth_sample.h"
#include "tests/support/fake_service/sample/popup_sample.h"
#include "tests/support/service_root_view_fixture.h"
#include "tests/support/test_credentials.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QMetaMethod>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

namespace lk {
namespace {

// Addresses the app hands to the system (browser, file manager) are only counted.
class WalkOutsideOpener : public QObject {
  Q_OBJECT
 public:
  int opened = 0;
  Q_INVOKABLE void open(const QUrl&) { ++opened; }
};

struct WalkCase {
  QSize size;
  quint32 seed = 0;
};

std::string walkCaseName(const ::testing::TestParamInfo<WalkCase>& info) {
  return std::to_string(info.param.size.width()) + "x" + std::to_string(info.param.size.height()) + "_seed" +
         std::to_string(info.param.seed);
}

// A tappable item of the top route and what the log calls it.
struct WalkTarget {
  QPointer<QQuickItem> item;
  QString label;
};

bool walkHasSignal(const QObject* object, const char* name) {
  const QMetaObject* meta = object->metaObject();
  for (int i = 0; i < meta->methodCount(); ++i) {
    const QMetaMethod method = meta->method(i);
    if (method.methodType() == QMetaMethod::Signal && method.name() == name) return true;
  }
  return false;
}

bool walkTappable(const QQuickItem* item) {
  if (walkHasSignal(item, "clicked") || walkHasSignal(item, "tapped")) return true;
  for (const QObject* child : item->children())
    if (child->inherits("QQuickTapHandler")) return true;
  return false;
}

class NavigationWalk : public test::ServiceRootViewFixture, public ::testing::WithParamInterface<WalkCase> {
 protected:
  void SetUp() override {
    ServiceRootViewFixture::SetUp();
    // One notice greets the start, as the sample program serves it.
    test::popup_sample::setNoticeServed(true);
    for (const char* scheme : {"http", "https", "file", "mailto"})
      QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &outside, "open");
    savedBrowser = NavigationTargets::shared().openInBrowser;
    NavigationTargets::shared().openInBrowser = [this](const QUrl& url) {
      outside.open(url);
      return true;
    };
  }
  void TearDown() override {
    ServiceRootViewFixture::TearDown();
    NavigationTargets::shared().openInBrowser = savedBrowser;
    for (const char* scheme : {"http", "https", "file", "mailto"})
      QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    test::popup_sample::setNoticeServed(false);
  }

  QQuickItem* pageStack() { return find(QStringLiteral("routerPageStack")); }
  QQuickItem* overlay() { return find(QStringLiteral("routerOverlay")); }
  static bool inOverlay(const RouteEntry& entry) {
    const RouteTransition t = entry.page.transition;
    return t == RouteTransition::Modal || t == RouteTransition::Dialog || t == RouteTransition::Sheet;
  }
  bool onWebPage() { return router().stack().back()->info.name == QLatin1String(LinkNavigator::kWebPageName); }
  // Overlay items on screen that are not playing their exit.
  QList<QQuickItem*> shownOverlays() {
    QList<QQuickItem*> shown;
    for (QQuickItem* child : overlay()->childItems()) {
      const auto* modal = qobject_cast<ModalRouteItem*>(child);
      if (!modal || !modal->dismissing()) shown.append(child);
    }
    return shown;
  }
  bool moving() {
    if (pageStack()->property("busy").toBool()) return true;
    for (QQuickItem* child : overlay()->childItems()) {
      const auto* modal = qobject_cast<ModalRouteItem*>(child);
      if (modal && modal->dismissing()) return true;
    }
    return false;
  }
  bool rest(int ms = 150) {
    QTest::qWait(ms);
    return QTest::qWaitFor([this] { return !moving(); }, 15000);
  }

  // The router's stack and the stack on screen, entry for entry; empty when they agree.
  QString disagreement() {
    const auto& stack = router().stack();
    if (stack.empty()) return QStringLiteral("the router's stack is empty");
    QList<QQuickItem*> pages;
    QList<QQuickItem*> overlays;
    for (const auto& entry : stack) {
      auto* view = qobject_cast<QQuickItem*>(entry->view.data());
      if (!view) return QStringLiteral("entry %1 (%2) has no view").arg(entry->info.id).arg(entry->info.location);
      (inOverlay(*entry) ? overlays : pages).append(view);
    }
    QQuickItem* shown = pageStack();
    const int depth = shown->property("depth").toInt();
    if (depth != pages.size()) return QStringLiteral("%1 pages on the router, %2 on screen").arg(pages.size()).arg(depth);
    for (int i = 0; i < depth; ++i) {
      QQuickItem* item = nullptr;
      QMetaObject::invokeMethod(shown, "get", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, i));
      if (item != pages[i]) return QStringLiteral("page %1 on screen is not the router's").arg(i);
    }
    if (shownOverlays() != overlays)
      return QStringLiteral("%1 dialogs or sheets on the router, %2 on screen").arg(overlays.size()).arg(shownOverlays().size());
    return {};
  }
  QString stackText() {
    QStringList entries;
    for (const auto& entry : router().stack())
      entries << QStringLiteral("%1%2").arg(entry->info.name.isEmpty() ? entry->info.location : entry->info.name,
                                            inOverlay(*entry) ? QStringLiteral("(overlay)") : QString());
    return entries.join(QStringLiteral(" > "));
  }

  // What the top route shows that a finger could tap, in the order of the item tree.
  std::vector<WalkTarget> targets() {
    std::vector<WalkTarget> found;
    QQuickItem* top = topPage();
    // The web engine's items cannot be inspected safely.
    if (top && !onWebPage()) collect(top, 1.0, found);
    return found;
  }
  void collect(QQuickItem* item, qreal opacity, std::vector<WalkTarget>& found) {
    if (!item->isVisible() || !item->isEnabled()) return;
    opacity *= item->opacity();
    if (opacity < 0.05) return;
    if (item->width() >= 4 && item->height() >= 4 && walkTappable(item)) {
      const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
      if (QRectF(0, 0, window->width(), window->height()).contains(centre)) found.push_back({item, label(item)});
    }
    for (QQuickItem* child : item->childItems()) collect(child, opacity, found);
  }
  static QString label(QQuickItem* item) {
    QString text = item->objectName();
    for (const char* property : {"text", "label", "title", "name"}) {
      if (!text.isEmpty()) break;
      const QVariant value = item->property(property);
      if (value.typeId() == QMetaType::QString) text = value.toString();
    }
    if (text.isEmpty()) {
      for (QQuickItem* child : item->childItems()) {
        const QVariant value = child->property("text");
        if (value.typeId() == QMetaType::QString && !value.toString().isEmpty()) {
          text = value.toString();
          break;
        }
      }
    }
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    return QStringLiteral("%1 '%2' at %3,%4")
        .arg(QString::fromLatin1(item->metaObject()->className()).section('_', 0, 0), text.left(24))
        .arg(qRound(centre.x()))
        .arg(qRound(centre.y()));
  }

  // Taps the middle of the target as it is drawn now.
  void tap(const WalkTarget& target) {
    waitForFrame();
    if (!target.item) return;
    const QPointF centre = target.item->mapToScene(QPointF(target.item->width() / 2, target.item->height() / 2));
    // Listed inside the window, it may have slid out since (a sheet closing): no one can tap it there.
    // The pixel tapped, not the point: a centre on the bottom edge rounds to the row below the window.
    const QPoint at = centre.toPoint();
    if (!QRect(0, 0, window->width(), window->height()).contains(at)) return;
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, at);
  }

  // The system back action on a pushed route: within the bound the route is
  // gone and the one beneath is shown, the route asked first (a dialog over it),
  // or a page in full screen (the video's) left full screen and stays.
  QString back() {
    const auto& stack = router().stack();
    const RouteEntry& leaving = *stack.back();
    const int leavingId = leaving.info.id;
    const QPointer<QObject> leavingView = leaving.view;
    const bool wasFullscreen = leavingView && leavingView->property("fullscreen").toBool();
    router().pop();
    const bool answered = QTest::qWaitFor(
        [&] {
          const auto& now = router().stack();
          const bool gone = std::none_of(now.begin(), now.end(), [&](const auto& e) { return e->info.id == leavingId; });
          const bool asked = !gone && now.back()->info.id != leavingId && inOverlay(*now.back());
          const bool leftFullscreen = !gone && wasFullscreen && leavingView && !leavingView->property("fullscreen").toBool();
          return asked || leftFullscreen || (gone && !moving());
        },
        15000);
    if (!answered) return QStringLiteral("back left %1 on top").arg(stackText());
    if (!rest(0)) return QStringLiteral("the stack did not come to rest after back");
    return {};
  }

  QString checkAfter() {
    if (!window || !window->isExposed() || window->contentItem()->childItems().isEmpty())
      return QStringLiteral("the app is down");
    if (const QString wrong = disagreement(); !wrong.isEmpty()) return wrong;
    // The web engine's QML module complains of its own types as it loads and
    // finds no GPU context in an offscreen test, and the microphone's device
    // list finds no sound server: that is Qt and this machine. A book's files go
    // on downloading after its reader closed, and those of an earlier case fail
    // once its data folder is gone: the book cache's own line, not the screen's.
    QStringList warnings = guard.warnings();
    warnings.removeIf([](const QString& w) {
      return w.startsWith(QLatin1String("QWebEngine")) || w.contains(QLatin1String("No suitable graphics backend found")) ||
             w.startsWith(QLatin1String("PulseAudioService")) || w.startsWith(QLatin1String("not cached: "));
    });
    if (!warnings.isEmpty()) return QStringLiteral("warned: ") + warnings.join(QLatin1Char('\n'));
    return {};
  }


  WalkOutsideOpener outside;
  std::function<bool(const QUrl&)> savedBrowser;
};

TEST_P(NavigationWalk, RouterAndScreenAgreeAtEveryStep) {
  const WalkCase walk = GetParam();
  bool seedGiven = false;
  const quint32 seed = qEnvironmentVariable("LK_WALK_SEED").toUInt(&seedGiven);
  const quint32 usedSeed = seedGiven ? seed : walk.seed;
  bool stepsGiven = false;
  const int steps = qEnvironmentVariableIntValue("LK_WALK_STEPS", &stepsGiven);
  const int seconds = qEnvironmentVariableIntValue("LK_WALK_SECONDS");
  const int stepLimit = stepsGiven ? steps : (seconds > 0 ? std::numeric_limits<int>::max() : 40);
  const bool trace = qEnvironmentVariableIntValue("LK_WALK_TRACE") == 1;
  std::printf("walk: seed %u at %dx%d\n", usedSeed, walk.size.width(), walk.size.height());
  std::fflush(stdout);

  // Odd seeds walk signed in (records, word study), even ones signed out.
  test::TestCredentials credentials;
  if (usedSeed % 2 == 1) test::await(TokenStorageService::saveToken(QString::fromLatin1(test::auth_sample::kPasswordToken)));
  std::mt19937 random(usedSeed);
  const auto chance = [&random](int percent) { return static_cast<int>(random() % 100) < percent; };
  mount(walk.size);

  QStringList log;
  const auto fail = [&](int step, const QString& what) {
    const QStringList last = log.mid(std::max<qsizetype>(0, log.size() - 40));
    ADD_FAILURE() << "walk seed " << usedSeed << " at " << walk.size.width() << "x" << walk.size.height()
                  << ", step " << step << ": " << what.toStdString() << "\nstack: " << stackText().toStdString()
                  << "\nsteps:\n" << last.join('\n').toStdString();
    saveScreenshot(QStringLiteral("walk_failure_%1").arg(usedSeed));
  };
  QElapsedTimer clock;
  clock.start();
  bool patient = true;
  for (int step = 1; step <= stepLimit; ++step) {
    if (seconds > 0 && clock.elapsed() > qint64(seconds) * 1000) break;
    if (patient && !rest()) return fail(step, QStringLiteral("the stack did not come to rest"));
    const bool pushed = router().stack().size() > 1;
    const std::vector<WalkTarget> found = targets();
    QString action;
    QString problem;
    const int roll = static_cast<int>(random() % 100);
    // A web page's content is the engine's own: the walk only leaves it.
    if (pushed && (found.empty() || roll < 18 || router().stack().size() > 7 || onWebPage())) {
      action = QStringLiteral("back from ") + stackText();
      log << QStringLiteral("#%1 %2").arg(step).arg(action);
      problem = back();
    } else if (roll < 23) {
      action = QStringLiteral("Esc on ") + stackText();
      log << QStringLiteral("#%1 %2").arg(step).arg(action);
      QTest::keyClick(window.get(), Qt::Key_Escape);
    } else if (!found.empty()) {
      const WalkTarget& target = found[random() % found.size()];
      action = QStringLiteral("tap %1 on %2").arg(target.label, stackText());
      log << QStringLiteral("#%1 %2").arg(step).arg(action);
      tap(target);
    } else {
      log << QStringLiteral("#%1 nothing to tap on %2").arg(step).arg(stackText());
    }
    if (trace) {
      std::printf("%s\n", qPrintable(log.back()));
      std::fflush(stdout);
    }
    if (!problem.isEmpty()) return fail(step, problem);
    // Now and then the next step comes before the screen has come to rest, as
    // a child taps on while a page still slides.
    patient = !chance(25);
    if (patient && !rest()) return fail(step, QStringLiteral("the stack did not come to rest"));
    if (const QString wrong = checkAfter(); !wrong.isEmpty()) return fail(step, wrong);
  }
  // Every pushed route goes back to the home page.
  for (int tries = 0; router().stack().size() > 1 && tries < 20; ++tries) {
    if (const QString problem = back(); !problem.isEmpty()) return fail(-1, problem);
  }
  EXPECT_EQ(router().stack().size(), 1u) << stackText().toStdString();
  if (const QString wrong = checkAfter(); !wrong.isEmpty()) fail(-1, wrong);
  std::printf("walk: seed %u passed %d steps\n", usedSeed, static_cast<int>(log.size()));
}

INSTANTIATE_TEST_SUITE_P(Seeds, NavigationWalk,
                         ::testing::Values(WalkCase{QSize(1280, 720), 1}, WalkCase{QSize(375, 812), 2},
                                           WalkCase{QSize(1280, 720), 4}, WalkCase{QSize(375, 812), 3}),
                         walkCaseName);

}  // namespace
}  // namespace lk

#include "navigation_walk_ui_test.moc"
