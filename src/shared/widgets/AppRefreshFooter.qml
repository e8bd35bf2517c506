import QtQuick
import Tavikora

// The load indicator of RefreshContainer, at the start of the footer area
// behind the list. Shows its state icon alone unless `showText` is true.
Item {
    id: footer
    property RefreshController controller: null
    property bool showText: false

    readonly property int mode: controller ? controller.footerMode : RefreshController.Inactive

    implicitWidth: 375
    implicitHeight: 60

    Row {
        anchors.verticalCenter: parent.verticalCenter
        x: 16
        spacing: 8
        Item {
            width: 24
            height: 24
            anchors.verticalCenter: parent.verticalCenter
            PillSpinner {
                anchors.centerIn: parent
                visible: footer.mode === RefreshController.Processing
                size: 20
                color: AppColors.textSecondary
            }
            MaterialIcon {
                anchors.centerIn: parent
                visible: footer.mode !== RefreshController.Processing
                size: 20
                color: AppColors.textSecondary
                name: footer.mode === RefreshController.NoMore ? "remove"
                      : footer.mode === RefreshController.Failed ? "close"
                      : footer.mode === RefreshController.Succeeded ? "done"
                      : "arrow_upward"
            }
        }
        Text {
            textFormat: Text.PlainText
            objectName: "refreshFooterText"
            anchors.verticalCenter: parent.verticalCenter
            visible: footer.showText
            text: footer.controller ? footer.controller.footerText : ""
            color: AppColors.textSecondary
            font.family: AppTheme.fontFamily
            font.pixelSize: 13
        }
    }
}
