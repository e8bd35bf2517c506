#pragma once
// Sizes of the bookshelf home's sections.
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lk {

class BookshelfHomeLayout : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(double previewCardWidth READ previewCardWidth CONSTANT)
  Q_PROPERTY(double previewSpacing READ previewSpacing CONSTANT)
  Q_PROPERTY(double loadingRowHeight READ loadingRowHeight CONSTANT)

 public:
  using QObject::QObject;

  static constexpr double kPreviewRowHeight = 140;
  static constexpr double kPreviewCardWidth = 128;
  static constexpr double kPreviewSpacing = 12;

  double previewCardWidth() const { return kPreviewCardWidth; }
  double previewSpacing() const { return kPreviewSpacing; }
  double loadingRowHeight() const { return kPreviewRowHeight; }

  // The card row grows by one title line's growth under the text scale
  // (a 13 px title on an 18 px line).
  Q_INVOKABLE static double previewRowHeight(double textScale);
  // Placeholders of the loading row: as many as its width starts, never more.
  Q_INVOKABLE static int loadingPlaceholderCount(double availableWidth);
  // Five entry tiles per row of the panel's inner width.
  Q_INVOKABLE static double entryTileWidth(double innerWidth);
  // The list's bottom padding: room for the floating tab bar from 768.
  Q_INVOKABLE static double listBottomPadding(double windowWidth);
};

}  // namespace lk
