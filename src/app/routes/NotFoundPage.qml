import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// Shown for a location that no route (or no built page) answers.
Rectangle {
    id: page
    property string location: ""
    signal goHome()
    color: "#F8F9FA"

    Column {
        anchors.centerIn: parent
        spacing: 16

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "error_outline"
            font.family: "Material Icons"
            font.pixelSize: 64
            color: "red"
        }
        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, page.width - 48)
            wrapMode: Text.WrapAnywhere
            horizontalAlignment: Text.AlignHCenter
            text: "页面不存在: " + page.location
            color: "#333333"
            font.pixelSize: 16
        }
        Button {
            objectName: "goHomeButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "返回首页"
            onClicked: page.goHome()
        }
    }
}
