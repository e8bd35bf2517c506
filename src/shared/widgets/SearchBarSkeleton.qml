import QtQuick
import Tavikora

// Placeholder of the search band under the status bar: optional circles
// beside a rounded search field.
Rectangle {
    id: band
    property bool showLeadingCircle: false
    property bool showTrailingCircle: false
    // The screen's top safe-area inset (none on the desktop).
    property real topSafeInset: 0

    implicitWidth: 375
    implicitHeight: topSafeInset + 12 + 40 + 12
    color: AppColors.pageBackground

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 0.5
        color: AppColors.inputBorder
    }
    Row {
        x: 16
        y: band.topSafeInset + 12
        width: parent.width - 32
        height: 40
        spacing: 0
        Rectangle {
            visible: band.showLeadingCircle
            anchors.verticalCenter: parent.verticalCenter
            width: 32
            height: 32
            radius: 16
            color: "#E0E0E0"
        }
        Item { visible: band.showLeadingCircle; width: 12; height: 1 }
        SkeletonBar {
            width: parent.width - (band.showLeadingCircle ? 44 : 0) - (band.showTrailingCircle ? 52 : 0)
            height: 40
            radius: 18
        }
        Item { visible: band.showTrailingCircle; width: 12; height: 1 }
        Rectangle {
            visible: band.showTrailingCircle
            width: 40
            height: 40
            radius: 20
            color: "#E0E0E0"
        }
    }
}
