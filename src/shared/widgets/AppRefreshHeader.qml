import QtQuick
import Tavikora

// The pull-down indicator of RefreshContainer: state icon and text, and the
// time of the last refresh; it sits behind the list above its top.
Item {
    id: header
    property RefreshController controller: null

    readonly property int mode: controller ? controller.headerMode : RefreshController.Inactive

    implicitWidth: 375
    implicitHeight: 70

    Row {
        anchors.centerIn: parent
        spacing: 8
        Item {
            width: 24
            height: 24
            anchors.verticalCenter: parent.verticalCenter
            PillSpinner {
                anchors.centerIn: parent
                visible: header.mode === RefreshController.Processing
                size: 20
                color: AppColors.textSecondary
            }
            MaterialIcon {
                anchors.centerIn: parent
                visible: header.mode !== RefreshController.Processing
                size: 20
                color: AppColors.textSecondary
                name: header.mode === RefreshController.Armed ? "arrow_upward"
                      : header.mode === RefreshController.Succeeded ? "done"
                      : header.mode === RefreshController.Failed ? "close"
                      : "arrow_downward"
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                textFormat: Text.PlainText
                objectName: "refreshHeaderText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: header.controller ? header.controller.headerText : "下拉刷新"
                color: AppColors.textSecondary
                font.family: AppTheme.fontFamily
                font.pixelSize: 13
            }
            Text {
                textFormat: Text.PlainText
                anchors.horizontalCenter: parent.horizontalCenter
                text: header.controller ? header.controller.lastUpdatedText : ""
                color: AppColors.textSecondary
                font.family: AppTheme.fontFamily
                font.pixelSize: 13
            }
        }
    }
}
