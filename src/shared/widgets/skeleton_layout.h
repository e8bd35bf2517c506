#pragma once
// Sizes of the skeleton placeholders that depend on the space they get, and
// which row the list footer shows.
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lk {

class SkeletonLayout : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  // The rows of LoadStatusFooterSliver.
  enum FooterRow { FooterLoading, FooterHasMore, FooterNoMore, FooterNone };
  Q_ENUM(FooterRow)

  using QObject::QObject;

  // Book shapes in a collection card's strip: one per 62 px, from 1 to 5.
  Q_INVOKABLE static int collectionBookCount(qreal width);
  // The width of each bar of a TextLineSkeleton: `widthFactor` of the width,
  // the last of more than one line `widthFactor` × `lastLineWidthFactor`.
  Q_INVOKABLE static QVariantList textLineWidths(qreal width, qreal widthFactor, int lineCount,
                                                 qreal lastLineWidthFactor);
  Q_INVOKABLE static int footerRow(bool hasMore, bool isLoadingMore, bool hasItems);
};

}  // namespace lk
