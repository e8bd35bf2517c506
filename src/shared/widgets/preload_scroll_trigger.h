#pragma once
// Asks the page for its next page before the user reaches the end: once any
// scroll view inside the watched item comes within `preloadDistance` of its
// end, loadMore() is emitted, once per loading cycle. The one-shot flag is
// cleared when a load ends (isLoadingMore true → false) or when the source
// runs out (hasMore true → false); nothing else clears it.
//
// Every Flickable under the watched item counts, nested ones and horizontal
// strips included; scroll views created later (list delegates) are picked up
// as they appear.
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <set>

namespace lk {

class PreloadScrollTrigger : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool hasMore READ hasMore WRITE setHasMore NOTIFY hasMoreChanged)
  Q_PROPERTY(bool isLoadingMore READ isLoadingMore WRITE setIsLoadingMore NOTIFY isLoadingMoreChanged)
  Q_PROPERTY(qreal preloadDistance READ preloadDistance WRITE setPreloadDistance NOTIFY preloadDistanceChanged)
  Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)
  Q_PROPERTY(bool asked READ asked NOTIFY askedChanged)

 public:
  static constexpr qreal kDefaultPreloadDistance = 300;

  explicit PreloadScrollTrigger(QObject* parent = nullptr);

  bool hasMore() const { return hasMore_; }
  void setHasMore(bool hasMore);
  bool isLoadingMore() const { return isLoadingMore_; }
  void setIsLoadingMore(bool loading);
  qreal preloadDistance() const { return preloadDistance_; }
  void setPreloadDistance(qreal distance);
  QQuickItem* target() const { return target_; }
  void setTarget(QQuickItem* target);
  bool asked() const { return asked_; }

  // One scroll update of a view: its greatest scroll offset and its current offset.
  Q_INVOKABLE void scrollUpdated(qreal maxScrollExtent, qreal offset);

 Q_SIGNALS:
  void loadMore();
  void hasMoreChanged();
  void isLoadingMoreChanged();
  void preloadDistanceChanged();
  void targetChanged();
  void askedChanged();

 private:
  Q_SLOT void verticalMoved();
  Q_SLOT void horizontalMoved();
  Q_SLOT void childrenChanged();
  void setAsked(bool asked);
  void watchTree(QQuickItem* item);
  void forget(QObject* item);
  void watchFlickable(QQuickItem* flickable);
  void flickableMoved(QQuickItem* flickable, Qt::Orientation axis);

  bool hasMore_ = false;
  bool isLoadingMore_ = false;
  qreal preloadDistance_ = kDefaultPreloadDistance;
  bool asked_ = false;
  QPointer<QQuickItem> target_;
  // Compared by address only (an entry may be mid-destruction).
  std::set<const QObject*> watched_;
  std::set<const QObject*> flickables_;
};

}  // namespace lk
