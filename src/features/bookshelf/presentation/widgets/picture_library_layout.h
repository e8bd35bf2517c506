#pragma once
// The picture library's sizes and its scrolling-text timing. Widths are the
// width of the area that holds the grid (not the window's), in logical pixels.
#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace lk {

class PictureLibraryLayout : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  static constexpr double kGridSpacing = 12;
  static constexpr double kTitleRoom = 48;
  static constexpr double kDirectoryItemMinHeight = 36;

  // Wide windows: 6 from 1400, 5 from 1100, 4 from 768, 3 from 600, else 2;
  // phone layout: 1 below 240, else 2.
  Q_INVOKABLE static int columns(double windowWidth, double width);
  // The cover height of a card (width / 1.2) plus the title room, plus what
  // two 13-pixel lines of height 1.2 grow by under a text scale above 1.
  Q_INVOKABLE static double cardHeight(int columns, double width, double textScale = 1.0);
  // Width of a grid cell (12 of padding at each side and between cards).
  Q_INVOKABLE static double cardWidth(int columns, double width);
  // The directory column: 184 on wide windows, else 132 above a content width
  // of 380 and 120 otherwise.
  Q_INVOKABLE static double directoryWidth(double windowWidth, double contentWidth);
  // A directory entry: its text line plus 12, at least 36.
  Q_INVOKABLE static double directoryItemHeight(double fontSize, double textScale, double lineHeight);

  // Scrolling text: whether a text `overflow` pixels too wide scrolls (more
  // than 1 pixel, animations allowed, and a box wider than 0).
  Q_INVOKABLE static bool scrolls(double overflow, double availableWidth, bool animationsAllowed = true);
  // One back-and-forth cycle: 24 px/s each way plus 2 s of rests, at least 6 s.
  Q_INVOKABLE static int cycleMs(double overflow);
  // The share of the overflow shifted at cycle position t in [0, 1].
  Q_INVOKABLE static double scrollProgress(double t);
  // The standard ease-in-out cubic Bézier (0.42, 0, 0.58, 1) at x in [0, 1].
  static double easeInOut(double x);
};

}  // namespace lk
