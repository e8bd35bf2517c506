import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// The practice pages' top: the exit button, the position "n / total", an
// optional 跳过, and a progress bar of (current + 1) / total.
Column {
    id: header
    property int currentIndex: 0
    property int total: 0
    // Functions; without skipAction there is no 跳过.
    property var exitAction: null
    property var skipAction: null

    leftPadding: 16
    rightPadding: 16
    spacing: 0

    Item {
        objectName: "free-practice-navigation-row"
        width: header.width - 32
        height: 44
        ToolButton {
            objectName: "free-practice-exit"
            width: 44
            height: 44
            ToolTip.text: "退出练习"
            ToolTip.visible: hovered
            contentItem: MaterialIcon { name: "close"; size: 24; color: "#333333" }
            onClicked: if (typeof header.exitAction === "function") header.exitAction()
        }
        Row {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: (header.currentIndex + 1) + " / " + header.total
                color: AppColors.textPrimary
                font.family: AppTheme.fontFamily
                font.pixelSize: 16
            }
            ToolButton {
                objectName: "free-practice-skip"
                visible: typeof header.skipAction === "function"
                height: 44
                contentItem: Text {
                    text: "跳过"
                    color: "#666666"
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 15
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: header.skipAction()
            }
        }
    }
    Rectangle {
        objectName: "free-practice-progress-indicator"
        width: header.width - 32
        height: 6
        radius: 3
        color: Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.08)
        Rectangle {
            height: parent.height
            radius: 3
            width: parent.width * (header.total > 0 ? Math.min(1, (header.currentIndex + 1) / header.total) : 0)
            color: AppColors.brandPrimary
        }
    }
    Item { width: 1; height: 8 }
}
