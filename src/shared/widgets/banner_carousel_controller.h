#pragma once
// The timing of BannerCarousel.qml: a 5 s autoplay while there is more than
// one banner; on the wide strip every scroll movement (its own steps too)
// pauses it for 3 s. The view reports page changes and strip movements and
// animates where the signals say. Timers come from Clock::shared().
#include "platform/time/clock.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace lk {

class BannerCarouselController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // The number of banners now; ticks use it as it is at the time.
  Q_PROPERTY(int count READ count WRITE setCount NOTIFY countChanged)
  // Which layout is shown: the paged phone view or the wide strip.
  Q_PROPERTY(bool pagedAttached READ pagedAttached WRITE setPagedAttached NOTIFY attachmentChanged)
  Q_PROPERTY(bool stripAttached READ stripAttached WRITE setStripAttached NOTIFY attachmentChanged)
  Q_PROPERTY(int currentPage READ currentPage NOTIFY currentPageChanged)
  Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
  Q_PROPERTY(bool userScrolling READ userScrolling NOTIFY userScrollingChanged)
  Q_PROPERTY(bool autoPlaying READ autoPlaying NOTIFY timersChanged)

 public:
  static constexpr int kAutoPlayMs = 5000;
  static constexpr int kResumeMs = 3000;
  // One strip step: a 700 px card and its 16 px gap.
  static constexpr qreal kStripStep = 716;

  explicit BannerCarouselController(QObject* parent = nullptr);
  ~BannerCarouselController() override;

  int count() const { return count_; }
  void setCount(int count);
  bool pagedAttached() const { return pagedAttached_; }
  void setPagedAttached(bool attached);
  bool stripAttached() const { return stripAttached_; }
  void setStripAttached(bool attached);
  int currentPage() const { return currentPage_; }
  int currentIndex() const { return currentIndex_; }
  bool userScrolling() const { return userScrolling_; }
  bool autoPlaying() const;
  bool resumePending() const;

  // The carousel is first shown.
  Q_INVOKABLE void start();
  // The paged view settled on a page (swipe or automatic step).
  Q_INVOKABLE void pageChanged(int page);
  // The strip moved; `scrolling` is whether its position reports scrolling.
  Q_INVOKABLE void stripScrolled(bool scrolling);
  // The carousel is removed: no step runs afterwards.
  Q_INVOKABLE void stop();

 Q_SIGNALS:
  void countChanged();
  void attachmentChanged();
  void currentPageChanged();
  void currentIndexChanged();
  void userScrollingChanged();
  void timersChanged();
  // Animate the paged view to `page` (300 ms, ease in-out).
  void animateToPage(int page);
  // Animate the strip to `offset` (300 ms, ease in-out).
  void animateStripTo(qreal offset);

 private:
  void startAutoPlay();
  void tick();

  int count_ = 0;
  bool pagedAttached_ = false;
  bool stripAttached_ = false;
  int currentPage_ = 0;
  int currentIndex_ = 0;
  bool userScrolling_ = false;
  std::unique_ptr<Timer> autoPlayTimer_;
  std::unique_ptr<Timer> resumeTimer_;
};

}  // namespace lk
