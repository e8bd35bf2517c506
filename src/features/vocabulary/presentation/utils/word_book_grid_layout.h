#pragma once
// Sizes of the word book grids (selection and search pages): the card height
// that never clips its two text lines at any text scale, and the columns and
// gaps by window width.
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lk {

class WordBookGridLayout : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  // Cover (width / 1.2) + the title line (at least 16, its icon) + 16 padding
  // + 4 gap + the word count line, rounded up; lines measured from "Hg词" in
  // the card's two text styles at `fontFamily`.
  Q_INVOKABLE static int gridMainAxisExtent(double cardWidth, const QString& fontFamily = QString());
  // 12 by 20 from 768, 24 by 24 below.
  Q_INVOKABLE static double columnSpacing(double windowWidth);
  Q_INVOKABLE static double rowSpacing(double windowWidth);
  // (width − (columns − 1) × spacing) / columns
  Q_INVOKABLE static double cellWidth(double gridWidth, int columns, double spacing);
};

}  // namespace lk
