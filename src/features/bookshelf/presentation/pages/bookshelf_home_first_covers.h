#pragma once
// The bookshelf home's first covers. A home made for the start-up screen
// holds that screen's decorations back (FirstFrame::hold) until it has settled
// with every cover inside the window loaded (or failed, or none to show): on
// the software renderer, making and first drawing the shadows and blurs took
// the UI thread for most of a second while the covers waited. They follow on
// the next frame.
//
// Start-up measurement for scripts/bench: with TAVIKORA_TRACE_FIRST_FRAME set,
// also prints "tavikora_reader: bookshelf home covers shown; peak-rss-kb=N" on
// stderr once, after the first frame that shows the home settled with at
// least one cover inside the window and all of them loaded.
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

namespace lk {

class BookshelfHomeBloc;

class BookshelfHomeFirstCovers : public QObject {
  Q_OBJECT

 public:
  // Made when the start-up screen has not settled yet or tracing is asked
  // for; lives as long as `page` or until done.
  static void watch(QQuickItem* page, BookshelfHomeBloc* bloc);

  // True when the home is settled and at least one cover lies inside the
  // window, all of them loaded (or failed).
  static bool coversShown(QQuickItem* page, const BookshelfHomeBloc* bloc);
  // True when the home is settled and no cover inside the window is still
  // loading (there may be none: an empty home, a failed load).
  static bool firstContentShown(QQuickItem* page, const BookshelfHomeBloc* bloc);

  // The images named `objectName` under `root` whose shown box meets `area`
  // (scene coordinates), and how many of them are still loading.
  struct CoverCount {
    int inside = 0;
    int loading = 0;
  };
  static CoverCount countCovers(QQuickItem* root, const QString& objectName, const QRectF& area);

 private:
  BookshelfHomeFirstCovers(QQuickItem* page, BookshelfHomeBloc* bloc, bool holding, bool tracing);
  void watchWindow(QQuickWindow* window);
  void frameShown();

  QPointer<QQuickItem> page_;
  QPointer<BookshelfHomeBloc> bloc_;
  QPointer<QQuickWindow> window_;
  bool holding_ = false;
  bool tracing_ = false;
  bool coversBeforeSync_ = false;
  bool contentBeforeSync_ = false;
};

}  // namespace lk
