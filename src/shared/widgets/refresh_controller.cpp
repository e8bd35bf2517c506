#include "shared/widgets/refresh_controller.h"

#include "platform/time/clock.h"

namespace lk {

RefreshController::RefreshController(QObject* parent) : QObject(parent), lastUpdated_(Clock::shared().now()) {}

QString RefreshController::headerTextFor(Mode mode) {
  switch (mode) {
    case Inactive:
    case Drag: return QStringLiteral("下拉刷新");
    case Armed: return QStringLiteral("释放刷新");
    case Processing: return QStringLiteral("刷新中...");
    case Succeeded: return QStringLiteral("刷新完成");
    case Failed: return QStringLiteral("刷新失败");
    case NoMore: return QStringLiteral("没有更多了");
  }
  return {};
}

QString RefreshController::footerTextFor(Mode mode) {
  switch (mode) {
    case Inactive:
    case Drag: return QStringLiteral("上拉加载");
    case Armed: return QStringLiteral("释放加载");
    case Processing: return QStringLiteral("加载中...");
    case Succeeded: return QStringLiteral("加载完成");
    case Failed: return QStringLiteral("加载失败");
    case NoMore: return QStringLiteral("没有更多了");
  }
  return {};
}

QString RefreshController::clockText(const QDateTime& time) {
  return time.toLocalTime().time().toString(QStringLiteral("H:mm"));
}

QString RefreshController::lastUpdatedText() const {
  return QStringLiteral("上次更新 ") + clockText(lastUpdated_);
}

void RefreshController::setHeader(Mode mode) {
  if (headerMode_ == mode) return;
  headerMode_ = mode;
  Q_EMIT headerChanged();
}

void RefreshController::setFooter(Mode mode) {
  if (footerMode_ == mode) return;
  footerMode_ = mode;
  Q_EMIT footerChanged();
}

void RefreshController::headerPulled(qreal distance) {
  if (refreshing()) return;
  if (distance <= 0) {
    setHeader(Inactive);
    return;
  }
  // A finished refresh keeps its text while the list springs back.
  if (headerMode_ == Succeeded || headerMode_ == Failed) return;
  setHeader(distance >= kTriggerDistance ? Armed : Drag);
}

void RefreshController::headerReleased() {
  if (headerMode_ == Armed)
    callRefresh();
  else if (headerMode_ == Drag)
    setHeader(Inactive);
}

void RefreshController::callRefresh() {
  if (refreshing()) return;
  setHeader(Processing);
  Q_EMIT refreshRequested();
}

void RefreshController::finishRefresh(int result) {
  if (!refreshing()) return;
  lastUpdated_ = Clock::shared().now();
  // No pause after completion: the list springs back at once, showing the outcome.
  setHeader(result == Failure ? Failed : Succeeded);
}

void RefreshController::endReached() {
  if (loading() || footerMode_ == NoMore || refreshing()) return;
  setFooter(Processing);
  Q_EMIT loadRequested();
}

void RefreshController::finishLoad(int result) {
  if (!loading()) return;
  switch (result) {
    case NoMoreData: setFooter(NoMore); break;
    case Failure: setFooter(Failed); break;
    default: setFooter(Inactive); break;
  }
}

void RefreshController::resetFooter() { setFooter(Inactive); }

}  // namespace lk
