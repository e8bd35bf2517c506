import QtQuick
import Tavikora

// Placeholder of the category sidebar: a title bar, six category rows and a
// rounded block at the bottom.
Rectangle {
    id: sidebar
    implicitWidth: 184
    implicitHeight: 480
    width: 184
    color: "white"

    Rectangle {
        width: 0.5
        height: parent.height
        color: AppColors.inputBorder
    }
    SkeletonBar {
        x: 20
        y: 20
        width: 80
        height: 16
    }
    Column {
        x: 20
        y: 56
        spacing: 8
        Repeater {
            model: [48, 56, 40, 64, 52, 44]
            Row {
                spacing: 8
                height: 28
                Rectangle {
                    width: 28
                    height: 28
                    radius: 14
                    color: "#E0E0E0"
                }
                SkeletonBar {
                    anchors.verticalCenter: parent.verticalCenter
                    width: modelData
                    height: 12
                }
            }
        }
    }
    SkeletonBar {
        x: 16
        width: parent.width - 32
        height: 100
        radius: 18
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
    }
}
