import QtQuick
import Qt5Compat.GraphicalEffects
import Tavikora

// A NetworkImage cropped to fill, with rounded corners (only the top ones
// when `topCornersOnly`). Shown once loaded; owners draw the placeholder.
Item {
    id: root
    property string url: ""
    property real decodeWidth: 0
    property real decodeHeight: 0
    property real radius: 0
    property bool topCornersOnly: false
    readonly property int status: picture.status
    readonly property bool hasUsableUrl: picture.hasUsableUrl

    Accessible.ignored: true

    NetworkImage {
        id: picture
        anchors.fill: parent
        url: root.url
        decodeWidth: root.decodeWidth
        decodeHeight: root.decodeHeight
        visible: root.radius <= 0 && status === Image.Ready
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
        visible: root.radius > 0 && picture.status === Image.Ready
        source: picture
        maskSource: mask
    }
}
