import QtQuick
import Tavikora

// A centred message of the picture library, with a 重新加载 button when an
// action is given.
Flickable {
    id: message
    property string text: ""
    property var action: null
    contentHeight: Math.max(height, column.height)
    clip: true
    Column {
        id: column
        width: message.width
        y: Math.max(0, (message.height - height) / 2)
        spacing: 8
        Text {
            textFormat: Text.PlainText
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: message.text
            color: AppColors.textSecondary
            font.family: AppTheme.fontFamily
            font.pixelSize: 13
        }
        Text {
            objectName: "libraryMessageAction"
            visible: message.action !== null
            anchors.horizontalCenter: parent.horizontalCenter
            text: "重新加载"
            color: AppColors.brandPrimary
            font.family: AppTheme.fontFamily
            font.pixelSize: 14
            Accessible.role: Accessible.Button
            Accessible.name: text
            Accessible.onPressAction: if (message.action) message.action()
            MouseArea {
                anchors.fill: parent
                anchors.margins: -8
                onClicked: if (message.action) message.action()
            }
        }
    }
}
