#pragma once
// The real root view in a 1280×720 window, as the benchmark programs run it: the bookshelf
// layout comes from a store that keeps nothing, so every run starts alike.
#include "app/routes/app_router.h"
#include "features/popup/presentation/popup_notice_dialog_controller.h"
#include "features/settings/data/repositories/bookshelf_layout_repository_impl.h"
#include "main_common.h"
#include "platform/host/app_handoff.h"
#include "platform/host/text_rendering.h"
#include "platform/storage/key_value_store.h"
#include "platform/storage/secure_store.h"
#include "tests/support/api_clients.h"
#include "tests/support/bench/bench_loop.h"
#include "tests/support/test_credentials.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <memory>

namespace lk::bench {

// What a bench process runs on: a data folder of its own, credentials kept in memory and
// the API clients aimed at the service under test. Lives as long as the run.
class BenchSession {
 public:
  explicit BenchSession(const QString& baseUrl) {
    qputenv("TAVIKORA_DATA_DIR", data_.path().toUtf8());
    KeyValueStore::setShared(&credentials_.preferences());
    SecureStore::setShared(&credentials_.secure());
    test::installApiClients(baseUrl);
  }
  test::TestCredentials& credentials() { return credentials_; }

 private:
  QTemporaryDir data_;
  test::TestCredentials credentials_;
};

class UnstoredLayoutSource : public BookshelfLayoutLocalDataSource {
 public:
  QCoro::Task<std::optional<QString>> read() override { co_return std::nullopt; }
  QCoro::Task<bool> write(QString) override { co_return true; }
};

// Starts the root view in `window` (not shown yet); false when it did not start.
inline bool startRootView(QQmlEngine& engine, QQuickWindow& window, BookshelfLayout layout = BookshelfLayout::modern) {
  useNativeTextRendering();  // as the program does
  window.resize(1280, 720);
  const bool modern = layout == BookshelfLayout::modern;
  auto repository =
      std::make_shared<BookshelfLayoutRepositoryImpl>(std::make_shared<UnstoredLayoutSource>(), layout, modern, layout);
  AppHandoff handoff;
  handoff.engine = &engine;
  handoff.window = &window;
  return runRootView(handoff, repository);
}

// Closes what the home shows over itself at start (the sample service's notice) as its "确认"
// does, as a user must before tapping anything, and lets its exit play; false when something
// other than a page is still on top after 5 s. Without it, a page pushed now opens under the
// notice's backdrop.
inline bool closeStartUpDialogs() {
  auto onlyPages = [] {
    for (const auto& entry : AppRouter::router().stack())
      if (entry->info.kind != RouteKind::Page) return false;
    return true;
  };
  for (const auto& entry : AppRouter::router().stack()) {
    QObject* view = entry->view.data();
    if (auto* notice = view ? view->property("controller").value<PopupNoticeDialogController*>() : nullptr)
      QMetaObject::invokeMethod(notice, "dismiss", Qt::QueuedConnection);
  }
  if (!waitUntil(onlyPages, 5000)) return false;
  waitUntil([] { return false; }, 500);
  return true;
}

}  // namespace lk::bench
