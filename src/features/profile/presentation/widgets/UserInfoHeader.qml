import QtQuick
import Tavikora

// The user's picture, nickname and ID. Signed out, a tap anywhere opens the sign-in.
Item {
    id: header
    objectName: "userInfoHeader"
    property string nickname: ""
    property string userId: ""
    property string avatarUrl: ""
    property bool isLoggedIn: false
    property bool wide: false
    signal loginTapped()

    readonly property real avatarSize: wide ? 112 : 96
    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: parent.width
        spacing: 0

        Item {
            width: parent.width
            height: header.avatarSize

            Rectangle {
                objectName: "userAvatar"
                anchors.horizontalCenter: parent.horizontalCenter
                width: header.avatarSize
                height: width
                radius: width / 2
                color: Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.12)
                border.width: 4
                border.color: "white"

                MaterialIcon {
                    anchors.centerIn: parent
                    visible: picture.status !== Image.Ready
                    name: "person"
                    size: header.avatarSize * 0.5
                    color: AppColors.brandPrimary
                }
                RoundedNetworkImage {
                    id: picture
                    anchors.fill: parent
                    anchors.margins: 4
                    radius: width / 2
                    url: header.avatarUrl
                    decodeWidth: 192
                    decodeHeight: 192
                    visible: header.avatarUrl !== "" && status === Image.Ready
                }
            }
        }

        Item { width: 1; height: 16 }

        Text {
            textFormat: Text.PlainText
            objectName: "userNickname"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: header.nickname
            elide: Text.ElideRight
            color: AppColors.textPrimary
            font.family: AppTheme.fontFamily
            font.pixelSize: 24
            font.bold: true
        }

        Item { width: 1; height: 8; visible: header.userId !== "" }

        Text {
            textFormat: Text.PlainText
            objectName: "userIdLine"
            visible: header.userId !== ""
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "ID: " + header.userId
            color: AppColors.textSecondary
            font.family: AppTheme.fontFamily
            font.pixelSize: 14
        }
    }

    MouseArea {
        anchors.fill: parent
        enabled: !header.isLoggedIn
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: header.loginTapped()
    }
}
