import QtQuick
import Qt5Compat.GraphicalEffects
import Tavikora

// A NetworkImage cropped to fill, with rounded corners (only the top ones
// when `topCornersOnly`). Shown once loaded; owners draw the placeholder.
// The corners need shaders: the software renderer (no GPU driver) shows the
// picture with square corners rather than not at all.
Item {
    id: root
    property string url: ""
    property real decodeWidth: 0
    property real decodeHeight: 0
    property real radius: 0
    property bool topCornersOnly: false
    readonly property int status: picture.status
    readonly property bool hasUsableUrl: picture.hasUsableUrl
    readonly property bool roundedCorners: radius > 0 && GraphicsInfo.api !== GraphicsInfo.Software

    Accessible.ignored: true

    NetworkImage {
        id: picture
        anchors.fill: parent
        url: root.url
        decodeWidth: root.decodeWidth
        decodeHeight: root.decodeHeight
        visible: !root.roundedCorners && status === Image.Ready
    }
    Item {
        id: mask
        anchors.fill: parent
        visible: false
        Rectangle {
            anchors.fill: parent
            radius: root.radius
        }
        Rectangle {
            visible: root.topCornersOnly
            anchors.bottom: parent.bottom
            width: parent.width
            height: Math.min(parent.height, root.radius)
        }
    }
    OpacityMask {
        anchors.fill: parent
        visible: root.roundedCorners && picture.status === Image.Ready
        source: picture
        maskSource: mask
    }
}
