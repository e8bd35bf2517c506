import QtQuick
import Tavikora

// Grey placeholder of the phone banner carousel.
Rectangle {
    property real bannerHeight: 144
    implicitHeight: bannerHeight
    radius: 18
    color: "#E0E0E0"
    Accessible.ignored: true
}
