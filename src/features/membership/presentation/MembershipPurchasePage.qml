import QtQuick
import Tavikora

// Tells the user where to get a membership; the desktop app sells nothing.
// A bottom page with a close control; it returns nothing.
Rectangle {
    id: page
    color: "white"

    signal closeRequested(var result)

    Item {
        id: appBar
        width: parent.width
        height: 56

        Item {
            objectName: "membershipCloseButton"
            x: 4
            width: 48
            height: 48
            anchors.verticalCenter: parent.verticalCenter
            Accessible.role: Accessible.Button
            Accessible.name: "关闭"
            MaterialIcon {
                anchors.centerIn: parent
                name: "close"
                size: 24
                color: AppTheme.appBar.foreground
            }
            MouseArea {
                anchors.fill: parent
                onClicked: page.closeRequested(undefined)
            }
        }
        Text {
            anchors.centerIn: parent
            text: "会员中心"
            color: AppTheme.appBar.titleColor
            font: AppTheme.appBar.titleFont
        }
    }

    Item {
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        Text {
            objectName: "membershipNotice"
            anchors.centerIn: parent
            width: parent.width - 40
            text: "请在手机端开通会员，然后在电脑上使用同一手机号登录！"
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: "#333333"
            font.family: AppTheme.fontFamily
            font.pixelSize: 22
            font.weight: Font.DemiBold
            font.letterSpacing: -0.015
        }
    }
}
