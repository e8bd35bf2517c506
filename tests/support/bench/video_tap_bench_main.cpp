// tavikora_video_tap_bench: what a user waits for on the video page, against
// the bare engine on the same address. The real root view in a window (run it
// on a display: the script starts Xvfb) against the sample service:
//   first video: from the tap on a video album (the navigation a shelf card
//     runs) until the page's picture shows the first frame, and until the
//     picture moves;
//   episode switch: from the tap on the second episode card (the page's
//     selectEpisode) until the new episode's first frame, and until it moves;
//     and until the new episode's transcript is shown;
//   bare engine: a libmpv instance made for the address the player was given,
//     drawing through the render API into an item of the same size and place
//     in a window of its own of the same size, from making the instance until
//     its first frame and until the picture moves.
// Measured the same way for both, at the window's frames: the first frame is
// the first one whose picture area holds anything but black (read back from
// the window), the picture moves at the first frame drawn once the engine's
// position is a frame past where it was at the first. libmpv is loaded before
// any clock starts (its loading is start-up's, not the page's), and a bare
// engine has drawn another clip first (the process's first picture warms the
// engine and the driver up, whichever runs it). Basic render loop, null audio
// output, the program's allocator set-up. Prints one line per figure, in milliseconds.
//   --base-url U   the API base address (the sample service's)
#include "app/routes/app_router.h"
#include "core/utils/resource_navigator.h"
#include "features/video_player/presentation/bloc/video_player_bloc.h"
#include "features/video_player/presentation/pages/video_player_page_state.h"
#include "lanternkit.h"
#include "platform/host/allocator.h"
#include "platform/media/mpv_controller.h"
#include "platform/media/mpv_library.h"
#include "platform/media/mpv_video_item.h"
#include "platform/media/video_player.h"
#include "tests/support/api_clients.h"
#include "tests/support/bench/bench_root_view.h"
#include "tests/support/signal_wait.h"
#include "tests/support/test_credentials.h"

#include <mpv/render_gl.h>

#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickFramebufferObject>
#include <QQuickItem>
#include <QQuickOpenGLUtils>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <optional>

namespace {

constexpr int kTapBenchTimeoutMs = 30000;

// The engine's position in seconds; nothing before it has one.
std::optional<double> tapBenchPosition(const lk::MpvApi& api, mpv_handle* handle) {
  double seconds = 0;
  if (!handle || api.get_property(handle, "time-pos", MPV_FORMAT_DOUBLE, &seconds) < 0) return std::nullopt;
  return seconds;
}

// Watches a window's frames for a picture in an item's area and for it to move.
// Runs where the window renders (the basic loop: the UI thread).
class PictureWatch : public QObject {
 public:
  // `engine` names the engine whose picture the item shows now (null: none yet).
  PictureWatch(QQuickWindow* window, std::function<QQuickItem*()> item, std::function<mpv_handle*()> engine)
      : window_(window), item_(std::move(item)), engine_(std::move(engine)) {
    connect(window, &QQuickWindow::afterRendering, this, &PictureWatch::onFrame, Qt::DirectConnection);
  }

  void start() {
    clock_.start();
    first_.reset();
    moving_.reset();
    firstPosition_.reset();
  }
  std::optional<qint64> firstFrame() const { return first_; }
  std::optional<qint64> moving() const { return moving_; }

 private:
  void onFrame() {
    if (!clock_.isValid() || moving_) return;
    mpv_handle* handle = engine_();
    QQuickItem* item = item_();
    if (!handle || !item || !item->isVisible()) return;
    const lk::MpvApi& api = lk::MpvLibrary::api();
    if (!first_) {
      if (!showsPicture(*item)) return;
      first_ = clock_.elapsed();
      firstPosition_ = tapBenchPosition(api, handle);
      return;
    }
    const std::optional<double> now = tapBenchPosition(api, handle);
    if (!firstPosition_)
      firstPosition_ = now;
    else if (now && *now >= *firstPosition_ + 0.04)
      moving_ = clock_.elapsed();
  }

  // A few points spread over the item's area: any of them not black.
  bool showsPicture(const QQuickItem& item) const {
    QOpenGLContext* gl = QOpenGLContext::currentContext();
    if (!gl) return false;
    QOpenGLFunctions* f = gl->functions();
    QQuickOpenGLUtils::resetOpenGLState();
    f->glBindFramebuffer(GL_FRAMEBUFFER, gl->defaultFramebufferObject());
    const QRectF area = item.mapRectToScene(item.boundingRect());
    const qreal ratio = window_->effectiveDevicePixelRatio();
    const int height = int(window_->height() * ratio);
    bool picture = false;
    for (int i = 1; i <= 4 && !picture; ++i) {
      for (int j = 1; j <= 4 && !picture; ++j) {
        const int x = int((area.left() + area.width() * i / 5.0) * ratio);
        const int y = height - 1 - int((area.top() + area.height() * j / 5.0) * ratio);
        uchar pixel[4] = {0, 0, 0, 0};
        f->glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        picture = pixel[0] > 40 || pixel[1] > 40 || pixel[2] > 40;
      }
    }
    return picture;
  }

  QQuickWindow* window_;
  std::function<QQuickItem*()> item_;
  std::function<mpv_handle*()> engine_;
  QElapsedTimer clock_;
  std::optional<qint64> first_;
  std::optional<qint64> moving_;
  std::optional<double> firstPosition_;
};

// The bare engine's picture: its render context made on the first frame the
// item draws, then the address loaded, playing.
class BareVideoItem : public QQuickFramebufferObject {
 public:
  explicit BareVideoItem(QQuickItem* parent) : QQuickFramebufferObject(parent) {}
  ~BareVideoItem() override { release(); }

  void open(const QString& url) {
    url_ = url;
    engine_ = std::make_unique<lk::MpvController>(lk::MpvController::Options{
        {QStringLiteral("vo"), QStringLiteral("libmpv")}, {QStringLiteral("ao"), QStringLiteral("null")}});
    update();
  }
  mpv_handle* handle() const { return engine_ ? engine_->handle() : nullptr; }

  // Frees the render context (the window's GL context current) before the engine.
  void release() {
    if (context_ && window()) {
      auto* gl = static_cast<QOpenGLContext*>(
          window()->rendererInterface()->getResource(window(), QSGRendererInterface::OpenGLContextResource));
      if (gl && QOpenGLContext::currentContext() != gl) gl->makeCurrent(window());
      engine_->api().render_context_free(context_);
    }
    context_ = nullptr;
    engine_.reset();
  }

  Renderer* createRenderer() const override;

 private:
  friend class BareVideoRenderer;
  static void* procAddress(void*, const char* name) {
    QOpenGLContext* gl = QOpenGLContext::currentContext();
    return gl ? reinterpret_cast<void*>(gl->getProcAddress(QByteArray(name))) : nullptr;
  }
  static void onUpdate(void* self) {
    auto* item = static_cast<BareVideoItem*>(self);
    QMetaObject::invokeMethod(
        item, [item] { item->update(); }, Qt::QueuedConnection);
  }

  // On the first frame: the render context, then the address.
  void ensureContext() {
    if (context_ || !engine_) return;
    mpv_opengl_init_params gl{&BareVideoItem::procAddress, nullptr};
    char apiType[] = MPV_RENDER_API_TYPE_OPENGL;
    mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, apiType},
                                 {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    if (engine_->api().render_context_create(&context_, engine_->handle(), params) < 0) return;
    engine_->api().render_context_set_update_callback(context_, &BareVideoItem::onUpdate, this);
    QPointer<BareVideoItem> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
          if (self && self->engine_) self->engine_->command({QStringLiteral("loadfile"), self->url_});
        },
        Qt::QueuedConnection);
  }

  QString url_;
  std::unique_ptr<lk::MpvController> engine_;
  mpv_render_context* context_ = nullptr;
};

class BareVideoRenderer : public QQuickFramebufferObject::Renderer {
 public:
  QOpenGLFramebufferObject* createFramebufferObject(const QSize& size) override {
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::NoAttachment);
    return new QOpenGLFramebufferObject(size, format);
  }
  void synchronize(QQuickFramebufferObject* item) override { item_ = static_cast<BareVideoItem*>(item); }
  void render() override {
    QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
    gl->glClearColor(0, 0, 0, 1);
    gl->glClear(GL_COLOR_BUFFER_BIT);
    if (!item_) return;
    item_->ensureContext();
    if (!item_->context_) return;
    mpv_opengl_fbo target{int(framebufferObject()->handle()), framebufferObject()->width(),
                          framebufferObject()->height(), 0};
    int flipY = 0;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &target}, {MPV_RENDER_PARAM_FLIP_Y, &flipY}, {MPV_RENDER_PARAM_INVALID, nullptr}};
    item_->engine_->api().render_context_render(item_->context_, params);
    QQuickOpenGLUtils::resetOpenGLState();
  }

 private:
  QPointer<BareVideoItem> item_;
};

QQuickFramebufferObject::Renderer* BareVideoItem::createRenderer() const { return new BareVideoRenderer; }

// The visible item named `name` under `from`. Hidden subtrees (the home under
// the page) are not searched: the watch looks on every frame, and the app's
// frames should not pay for the bench.
QQuickItem* tapBenchFind(QQuickItem* from, const QString& name) {
  for (QQuickItem* child : from->childItems()) {
    if (!child->isVisible()) continue;
    if (child->objectName() == name) return child;
    if (QQuickItem* found = tapBenchFind(child, name)) return found;
  }
  return nullptr;
}

struct TapTimes {
  qint64 firstFrame = -1;
  qint64 moving = -1;
};

// Runs the event loop until `done` holds; false on time-out. The loop blocks
// until an event comes, as the application's own does: QTest::qWaitFor sleeps
// 10 ms between its passes, so each queued hop (a reply, a resumed coroutine,
// an engine event, a frame) waited up to that much more than in the program.
bool runLoopUntil(const std::function<bool()>& done) {
  QTimer check;  // looked at every millisecond; what it reads was stamped when it happened
  check.start(1);
  return lk::test::waitUntilSignalled(&check, &QTimer::timeout, done, kTapBenchTimeoutMs);
}

// Runs the loop until the watch saw the picture move; false on time-out.
bool waitForMoving(const PictureWatch& watch) {
  return runLoopUntil([&] { return watch.moving().has_value(); });
}

// The bare engine on `url` in a window of its own of `windowSize`, its item
// at `area`: the app's window and picture, so that both draw alike.
std::optional<TapTimes> bareRun(const QString& url, QSize windowSize, QRectF area) {
  QQuickWindow window;
  window.resize(windowSize);
  auto* item = new BareVideoItem(window.contentItem());
  item->setPosition(area.topLeft());
  item->setSize(area.size());
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return std::nullopt;
  QTest::qWait(200);  // the window's own first frames out of the way
  PictureWatch watch(
      &window, [item] { return item; }, [item] { return item->handle(); });
  watch.start();
  item->open(url);
  const bool moved = waitForMoving(watch);
  item->release();
  if (!moved) return std::nullopt;
  return TapTimes{*watch.firstFrame(), *watch.moving()};
}

void printTimes(const char* what, const TapTimes& times) {
  std::printf("%s: first frame %lld ms, moving %lld ms\n", what, static_cast<long long>(times.firstFrame),
              static_cast<long long>(times.moving));
}

// A layout store in memory: the modern layout.
int fail(const char* what) {
  std::fprintf(stderr, "bench: %s\n", what);
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  lk::configureAllocator();  // as the program does
  if (qEnvironmentVariableIsEmpty("QSG_RENDER_LOOP")) qputenv("QSG_RENDER_LOOP", "basic");
  qputenv("LK_MPV_AUDIO_OUTPUT", "null");
  QtWebEngineQuick::initialize();
  QGuiApplication app(argc, argv);
  QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
  QCommandLineParser parser;
  parser.addOption({QStringLiteral("base-url"), QStringLiteral("API base address."), QStringLiteral("U")});
  parser.process(app);
  if (!parser.isSet(QStringLiteral("base-url"))) return fail("--base-url is required");
  lk::bench::BenchSession session(parser.value(QStringLiteral("base-url")));
  if (!lk::MpvLibrary::isAvailable()) return fail("libmpv is missing");
  lk::MpvLibrary::api();

  // The process's first picture costs the engine and the OpenGL driver a warm-up
  // (a bare engine in a fresh process takes seconds more than the next one): a
  // bare engine draws a third clip first, so that neither the app nor the bare
  // runs after it pay that.
  if (!bareRun(parser.value(QStringLiteral("base-url")) + QStringLiteral("/sample/video/video_5003.mp4"),
               QSize(640, 360), QRectF(0, 0, 640, 360)))
    return fail("the warm-up engine did not play within 30 s");

  QQmlEngine engine;
  QQuickWindow window;
  if (!lk::bench::startRootView(engine, window)) return fail("the root view did not start");
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return fail("the window did not show");
  QTest::qWait(1000);  // the home settles
  // A user meets the sample's notice first and closes it before tapping a card:
  // the page opens in front of nothing.
  if (!lk::bench::closeStartUpDialogs()) return fail("a dialog over the home did not close");

  // The page's picture and the engine of the player it shows.
  QPointer<QQuickItem> lastPicture;
  auto picture = [&window, &lastPicture]() -> QQuickItem* {
    if (!lastPicture || !lastPicture->isVisible())
      lastPicture = tapBenchFind(window.contentItem(), QStringLiteral("videoPicture"));
    return lastPicture;
  };
  auto shownPlayer = [picture]() -> lk::VideoPlayer* {
    auto* item = qobject_cast<lk::MpvVideoItem*>(picture());
    return item ? qobject_cast<lk::VideoPlayer*>(item->controller()) : nullptr;
  };
  QPointer<lk::VideoPlayer> leftBehind;  // the player of the episode switched from
  PictureWatch appWatch(&window, picture, [&]() -> mpv_handle* {
    lk::VideoPlayer* player = shownPlayer();
    return player && player != leftBehind ? player->renderHandle() : nullptr;
  });

  // First video: album 501 from its card.
  appWatch.start();
  lk::ResourceNavigator::navigateToResource(nullptr, std::nullopt, 501, QStringLiteral("video_album"),
                                            QStringLiteral("Classic Cartoons"));
  if (!waitForMoving(appWatch)) return fail("the first video did not play within 30 s");
  const TapTimes first{*appWatch.firstFrame(), *appWatch.moving()};
  lk::VideoPlayer* firstPlayer = shownPlayer();
  const QString firstUrl = firstPlayer ? firstPlayer->source().location : QString();
  QQuickItem* pictureItem = picture();
  if (!pictureItem) return fail("no picture on the video page");
  const QRectF pictureArea = pictureItem->mapRectToScene(pictureItem->boundingRect());

  // Episode switch: the second episode's card.
  const auto& stack = lk::AppRouter::router().stack();
  auto* page = stack.empty() ? nullptr : qobject_cast<QQuickItem*>(stack.back()->view.data());
  auto* pageState = page ? page->property("pageState").value<lk::VideoPlayerPageState*>() : nullptr;
  if (!pageState) return fail("no video page");
  QTest::qWait(1000);  // the first episode plays a moment, as a user would watch it
  leftBehind = shownPlayer();
  QElapsedTimer sinceSwitch;
  appWatch.start();
  sinceSwitch.start();
  pageState->selectEpisode(1);
  std::optional<qint64> transcript;
  const bool switched = runLoopUntil([&] {
    if (!transcript && pageState->currentEpisodeIndex() == 1 && !pageState->currentLyrics().isEmpty())
      transcript = sinceSwitch.elapsed();
    return appWatch.moving().has_value() && transcript.has_value();
  });
  if (!switched) return fail("the second episode did not play with its transcript within 30 s");
  const TapTimes second{*appWatch.firstFrame(), *appWatch.moving()};
  lk::VideoPlayer* secondPlayer = shownPlayer();
  const QString secondUrl = secondPlayer ? secondPlayer->source().location : QString();
  if (firstUrl.isEmpty() || secondUrl.isEmpty() || firstUrl == secondUrl)
    return fail("no addresses of the two episodes");

  // The page's player stops and its window goes before the bare engine runs:
  // the page left behind (its placeholder's sweep) would draw frames on the
  // thread the bare engine's window draws on.
  if (lk::Lanternkit* root = lk::Lanternkit::current()) root->videoPlayerBloc().add(lk::VideoPlayerStopEvent{});
  QTest::qWait(200);
  window.hide();
  QTest::qWait(300);

  const std::optional<TapTimes> bareFirst = bareRun(firstUrl, window.size(), pictureArea);
  const std::optional<TapTimes> bareSecond = bareRun(secondUrl, window.size(), pictureArea);
  if (!bareFirst || !bareSecond) return fail("the bare engine did not play within 30 s");

  printTimes("first video, app (tap to picture)", first);
  printTimes("first video, bare engine on the same address", *bareFirst);
  printTimes("episode switch, app (tap to picture)", second);
  printTimes("episode switch, bare engine on the same address", *bareSecond);
  std::printf("episode switch, app: transcript shown %lld ms\n", static_cast<long long>(*transcript));
  std::fflush(stdout);
  // Skips the teardown of the root view: only the figures matter here.
  std::_Exit(0);
}
