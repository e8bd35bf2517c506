#pragma once
// Sizes of the audio player page and of its skeleton, which share them: the
// centre area (disc or lyrics), the playlist column and the sheet's limit.
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lk {

class MusicPlayerLayout : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  // Room the header and the bottom controls take from the window height.
  static constexpr double kReservedHeight = 204;
  static constexpr double kMinCentreSize = 120;
  static constexpr double kPhoneMaxCentreSize = 256;
  static constexpr double kTabletMaxCentreSize = 280;

  // The diameter of the disc (and the height of the lyrics): 70 % of the free
  // height, bounded by the width. Phone (below 768): at most 256, and 0 when
  // under 120 (nothing shows, taps do not toggle). Tablet: within 120..280.
  Q_INVOKABLE static double centreSize(double windowWidth, double windowHeight, double topInset = 0,
                                       double bottomInset = 0);
  // The playlist column of the wide layout: 40 % of the window.
  Q_INVOKABLE static double playlistPanelWidth(double windowWidth) { return windowWidth * 0.4; }
  // The playlist sheet never takes more than 70 % of the window height.
  Q_INVOKABLE static double playlistSheetMaxHeight(double windowHeight) { return windowHeight * 0.7; }
};

}  // namespace lk
