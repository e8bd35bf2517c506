import QtQuick
import Tavikora

// A card placeholder of the picture library: a cover block (width / height
// 1.2) and two text bars.
Item {
    Rectangle {
        id: cover
        width: parent.width
        height: width / 1.2
        radius: 12
        color: "#ECEEF0"
    }
    SkeletonBar {
        anchors.top: cover.bottom
        anchors.topMargin: 10
        anchors.left: parent.left
        width: parent.width * 0.8
        height: 12
    }
    SkeletonBar {
        anchors.top: cover.bottom
        anchors.topMargin: 30
        anchors.left: parent.left
        width: parent.width * 0.5
        height: 12
    }
}
