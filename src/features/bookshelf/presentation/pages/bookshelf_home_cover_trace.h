#pragma once
// Start-up measurement for scripts/bench: with TAVIKORA_TRACE_FIRST_FRAME set,
// prints "tavikora_reader: bookshelf home covers shown; peak-rss-kb=N" on
// stderr once, after the first frame that shows the bookshelf home settled
// with every cover inside the window finished loading. Does nothing otherwise.
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

namespace lk {

class BookshelfHomeBloc;

class BookshelfHomeCoverTrace : public QObject {
  Q_OBJECT

 public:
  // Made only when tracing is asked for; lives as long as `page`.
  static void attachIfTracing(QQuickItem* page, BookshelfHomeBloc* bloc);

  // True when the home is settled and at least one cover lies inside the
  // window, all of them loaded (or failed).
  static bool coversShown(QQuickItem* page, const BookshelfHomeBloc* bloc);

  // The images named `objectName` under `root` whose shown box meets `area`
  // (scene coordinates), and how many of them are still loading.
  struct CoverCount {
    int inside = 0;
    int loading = 0;
  };
  static CoverCount countCovers(QQuickItem* root, const QString& objectName, const QRectF& area);

 private:
  BookshelfHomeCoverTrace(QQuickItem* page, BookshelfHomeBloc* bloc);
  void watch(QQuickWindow* window);

  QPointer<QQuickItem> page_;
  QPointer<BookshelfHomeBloc> bloc_;
  QPointer<QQuickWindow> window_;
  bool shownBeforeSync_ = false;
  bool done_ = false;
};

}  // namespace lk
