import QtQuick
import Tavikora

// Placeholder of a book card: cover (width / height 1.2), title bar and a
// row of a circle and a short bar. The lower part is clipped to any cell height.
Item {
    id: card
    implicitWidth: 160
    implicitHeight: cover.height + 56

    FirstFrameDropShadow {
        anchors.fill: frame
        shape: frame
        verticalOffset: 2
        radius: 6
        samples: 13
        color: Qt.rgba(0, 0, 0, 0.04)
        transparentBorder: true
    }
    Rectangle {
        id: frame
        anchors.fill: parent
        radius: 18
        color: "white"
        border.width: 0.5
        border.color: AppColors.inputBorder
    }
    Item {
        anchors.fill: parent
        clip: true
        // Top corners rounded: a rounded rectangle whose lower corners are covered.
        Rectangle {
            id: cover
            width: parent.width
            height: parent.width / 1.2
            radius: 18
            color: "#E0E0E0"
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: parent.radius
                color: parent.color
            }
        }
        SkeletonBar {
            id: titleBar
            x: 12
            y: cover.height + 10
            width: parent.width - 24
            height: 16
        }
        Row {
            x: 12
            y: titleBar.y + titleBar.height + 8
            height: 14
            spacing: 6
            Rectangle {
                width: 14
                height: 14
                radius: 7
                color: "#E0E0E0"
            }
            SkeletonBar {
                anchors.verticalCenter: parent.verticalCenter
                width: 60
                height: 10
            }
        }
    }
}
